// The plot area of the main window: the redraw entry with its view switch, the 2-D section and
// the 3-D wing drawn through the plot views, messages in place of the picture, and the theme's
// colours on the figure. Every drawing asks the canvas for one repaint when Tk is next idle.
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/plot_view.hpp"
#include "foilwright/gui/plot_view_section.hpp"
#include "foilwright/gui/plot_view_wing.hpp"
#include "foilwright/gui/theme_plot.hpp"

namespace fw::gui {
namespace {

// The selector's view, worked out afresh on every call.
ViewMode selected_view(const PlotState& plot) {
    return parse_view_mode(plot.view_mode.get());
}

// Axes of the mode's kind (the current ones when the kind matches), laid out and coloured.
void ensure_plot_axes(App& app, ViewMode mode) {
    ensure_axes_kind(app.plot->figure, mode);
    app.configure_plot_theme();
}

}  // namespace

void App::configure_plot_theme() {
    gui::configure_plot_theme(plot->figure, theme.colors);
}

void App::redraw_plot(const ProfileXy& outline, const FormValues& values) {
    const ViewMode mode = selected_view(*plot);
    ensure_plot_axes(*this, mode);
    if (mode == ViewMode::three_d) {
        draw_wing_scene(*plot->figure.axes_3d(), compute_wing_scene(outline, values), theme.colors);
        configure_plot_theme();
    } else {
        const SectionScene scene = compute_section_scene(outline, values, flight_->result(),
                                                         flight_->force_references(), flight_->flow_speed_kmh());
        draw_section_scene(*plot->figure.axes_2d(), scene, theme.colors);
    }
    plot->canvas->draw_idle();
}

void App::show_plot_error(const std::string& message) {
    show_plot_message(plot->figure, message, theme.colors);
    configure_plot_theme();
    plot->canvas->draw_idle();
}

void App::on_view_mode_changed() {
    ensure_plot_axes(*this, selected_view(*plot));
    update_preview();
}

}  // namespace fw::gui
