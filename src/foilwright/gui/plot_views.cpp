// The plot area: the section drawn in millimetres, and messages in place of the picture.
#include <algorithm>

#include "core/units.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/form_rules.hpp"

namespace fw::gui {
namespace {

// Space around the outline, as a share of its extent and at least 2 % of the chord.
constexpr double kPadShareX = 0.08;
constexpr double kPadShareY = 0.12;
constexpr double kMinPadShareOfChord = 0.02;

std::pair<double, double> padded(const std::vector<double>& values, double share, double min_pad) {
    const auto [lo, hi] = std::ranges::minmax(values);
    const double padding = std::max((hi - lo) * share, min_pad);
    return {lo - padding, hi + padding};
}

}  // namespace

void App::redraw_plot(const ProfileXy& outline, const FormValues& values) {
    const ThemeColors& c = theme.colors;
    plot::Figure& figure = plot->figure;
    if (!figure.axes_2d()) figure.replace_axes(plot::AxesKind::two_d);
    figure.set_subplot_margins(0.055, 0.985, 0.08, 0.94);
    plot::Axes2d& ax = *figure.axes_2d();
    ax.set_position(plot::BoxFractions{0.06, 0.12, 0.91, 0.76});
    ax.clear();
    configure_plot_theme();
    std::vector<double> x_mm(outline.x);
    std::vector<double> y_mm(outline.y);
    for (double& v : x_mm) v *= kMillimetresPerMetre;
    for (double& v : y_mm) v *= kMillimetresPerMetre;
    ax.fill(x_mm, y_mm, plot::PolygonStyle{.face = c.plot_fill, .alpha = 0.25});
    ax.plot(x_mm, y_mm, plot::LineStyle{.color = c.accent, .width = 1.3});
    ax.set_title(header_profile_text(values) + " | " + header_status_text(values));
    ax.set_label(0, "X [mm]");
    ax.set_label(1, "Y [mm]");
    ax.set_grid(plot::GridStyle{
        .visible = true, .color = c.grid, .alpha = 0.7, .dash = plot::dashed_pattern(0.6), .width = 0.6});
    ax.set_equal_aspect(true);
    const double min_pad = std::max(values.chord * kMillimetresPerMetre * kMinPadShareOfChord, 1e-06);
    const auto [x0, x1] = padded(x_mm, kPadShareX, min_pad);
    const auto [y0, y1] = padded(y_mm, kPadShareY, min_pad);
    ax.set_xlim(x0, x1);
    ax.set_ylim(y0, y1);
    plot->canvas->draw_idle();
}

void App::show_plot_error(const std::string& message) {
    plot->figure.show_message(message, theme.colors.fg);
    configure_plot_theme();
    plot->canvas->draw_idle();
}

void App::on_view_mode_changed() {
    update_preview();
}

}  // namespace fw::gui
