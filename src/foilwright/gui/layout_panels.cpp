// The input column's panels, each wired to the rest of the window through its links.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/geometry.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"
#include "foilwright/gui/layout_widgets.hpp"
#include "foilwright/gui/style_names.hpp"

namespace fw::gui {

// The links look up their targets when called, not here. That lets this panel be built before
// flight_ exists, but the override link must not fire until make_flight_panel has returned and
// been assigned.
std::unique_ptr<SectionPanel> App::make_section_panel() {
    SectionLinks links{
        .form = form_links(),
        .clear_xfoil_override = [this] { flight_->clear_xfoil_override(); },
        .on_geometry_link_changed = [this] { on_geometry_link_changed(); },
        .open_library_browser = [this] { open_library_browser(); },
        .update_advanced_mode_fields =
            [this](SectionMode mode) {
                // Checked at each call, because the advanced window may be closed by then.
                if (aux.advanced) aux.advanced->update_mode_fields(mode);
            },
    };
    return std::make_unique<SectionPanel>(layout.left, *form, library, theme.colors, std::move(links));
}

std::unique_ptr<FlightPanel> App::make_flight_panel() {
    // Span and chord are handed over as functions, so the panel gets the form's current text at
    // each call. The two status links dereference xfoil_row, which must exist before either is
    // used.
    return std::make_unique<FlightPanel>(
        layout.left, theme.colors,
        FlightLinks{
            .form = form_links(),
            .span_text = [this] { return form->span.get(); },
            .chord_text = [this] { return form->chord.get(); },
            .library_polars = library_polars,
            .set_xfoil_status = [this](std::string_view text,
                                       XfoilStatusKind kind) { xfoil_row->set_xfoil_status(text, kind); },
            .set_aero_source_visual = [this](std::string_view source) { xfoil_row->set_aero_source_visual(source); },
        });
}

}  // namespace fw::gui
