// The plot group of the main window: the view selector and the canvas with its mouse handling,
// the redraw entry with its view switch, the 2-D section and the 3-D wing drawn through the plot
// views, messages in place of the picture, and the theme's colours on the figure. Every drawing
// asks the canvas for one repaint when Tk is next idle.
#include "foilwright/gui/main_window/plot_panel.hpp"

#include <utility>

#include "foilwright/gui/rules/plot_view_section.hpp"
#include "foilwright/gui/rules/plot_view_wing.hpp"
#include "foilwright/gui/rules/theme_plot.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {
namespace {

constexpr int kFigureRow = 1;

}  // namespace

PlotPanel::PlotPanel(const tk::Widget& parent, const ThemeColors& colors, ThemeChanges& changes,
                     const RequiredDeps& facilities, FormLinks links)
    : colors_(colors), links_(std::move(links)), view_mode_(parent.interp(), "2D"), figure_(7.0, 3.55) {
    frame_ = tk::OwnedWidget(parent.create("ttk::labelframe", {"-text", "Live Profile", "-padding", 8}));
    const tk::Widget& frame = frame_;
    // A grid, so a pane shorter than the group asks for takes the height from the figure's row,
    // not from the rows the caller adds under it.
    frame.grid_columnconfigure(0, {"-weight", 1});
    frame.grid_rowconfigure(kFigureRow, {"-weight", 1});
    const tk::Widget toolbar = frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    toolbar.grid({"-row", 0, "-column", 0, "-sticky", "ew", "-pady", pad(0, 4)});
    toolbar.create("ttk::label", {"-text", "View", "-style", styles::kPanelLabel}).pack({"-side", "left"});
    view_mode_combo_ =
        toolbar.create("ttk::combobox", {"-textvariable", view_mode_.name(), "-values",
                                         tk::Obj::list(tk::Args{"2D", "3D"}), "-state", "readonly", "-width", 8});
    view_mode_combo_.pack({"-side", "left", "-padx", pad(6, 0)});
    view_mode_combo_.bind("<<ComboboxSelected>>", [this](tk::Event&) { on_view_mode_changed(); });
    toolbar.create("ttk::label", {"-text", "Mouse wheel zoom | drag to pan or rotate", "-style", styles::kMutedLabel})
        .pack({"-side", "right"});

    require_plotting_facility(facilities);
    figure_.set_subplot_margins(0.035, 0.985, 0.055, 0.955);
    configure_plot_theme();
    canvas_ = std::make_unique<plot::FigureCanvas>(frame, figure_);
    canvas_->widget().grid({"-row", kFigureRow, "-column", 0, "-sticky", "nsew"});
    const auto repaint_if = [this](bool changed) {
        if (changed) canvas_->draw_idle();
    };
    canvas_->on_scroll([this, repaint_if](const plot::PlotEvent& e) { repaint_if(mouse_.on_scroll(figure_, e)); });
    canvas_->on_button_press([this](const plot::PlotEvent& e) { mouse_.on_button_press(figure_, e); });
    canvas_->on_button_release([this](const plot::PlotEvent& e) { mouse_.on_button_release(e); });
    canvas_->on_motion([this, repaint_if](const plot::PlotEvent& e) {
        const tk::Widget& widget = canvas_->widget();
        repaint_if(mouse_.on_mouse_move(figure_, e, widget.winfo_int("width"), widget.winfo_int("height")));
    });
    theme_subscription_ = changes.subscribe([this](const ThemeColors& c) { recolour(c); });
}

ViewMode PlotPanel::view_mode() const {
    return parse_view_mode(view_mode_.get());
}

void PlotPanel::ensure_plot_axes(ViewMode mode) {
    ensure_axes_kind(figure_, mode);
    configure_plot_theme();
}

void PlotPanel::configure_plot_theme() {
    gui::configure_plot_theme(figure_, colors_);
}

void PlotPanel::redraw_plot(const ProfileXy& outline, const FormValues& values, const PlotEstimate& estimate) {
    const ViewMode mode = view_mode();
    ensure_plot_axes(mode);
    if (mode == ViewMode::three_d) {
        draw_wing_scene(*figure_.axes_3d(), compute_wing_scene(outline, values), colors_);
        configure_plot_theme();
    } else {
        const SectionScene scene =
            compute_section_scene(outline, values, estimate.result, estimate.force_references, estimate.flow_speed_kmh);
        draw_section_scene(*figure_.axes_2d(), scene, colors_);
    }
    canvas_->draw_idle();
}

void PlotPanel::show_plot_error(const std::string& message) {
    show_plot_message(figure_, message, colors_);
    configure_plot_theme();
    canvas_->draw_idle();
}

void PlotPanel::on_view_mode_changed() {
    ensure_plot_axes(view_mode());
    links_.update_preview();
}

void PlotPanel::recolour(const ThemeColors& colors) const {
    canvas_->widget().configure({"-background", colors.panel, "-highlightbackground", colors.border});
}

}  // namespace fw::gui
