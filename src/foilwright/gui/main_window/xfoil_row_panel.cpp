// The XFOIL row's widgets and feedback: the button and bar while a run polls XFOIL, the status line
// and the coefficient-source badge.
#include "foilwright/gui/main_window/xfoil_row_panel.hpp"

#include <utility>

#include "core/xfoil_status.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"

namespace fw::gui {
namespace {

// A widget gone with a window closed during a run takes no update.
bool shown(const tk::Widget& widget) {
    return widget && widget.exists();
}

}  // namespace

XfoilRowPanel::XfoilRowPanel(const tk::Widget& parent, AppContext& context, XfoilRowLinks links)
    : context_(context),
      links_(std::move(links)),
      aero_source_(parent.interp(), "db_interpolated"),
      status_(parent.interp(), "XFOIL idle") {
    // Under what the parent's grid holds; the rows keep their height when the parent's is short.
    const int row = parent.interp().call({"grid", "size", parent}).as_ints().at(1);
    actions_ = tk::OwnedWidget(parent.create("ttk::frame", {"-style", styles::kPanelFrame}));
    const tk::Widget& actions = actions_;
    actions.grid({"-row", row, "-column", 0, "-sticky", "ew", "-pady", pad(4, 0)});
    button_ = actions.create("ttk::button", {"-text", "XFOIL Simulation"});
    button_.configure({"-command", button_.command([this] { run_xfoil_simulation(); })});
    button_.pack({"-side", "left"});
    actions.create("ttk::label", {"-text", "Coeff source", "-style", styles::kAeroSourceLabel})
        .pack({"-side", "left", "-padx", pad(12, 4)});
    source_value_label_ =
        actions.create("ttk::label", {"-textvariable", aero_source_.name(), "-style", styles::kAeroSourceDb});
    source_value_label_.pack({"-side", "left"});
    status_label_ = actions.create("ttk::label", {"-textvariable", status_.name(), "-style", styles::kXfoilStatusInfo});
    status_label_.pack({"-side", "left", "-padx", pad(12, 0)});
    progress_ = tk::OwnedWidget(parent.create("ttk::progressbar", {"-orient", "horizontal", "-mode", "determinate"}));
    progress_.get().grid({"-row", row + 1, "-column", 0, "-sticky", "ew", "-pady", pad(3, 0)});
    progress_.get().configure({"-maximum", 100.0, "-value", 0.0});
}

void XfoilRowPanel::set_xfoil_status(std::string_view text, XfoilStatusKind kind) {
    status_.set(std::string(text));
    if (!shown(status_label_)) return;
    status_label_.configure({"-style", std::string(xfoil_status_style(kind))});
}

void XfoilRowPanel::set_xfoil_progress_ui(double elapsed_s, double timeout_s, std::string_view phase_label) {
    if (!shown(button_)) return;
    const XfoilProgressView view = xfoil_progress_view(elapsed_s, timeout_s);
    button_.configure({"-text", view.button_text});
    button_.state({"disabled"});
    if (shown(progress_)) progress_.get().configure({"-maximum", view.bar_maximum, "-value", view.bar_value});
    set_xfoil_status(xfoil_running_status(phase_label), XfoilStatusKind::info);
    // Repaints only: clicks and keys wait in the queue until the run has returned.
    try {
        button_.update_idletasks();
    } catch (const tk::TclError&) {
        // A redraw that fails leaves the run going.
    }
}

void XfoilRowPanel::reset_xfoil_progress_ui() {
    if (shown(button_)) {
        button_.configure({"-text", std::string(kXfoilButtonText)});
        button_.state({"!disabled"});
    }
    if (shown(progress_)) progress_.get().configure({"-maximum", 100.0, "-value", 0.0});
}

void XfoilRowPanel::set_aero_source_visual(std::string_view source) {
    const AeroSourceBadge badge = aero_source_badge(source);
    aero_source_.set(badge.text);
    source_value_label_.configure({"-style", badge.style});
}

}  // namespace fw::gui
