// The XFOIL row's feedback: the button and bar while a run polls XFOIL, and the status line.
#include "core/xfoil_status.hpp"
#include "foilwright/gui/app.hpp"

namespace fw::gui {
namespace {

// A widget not built yet, or gone with a window closed during a run, takes no update.
bool shown(const tk::Widget& widget) {
    return widget && widget.exists();
}

}  // namespace

void App::set_xfoil_status(std::string_view text, XfoilStatusKind kind) {
    xfoil->status.set(std::string(text));
    if (!shown(xfoil->status_label)) return;
    xfoil->status_label.configure({"-style", std::string(xfoil_status_style(kind))});
}

void App::set_xfoil_progress_ui(double elapsed_s, double timeout_s, std::string_view phase_label) {
    if (!shown(xfoil->button)) return;
    const XfoilProgressView view = xfoil_progress_view(elapsed_s, timeout_s);
    xfoil->button.configure({"-text", view.button_text});
    xfoil->button.state({"disabled"});
    if (shown(xfoil->progress)) xfoil->progress.configure({"-maximum", view.bar_maximum, "-value", view.bar_value});
    set_xfoil_status(xfoil_running_status(phase_label), XfoilStatusKind::info);
    // Repaints only: clicks and keys wait in the queue until the run has returned.
    try {
        root_.update_idletasks();
    } catch (const tk::TclError&) {
        // A redraw that fails leaves the run going.
    }
}

void App::reset_xfoil_progress_ui() {
    if (shown(xfoil->button)) {
        xfoil->button.configure({"-text", std::string(kXfoilButtonText)});
        xfoil->button.state({"!disabled"});
    }
    if (shown(xfoil->progress)) xfoil->progress.configure({"-maximum", 100.0, "-value", 0.0});
}

}  // namespace fw::gui
