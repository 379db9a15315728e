// The plot area: the section with the preview's estimate or the wing drawn by the plot views, and
// messages in place of the picture.
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/plot_view.hpp"
#include "foilwright/gui/plot_view_section.hpp"
#include "foilwright/gui/plot_view_wing.hpp"
#include "foilwright/gui/theme_plot.hpp"

namespace fw::gui {

void App::configure_plot_theme() {
    gui::configure_plot_theme(plot->figure, theme.colors);
}

void App::redraw_plot(const ProfileXy& outline, const FormValues& values) {
    const ViewMode mode = parse_view_mode(plot->view_mode.get());
    ensure_axes_kind(plot->figure, mode);
    configure_plot_theme();
    if (mode == ViewMode::three_d) {
        draw_wing_scene(*plot->figure.axes_3d(), compute_wing_scene(outline, values), theme.colors);
    } else {
        const SectionScene scene = compute_section_scene(outline, values, aero->result, aero->force_references,
                                                         flow_speed_kmh(aero->velocity.get(), aero->speed_unit.get()));
        draw_section_scene(*plot->figure.axes_2d(), scene, theme.colors);
    }
    plot->canvas->draw_idle();
}

void App::show_plot_error(const std::string& message) {
    show_plot_message(plot->figure, message, theme.colors);
    plot->canvas->draw_idle();
}

void App::on_view_mode_changed() {
    ensure_axes_kind(plot->figure, parse_view_mode(plot->view_mode.get()));
    configure_plot_theme();
    update_preview();
}

}  // namespace fw::gui
