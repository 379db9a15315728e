#include "foilwright/gui/rules/theme_plot.hpp"

#include <exception>

namespace fw::gui {
namespace {

// A cosmetic setting of the 3-D box: its failure must not stop the other axes' colouring.
template <class Step>
void guarded(Step step) noexcept {
    try {
        step();
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): skipped on purpose
    }
}

}  // namespace

void configure_plot_theme(plot::Figure& figure, const ThemeColors& colors) {
    figure.set_face_color(colors.plot_bg);
    plot::Axes& axes = figure.axes();
    axes.set_background(colors.plot_bg);
    axes.set_tick_color(colors.fg);
    if (plot::Axes2d* flat = figure.axes_2d()) flat->set_frame_color(colors.muted);
    axes.set_title_color(colors.fg);
    axes.set_label_color(0, colors.fg);
    axes.set_label_color(1, colors.fg);
    plot::Axes3d* wing = figure.axes_3d();
    if (wing == nullptr) return;
    wing->set_label_color(2, colors.fg);
    // One pane colour and one grid colour serve all three axes of this plotting layer.
    guarded([&] { wing->set_pane_colors(colors.panel_alt, colors.muted); });
    guarded([&] { wing->set_grid_color(colors.grid); });
}

}  // namespace fw::gui
