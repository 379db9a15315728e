// The section outline and the preview cycle.
#include <stdexcept>
#include <string>

#include "core/exporters.hpp"
#include "core/text.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/rules/advanced_options.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/widgets/expected_failures.hpp"

namespace fw::gui {

// Turns the form into a section outline and the outline into point text, flight estimate and plot.
// A change goes to schedule_update, which starts the delay timer; update_preview then reads the
// form, builds the outline from a stored library profile or the generator, and passes the written
// points on. An expected failure at any of these steps ends in show_preview_failure, which clears
// the estimate and the outline so that nothing of an earlier preview stays in force.
ProfileXy App::generate_profile_xy(const FormValues& values) {
    if (values.source_kind == SectionSource::library) return build_library_airfoil_xy(values);
    return generate_airfoil_xy(values);
}

ProfileXy App::build_library_airfoil_xy(const FormValues& values) {
    ensure_numeric_library(*context_.facilities);
    const std::string name = selected_library_profile(values);
    const ProfileGeometry& stored = library_.geometry(name);
    ProfileXy scaled = scale_profile(stored.x, stored.y, values.chord);
    std::vector<double> x = std::move(scaled.x);
    std::vector<double> y = std::move(scaled.y);
    // Bending follows the scaling, so the radius applies to the section at its full chord;
    // rotation and mirroring come last and act on the bent shape.
    if (values.mode == SectionMode::curved) {
        ProfileXy bent =
            curve_profile_xy_generic(x, y, values.radius.value_or(0.0),
                                     ArcOptions{.convex = values.curvature_dir == CurvatureDirection::convex,
                                                .keep_developed_chord = values.keep_developed_chord.value_or(true)});
        x = std::move(bent.x);
        y = std::move(bent.y);
    }
    return transform_points(
        x, y,
        TransformOptions{.angle_deg = values.angle_deg, .mirror_x = values.mirror_x, .mirror_y = values.mirror_y});
}

void App::schedule_update() {
    // Done at once, so an outdated XFOIL result does not stay in force during the delay.
    flight_->clear_xfoil_override();
    update_job_.start(kPreviewDelayMs, [this] { update_preview(); });
}

void App::update_preview() {
    // Repeated here because theme changes and the export panel come straight to this method
    // without schedule_update.
    flight_->clear_xfoil_override();
    show_expected_failures(
        [this] {
            const FormValues values = get_values();
            const ProfileXy outline = generate_profile_xy(values);
            const std::string format_text = form_.pts_format.get();
            const std::string format = ascii_lower(trim(format_text));
            const int decimals = values.decimals.value_or(6);
            TextExportResult points = is_two_column_format(format) ? write_pts_xy_text(outline.x, outline.y, decimals)
                                                                   : write_pts_text(outline.x, outline.y, decimals);
            // The plot and last_outline_ take the coordinates the writer returned, so they show
            // the same points as the text. Only x and y are moved out; points.text is still used
            // below.
            ProfileXy written{std::move(points.x), std::move(points.y)};
            readouts_->show(values, points.text, written.x.size(), format);
            last_outline_ = written;
            // Has to precede the next two steps: the mark reads the new result, and plot_estimate
            // collects it for the plot.
            flight_->update_aero_estimate(values, plot_panel_->view_mode());
            if (flight_->result() && flight_->result()->force_nd) readouts_->mark_aero_nd();
            plot_panel_->redraw_plot(written, values, plot_estimate());
        },
        [this](const std::string& message) { show_preview_failure(message); });
}

void App::show_preview_failure(const std::string& message) {
    // The load error counts only while the library is the chosen source; a failure in a generated
    // section gets the general hint, even if the library did not load.
    const bool library_unavailable = section_->source() == SectionSource::library && !library_.load_error().empty();
    readouts_->show_failure(library_unavailable ? "Library unavailable: " + library_.load_error()
                                                : "Check the current inputs");
    flight_->clear_aero_estimate();
    last_outline_.reset();
    plot_panel_->show_plot_error(message);
}

PlotEstimate App::plot_estimate() const {
    return {.result = flight_->result(),
            .force_references = flight_->force_references(),
            .flow_speed_kmh = flight_->flow_speed_kmh()};
}

bool App::preview_pending() const {
    return update_job_.pending();
}

}  // namespace fw::gui
