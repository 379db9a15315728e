// The traced variables, and the NACA code kept in step with its three digit controls.
#include <algorithm>
#include <string>
#include <utility>

#include "core/text.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"

namespace fw::gui {
namespace {

// Sets the guard for the writes of one handler and clears it on leaving, also on failure.
class SyncGuard {
public:
    explicit SyncGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~SyncGuard() { flag_ = false; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

private:
    bool& flag_;
};

void write_digits(const FormVars& form, const NacaDigits& digits) {
    form.naca_camber.set(digits.camber);
    form.naca_pos.set(digits.position);
    form.naca_thickness.set(digits.thickness);
}

// A spin box's text shows its digit; a text that already reads as the same digit is not rewritten.
void show_digit(const tk::IntVar& digit, const tk::StringVar& text) {
    const std::string shown = std::to_string(digit.get());
    if (text.get() != shown) text.set(shown);
}

}  // namespace

void App::setup_variable_sync() {
    form->code.trace_write([this] { on_code_var_changed(); });
    form->chord.trace_write([this] { on_geometry_link_changed(); });
    form->angle.trace_write([this] { on_geometry_link_changed(); });
    for (const auto& [digit, text] :
         {std::pair{&form->naca_camber, &form->naca_camber_text}, std::pair{&form->naca_pos, &form->naca_pos_text},
          std::pair{&form->naca_thickness, &form->naca_thickness_text}}) {
        digit->trace_write([digit, text] { show_digit(*digit, *text); });
    }
    sync_digit_vars_from_code();
    flight_->sync_aero_inputs_from_geometry();
    flight_->update_expert_visibility();
}

void App::on_geometry_link_changed() {
    flight_->sync_aero_inputs_from_geometry();
    schedule_update();
}

void App::sync_digit_vars_from_code() {
    const std::string typed = form->code.get();
    const auto digits = naca_digits_of_code(typed);
    if (!digits) return;
    const std::string code = naca_code_text(*digits);
    const SyncGuard guard(form->syncing_code);
    write_digits(*form, *digits);
    if (std::string(trim(typed)) != code) form->code.set(code);
}

void App::on_code_var_changed() {
    if (form->syncing_code) return;
    sync_digit_vars_from_code();
}

void App::on_digit_slider_changed() {
    if (form->syncing_code) return;
    const NacaDigits digits =
        normalize_naca_digits(form->naca_camber.get(), form->naca_pos.get(), form->naca_thickness.get());
    write_digits(*form, digits);
    {
        const SyncGuard guard(form->syncing_code);
        form->code.set(naca_code_text(digits));
    }
    schedule_update();
}

void App::on_digit_spinbox_changed() {
    root_.interp().after_idle([this] { sync_digit_spinboxes(); });
}

void App::sync_digit_spinboxes() {
    if (form->syncing_code) return;
    const auto digits =
        naca_digits_of_texts(form->naca_camber_text.get(), form->naca_pos_text.get(), form->naca_thickness_text.get());
    if (!digits) return;  // a spin box holds text that is no number yet
    write_digits(*form, *digits);
    on_digit_slider_changed();
}

}  // namespace fw::gui
