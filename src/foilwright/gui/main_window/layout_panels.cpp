// The input column's panels, each wired to the rest of the window through its links.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/geometry.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"

namespace fw::gui {

// Makes the input column's panels and gives each one callbacks into the window instead of pointers
// to the other panels. The callbacks look up their target when they run, so a panel can be wired
// to one that is made later, provided nothing calls the link before then. All three panels share
// the left column as parent.
std::unique_ptr<SectionPanel> App::make_section_panel() {
    SectionLinks links{
        .form = form_links(),
        .clear_xfoil_override = [this] { flight_->clear_xfoil_override(); },
        .on_geometry_link_changed = [this] { on_geometry_link_changed(); },
        .open_library_browser = [this] { open_library_browser(); },
        .update_advanced_mode_fields =
            [this](SectionMode mode) {
                // The advanced options window may not exist; a change of mode then has nothing to
                // update there.
                if (aux_.advanced) aux_.advanced->update_mode_fields(mode);
            },
    };
    return std::make_unique<SectionPanel>(layout_.left, form_, library_, theme_.colors, std::move(links));
}

// Both XFOIL callbacks use xfoil_row_, which build_plot_area makes after this panel. Span and
// chord are passed as the texts typed, not as numbers.
std::unique_ptr<FlightPanel> App::make_flight_panel() {
    return std::make_unique<FlightPanel>(
        layout_.left, theme_.colors,
        FlightLinks{
            .form = form_links(),
            .span_text = [this] { return form_.span.get(); },
            .chord_text = [this] { return form_.chord.get(); },
            .library_polars = library_polars_,
            .set_xfoil_status = [this](std::string_view text,
                                       XfoilStatusKind kind) { xfoil_row_->set_xfoil_status(text, kind); },
            .set_aero_source_visual = [this](std::string_view source) { xfoil_row_->set_aero_source_visual(source); },
        });
}

std::unique_ptr<ExportPanel> App::make_export_panel() {
    return std::make_unique<ExportPanel>(
        layout_.left, context_, form_,
        ExportLinks{
            .form = form_links(),
            .profile_xy = [this](const FormValues& values) { return generate_profile_xy(values); },
            .fresh_preview_text =
                [this] {
                    // A pending update would only repeat the work, so it is cancelled. The preview
                    // is then rebuilt at once, so the text returned matches the form as it stands
                    // and not an earlier state.
                    preview_.update_job.cancel();
                    update_preview();
                    return preview_.last_pts_text;
                },
            .open_advanced_options = [this] { open_advanced_options(); },
        });
}

}  // namespace fw::gui
