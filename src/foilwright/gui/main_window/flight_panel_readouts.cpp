// The estimate's read-outs and the coefficient-source badge.
#include "core/evaluation_readouts.hpp"
#include "core/xfoil_status.hpp"
#include "foilwright/gui/main_window/flight_panel.hpp"

namespace fw::gui {
namespace {

// Puts the estimate's results on screen as texts, with "-" in every numeric read-out when there is
// no estimate. A result passes through aero_readouts once, which formats it in the chosen force
// unit and also names the source for the badge.
void show_no_readouts(const EvaluationState& state) {
    for (const tk::StringVar* var : {&state.reynolds_out, &state.cl_out, &state.cd_out, &state.cm_out, &state.cm_x_out,
                                     &state.lift_out, &state.drag_out, &state.ld_out}) {
        var->set("-");
    }
}

}  // namespace

// Also drops the stored result and its force references, but leaves the unit labels and the source
// badge as they are.
void FlightPanel::clear_aero_estimate() {
    show_no_readouts(state_);
    state_.result.reset();
    state_.force_references.reset();
}

void FlightPanel::update_aero_display(const std::optional<AeroResult>& result) {
    if (!result) {
        show_no_readouts(state_);
        // Without a result no texts arrive for the lift and drag labels, so they are rebuilt from
        // the chosen units.
        refresh_unit_labels();
        links_.set_aero_source_visual("-");
        return;
    }
    const AeroReadouts texts = aero_readouts(*result, state_.force_unit.get());
    state_.reynolds_out.set(texts.reynolds);
    state_.cl_out.set(texts.cl);
    state_.cd_out.set(texts.cd);
    state_.cm_out.set(texts.cm);
    state_.lift_label.set(texts.lift_label);
    state_.drag_label.set(texts.drag_label);
    state_.lift_out.set(texts.lift);
    state_.drag_out.set(texts.drag);
    state_.ld_out.set(texts.ld);
    state_.cm_x_out.set(texts.cm_x);
    links_.set_aero_source_visual(texts.source);
}

}  // namespace fw::gui
