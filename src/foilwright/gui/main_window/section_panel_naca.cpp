// The NACA code kept in step with its three digit sliders and the advanced options' spin boxes.
#include <string>

#include "core/text.hpp"
#include "foilwright/gui/main_window/section_panel.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/sync_guard.hpp"

namespace fw::gui {
namespace {

void write_digits(const FormVars& form, const NacaDigits& digits) {
    form.naca_camber.set(digits.camber);
    form.naca_pos.set(digits.position);
    form.naca_thickness.set(digits.thickness);
}

}  // namespace

// Text that does not parse, such as a half-typed code, leaves the digits as they were. The guard
// covers both writes, so the handlers here that test syncing_code_ return at once instead of
// answering them.
void SectionPanel::sync_digit_vars_from_code() {
    const std::string typed = form_.code.get();
    const auto digits = naca_digits_of_code(typed);
    if (!digits) return;
    const std::string code = naca_code_text(*digits);
    const SyncGuard guard(syncing_code_);
    write_digits(form_, *digits);
    // Spaces around a correct code do not count as a difference, so the field is rewritten only
    // when the code itself has another normal form.
    if (std::string(trim(typed)) != code) form_.code.set(code);
}

void SectionPanel::on_code_var_changed() {
    if (syncing_code_) return;
    sync_digit_vars_from_code();
}

// The normalized digits are written back first, so the sliders and the code show the same values.
// The guard spans only the code's write, which on_code_var_changed would otherwise parse again.
void SectionPanel::on_digit_slider_changed() {
    if (syncing_code_) return;
    const NacaDigits digits =
        normalize_naca_digits(form_.naca_camber.get(), form_.naca_pos.get(), form_.naca_thickness.get());
    write_digits(form_, digits);
    {
        const SyncGuard guard(syncing_code_);
        form_.code.set(naca_code_text(digits));
    }
    links_.form.schedule_update();
}

void SectionPanel::on_digit_spinbox_changed() {
    spinbox_sync_.start_idle([this] { sync_digit_spinboxes(); });
}

void SectionPanel::sync_digit_spinboxes() {
    if (syncing_code_) return;
    const auto digits =
        naca_digits_of_texts(form_.naca_camber_text.get(), form_.naca_pos_text.get(), form_.naca_thickness_text.get());
    if (!digits) return;  // a spin box holds text that is no number yet
    // Hands the numbers over through the slider variables, so on_digit_slider_changed normalizes
    // them, rewrites the code and schedules the update just as for a slider.
    write_digits(form_, *digits);
    on_digit_slider_changed();
}

}  // namespace fw::gui
