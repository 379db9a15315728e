// The flight estimate of the main window: its inputs, the estimate of each preview, the fluid fields,
// the extrapolation limits and the XFOIL result held until an input changes.
#include <string>
#include <utility>

#include "core/errors.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/controller_failures.hpp"
#include "foilwright/gui/plot_view.hpp"
#include "foilwright/gui/style_names.hpp"

namespace fw::gui {

void App::write_fluid_fields(const FluidFieldTexts& texts) {
    aero->density.set(texts.density);
    aero->viscosity.set(texts.viscosity);
}

void App::write_preset_fluid_fields() {
    if (const auto texts = preset_fluid_field_texts(fluid_name(aero->fluid.get()), aero->temperature_c.get())) {
        write_fluid_fields(*texts);
    }
}

void App::show_fluid_used(const FluidProperties& fluid) {
    if (is_preset_fluid(fluid_name(aero->fluid.get()))) write_fluid_fields(fluid_field_texts(fluid));
}

FlightInputTexts App::flight_input_texts() const {
    return {
        .velocity = aero->velocity.get(),
        .speed_unit = aero->speed_unit.get(),
        .span = form->span.get(),
        .fluid = aero->fluid.get(),
        .temperature = aero->temperature_c.get(),
        .density = aero->density.get(),
        .viscosity = aero->viscosity.get(),
        .re_scale = aero->re_scale.get(),
        .alpha_offset = aero->alpha_offset.get(),
        .cl_scale = aero->cl_scale.get(),
        .cd_scale = aero->cd_scale.get(),
        .override_cd0 = aero->override_cd0.get(),
        .override_k_drag = aero->override_k_drag.get(),
        .override_cl_max = aero->override_cl_max.get(),
        .override_alpha0 = aero->override_alpha0.get(),
    };
}

AeroSources App::aero_sources() {
    return {
        .library = library_polars.cache,
        .limits = aero->limits,
        .xfoil_live = aero->xfoil_live_result.get(),
    };
}

AeroResult App::compute_aero_results(const FormValues& values, std::optional<double> alpha_override) {
    AeroResult result =
        fw::compute_aero_results(values, read_flight_inputs(flight_input_texts()), aero_sources(), alpha_override);
    show_fluid_used(result.fluid);
    return result;
}

ForceReferences App::compute_force_references(const FormValues& values) {
    return fw::compute_force_references(values, read_flight_inputs(flight_input_texts()), aero_sources());
}

void App::update_aero_estimate(const FormValues& values) {
    aero->result.reset();
    aero->force_references.reset();
    if (values.mode == SectionMode::flat && !values.mirror_y) {
        // No estimate for these inputs (or without the database): the read-outs show "-" and the
        // outline still shows.
        show_expected_failures([&] { aero->result = compute_aero_results(values); }, [](const std::string&) {});
    }
    update_aero_display(aero->result);
    if (!aero->result) return;
    if (aero->result->force_nd) preview->header_status.set(preview->header_status.get() + " | aero ND");
    // The 2-D view scales its force arrows by these.
    if (plot_panel().view_mode() == ViewMode::two_d) {
        // An estimate without references (an XFOIL result for a profile without stored polars) still
        // gets its arrows, scaled by its own larger force.
        show_expected_failures([&] { aero->force_references = compute_force_references(values); },
                               [](const std::string&) {});
    }
}

EstimateInputs App::estimate_inputs() const {
    EstimateInputs inputs{.flight = significant_inputs(flight_input_texts()), .limits = aero->limits};
    try {
        inputs.form = get_values();
    } catch (const InputError&) {
        // A form that does not read differs from every form that does.
    }
    return inputs;
}

void App::store_xfoil_override(XfoilLiveResult result) {
    aero->xfoil_live_result.store(std::move(result));
    aero->xfoil_result_inputs = estimate_inputs();
}

void App::clear_xfoil_override() {
    // An event that changed no value (an arrow key, a modifier, a focus change) keeps the result.
    if (!aero->xfoil_live_result.get() || estimate_inputs() == aero->xfoil_result_inputs) return;
    aero->xfoil_live_result.clear();
    xfoil_row->set_xfoil_status(kOverrideClearedStatus, XfoilStatusKind::info);
}

void App::sync_aero_inputs_from_geometry() {
    aero->aero_chord.set(form->chord.get());
}

void App::update_fluid_fields() {
    const bool custom = fluid_fields_editable(fluid_name(aero->fluid.get()));
    for (const tk::Widget& entry : {layout.density_entry, layout.viscosity_entry}) {
        entry.configure({"-state", custom ? "normal" : "disabled"});
    }
    write_preset_fluid_fields();
    show_custom_fluid_row(custom);
}

void App::show_custom_fluid_row(bool visible) {
    for (const auto& [widget, info] : layout.custom_fluid_row) {
        if (visible) {
            widget.grid(info);
        } else {
            widget.grid_remove();
        }
    }
}

void App::on_fluid_changed() {
    clear_xfoil_override();
    update_fluid_fields();
    update_preview();
}

void App::on_temperature_changed() {
    // The text is left as typed: a partial entry ("2.", "-") is no temperature yet.
    write_preset_fluid_fields();
    schedule_update();
}

void App::on_temperature_committed() {
    const std::string normalised = normalised_temperature_text(aero->temperature_c.get());
    if (aero->temperature_c.get() != normalised) aero->temperature_c.set(normalised);
    on_temperature_changed();
}

void App::update_nd_limits_from_vars() {
    apply_nd_limit_entries(LimitEdit::commit);
}

void App::on_nd_limits_changed(LimitEdit edit) {
    apply_nd_limit_entries(edit);
    schedule_update();
}

void App::apply_nd_limit_entries(LimitEdit edit) {
    LimitEntriesEdit result =
        edit_limit_entries(edit, form->nd_re_limit.get(), form->nd_alpha_steps.get(), aero->limits);
    aero->limits = result.limits;
    if (result.re_ratio_text) form->nd_re_limit.set(*result.re_ratio_text);
    if (result.alpha_steps_text) form->nd_alpha_steps.set(*result.alpha_steps_text);
}

}  // namespace fw::gui
