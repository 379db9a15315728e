// The flight estimate of the main window: its inputs, the estimate of each preview, the fluid fields,
// the extrapolation limits and the XFOIL result held until an input changes.
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/errors.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"
#include "foilwright/gui/rules/plot_view.hpp"
#include "foilwright/gui/rules/plot_view_section.hpp"
#include "foilwright/gui/theme/style_names.hpp"

namespace fw::gui {
namespace {

// The estimate is optional: whatever stops it (also a fault of the program or of the data) leaves it
// out without a word, so the read-outs show "-" and the outline, header, point text and plot show.
template <class Compute>
auto value_or_none(Compute&& compute) -> std::optional<std::invoke_result_t<Compute>> {
    try {
        return std::forward<Compute>(compute)();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void FlightPanel::write_fluid_fields(const FluidFieldTexts& texts) {
    state_.density.set(texts.density);
    state_.viscosity.set(texts.viscosity);
}

void FlightPanel::write_preset_fluid_fields() {
    if (const auto texts = preset_fluid_field_texts(fluid_name(state_.fluid.get()), state_.temperature_c.get())) {
        write_fluid_fields(*texts);
    }
}

void FlightPanel::show_fluid_used(const FluidProperties& fluid) {
    if (is_preset_fluid(fluid_name(state_.fluid.get()))) write_fluid_fields(fluid_field_texts(fluid));
}

FlightInputTexts FlightPanel::flight_input_texts() const {
    return {
        .velocity = state_.velocity.get(),
        .speed_unit = state_.speed_unit.get(),
        .span = links_.span_text(),
        .fluid = state_.fluid.get(),
        .temperature = state_.temperature_c.get(),
        .density = state_.density.get(),
        .viscosity = state_.viscosity.get(),
        .re_scale = state_.re_scale.get(),
        .alpha_offset = state_.alpha_offset.get(),
        .cl_scale = state_.cl_scale.get(),
        .cd_scale = state_.cd_scale.get(),
        .override_cd0 = state_.override_cd0.get(),
        .override_k_drag = state_.override_k_drag.get(),
        .override_cl_max = state_.override_cl_max.get(),
        .override_alpha0 = state_.override_alpha0.get(),
    };
}

AeroSources FlightPanel::aero_sources() {
    return {
        .library = links_.library_polars.cache,
        .limits = state_.limits,
        .xfoil_live = state_.xfoil_live_result.get(),
    };
}

AeroResult FlightPanel::compute_aero_results(const FormValues& values, std::optional<double> alpha_override) {
    AeroResult result =
        fw::compute_aero_results(values, read_flight_inputs(flight_input_texts()), aero_sources(), alpha_override);
    show_fluid_used(result.fluid);
    return result;
}

ForceReferences FlightPanel::compute_force_references(const FormValues& values) {
    return fw::compute_force_references(values, read_flight_inputs(flight_input_texts()), aero_sources());
}

void FlightPanel::update_aero_estimate(const FormValues& values, ViewMode view) {
    state_.result.reset();
    state_.force_references.reset();
    if (values.mode == SectionMode::flat && !values.mirror_y) {
        state_.result = value_or_none([&] { return compute_aero_results(values); });
    }
    update_aero_display(state_.result);
    // The 2-D view scales its force arrows by these. An estimate without references (an XFOIL result
    // for a profile without stored polars) still gets its arrows, scaled by its own larger force.
    if (state_.result && view == ViewMode::two_d) {
        state_.force_references = value_or_none([&] { return compute_force_references(values); });
    }
}

double FlightPanel::flow_speed_kmh() const {
    return gui::flow_speed_kmh(state_.velocity.get(), state_.speed_unit.get());
}

EstimateInputs FlightPanel::estimate_inputs() const {
    EstimateInputs inputs{.flight = significant_inputs(flight_input_texts()), .limits = state_.limits};
    try {
        inputs.form = links_.form.form_values();
    } catch (const InputError&) {
        // A form that does not read differs from every form that does.
    }
    return inputs;
}

void FlightPanel::store_xfoil_override(XfoilLiveResult result) {
    state_.xfoil_live_result.store(std::move(result));
    state_.xfoil_result_inputs = estimate_inputs();
}

void FlightPanel::clear_xfoil_override() {
    // An event that changed no value (an arrow key, a modifier, a focus change) keeps the result.
    if (!state_.xfoil_live_result.get() || estimate_inputs() == state_.xfoil_result_inputs) return;
    state_.xfoil_live_result.clear();
    links_.set_xfoil_status(kOverrideClearedStatus, XfoilStatusKind::info);
}

void FlightPanel::sync_aero_inputs_from_geometry() {
    state_.aero_chord.set(links_.chord_text());
}

void FlightPanel::update_fluid_fields() {
    const bool custom = fluid_fields_editable(fluid_name(state_.fluid.get()));
    for (const tk::Widget& entry : {density_entry_, viscosity_entry_})
        entry.configure({"-state", normal_or_disabled(custom)});
    write_preset_fluid_fields();
    custom_fluid_row_.show(custom);
}

void FlightPanel::choose_fluid(const std::string& name) {
    state_.fluid.set(name);
    on_fluid_changed();
}

void FlightPanel::on_fluid_changed() {
    // The preview drops a held XFOIL result whose inputs changed.
    update_fluid_fields();
    links_.form.update_preview();
}

void FlightPanel::on_temperature_changed() {
    // The text is left as typed: a partial entry ("2.", "-") is no temperature yet.
    write_preset_fluid_fields();
    links_.form.schedule_update();
}

void FlightPanel::on_temperature_committed() {
    const std::string normalised = normalised_temperature_text(state_.temperature_c.get());
    if (state_.temperature_c.get() != normalised) state_.temperature_c.set(normalised);
    on_temperature_changed();
}

void FlightPanel::update_nd_limits_from_vars() {
    apply_nd_limit_entries(LimitEdit::commit);
}

void FlightPanel::on_nd_limits_changed(LimitEdit edit) {
    apply_nd_limit_entries(edit);
    links_.form.schedule_update();
}

void FlightPanel::apply_nd_limit_entries(LimitEdit edit) {
    LimitEntriesEdit result =
        edit_limit_entries(edit, state_.nd_re_limit.get(), state_.nd_alpha_steps.get(), state_.limits);
    state_.limits = result.limits;
    if (result.re_ratio_text) state_.nd_re_limit.set(*result.re_ratio_text);
    if (result.alpha_steps_text) state_.nd_alpha_steps.set(*result.alpha_steps_text);
}

}  // namespace fw::gui
