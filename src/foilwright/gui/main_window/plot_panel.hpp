// The main window's "Live Profile" group: the view selector, the figure and the canvas that shows
// it, with the wheel zoom and the drags. The group's frame also takes the XFOIL row, which the
// main window builds into it after the canvas, in the grid rows below the figure.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/evaluation.hpp"
#include "core/geometry.hpp"
#include "foilwright/gui/main_window/panel_links.hpp"
#include "foilwright/gui/rules/plot_view.hpp"
#include "foilwright/gui/rules/plot_view_mouse.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/theme/theme_changes.hpp"
#include "foilwright/startup_deps.hpp"
#include "plot/figure.hpp"
#include "plot/figure_canvas.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// What the 2-D view draws of the flight estimate: the result or none, the references that scale
// its force arrows or none, and the flow speed that sizes the flow arrow without a result.
struct PlotEstimate {
    const std::optional<AeroResult>& result;
    const std::optional<ForceReferences>& force_references;
    double flow_speed_kmh;
};

class PlotPanel {
public:
    // Builds the group under `parent` (left for the caller to place); fails before the canvas when
    // the plotting facility is missing. `colors` are the current theme's and must outlive the panel;
    // the canvas takes each theme `changes` notifies.
    PlotPanel(const tk::Widget& parent, const ThemeColors& colors, ThemeChanges& changes,
              const RequiredDeps& facilities, FormLinks links);
    PlotPanel(const PlotPanel&) = delete;
    PlotPanel& operator=(const PlotPanel&) = delete;

    // The group's frame: a pane of the caller's, which grids more rows into it below the figure.
    // The figure's row alone grows and shrinks with the pane.
    const tk::Widget& frame() const { return frame_; }
    // The view the selector shows, read afresh.
    ViewMode view_mode() const;

    void redraw_plot(const ProfileXy& outline, const FormValues& values, const PlotEstimate& estimate);
    void show_plot_error(const std::string& message);

    // For the plot's tests and benchmarks.
    plot::FigureCanvas& canvas() { return *canvas_; }
    plot::Figure& figure() { return figure_; }
    const tk::Widget& view_mode_combo() const { return view_mode_combo_; }

private:
    void configure_plot_theme();
    void on_view_mode_changed();
    // Axes of the mode's kind (the current ones when the kind matches), laid out and coloured.
    void ensure_plot_axes(ViewMode mode);
    // The canvas's own background and border, which the figure's face does not cover.
    void recolour(const ThemeColors& colors) const;

    const ThemeColors& colors_;
    FormLinks links_;
    tk::StringVar view_mode_;  // "2D" or "3D"
    plot::Figure figure_;
    PlotMouse mouse_;
    // Goes after the canvas, and with it every binding and command of the group.
    tk::OwnedWidget frame_;
    tk::Widget view_mode_combo_;
    std::unique_ptr<plot::FigureCanvas> canvas_;
    ThemeChanges::Subscription theme_subscription_;
};

}  // namespace fw::gui
