// The estimate's read-outs and the coefficient-source badge.
#include "core/evaluation_readouts.hpp"
#include "core/xfoil_status.hpp"
#include "foilwright/gui/app.hpp"

namespace fw::gui {

void App::update_aero_display(const std::optional<AeroResult>& result) {
    if (!result) {
        // Only the values become dashes; the lift and drag labels are left out because they still
        // have to name the chosen unit.
        for (const tk::StringVar* var : {&aero->reynolds_out, &aero->cl_out, &aero->cd_out, &aero->cm_out,
                                         &aero->cm_x_out, &aero->lift_out, &aero->drag_out, &aero->ld_out}) {
            var->set("-");
        }
        // Without a result there are no label texts to copy, so they are rebuilt from the unit
        // variables.
        refresh_unit_labels();
        xfoil_row->set_aero_source_visual("-");
        return;
    }
    // All texts are made before the first variable is written, so an exception here leaves the
    // previous read-outs whole.
    const AeroReadouts texts = aero_readouts(*result, aero->force_unit.get());
    aero->reynolds_out.set(texts.reynolds);
    aero->cl_out.set(texts.cl);
    aero->cd_out.set(texts.cd);
    aero->cm_out.set(texts.cm);
    aero->lift_label.set(texts.lift_label);
    aero->drag_label.set(texts.drag_label);
    aero->lift_out.set(texts.lift);
    aero->drag_out.set(texts.drag);
    aero->ld_out.set(texts.ld);
    aero->cm_x_out.set(texts.cm_x);
    xfoil_row->set_aero_source_visual(texts.source);
}

}  // namespace fw::gui
