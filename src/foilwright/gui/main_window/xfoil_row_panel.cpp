// The XFOIL row's widgets and feedback: the button and bar while a run polls XFOIL, the status line
// and the coefficient-source badge.
#include "foilwright/gui/main_window/xfoil_row_panel.hpp"

#include <utility>

#include "core/xfoil_status.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {
namespace {

// A widget gone with a window closed during a run takes no update.
bool shown(const tk::Widget& widget) {
    // The handle is tested first, so exists() is never asked of a handle that holds no widget yet.
    return widget && widget.exists();
}

}  // namespace

// The starting texts and styles are set in pairs. They live here and not in the row, so whatever
// is written before the row is built shows as soon as its labels are created.
XfoilFeedback::XfoilFeedback(const tk::Interp& interp)
    : status_(interp, "XFOIL idle"),
      status_style_(interp, std::string(styles::kXfoilStatusInfo)),
      aero_source_(interp, "db_interpolated"),
      aero_source_style_(interp, std::string(styles::kAeroSourceDb)) {}

void XfoilFeedback::set_xfoil_status(std::string_view text, XfoilStatusKind kind) {
    status_.set(std::string(text));
    // Writing the style variable is what recolours the label: the row's trace on it passes the new
    // name to the widget.
    status_style_.set(std::string(xfoil_status_style(kind)));
}

void XfoilFeedback::set_aero_source_visual(std::string_view source) {
    const AeroSourceBadge badge = aero_source_badge(source);
    aero_source_.set(badge.text);
    aero_source_style_.set(std::string(badge.style));
}

XfoilRowPanel::XfoilRowPanel(const tk::Widget& parent, AppContext& context, XfoilFeedback& feedback,
                             XfoilRowLinks links)
    : context_(context), feedback_(feedback), links_(std::move(links)) {
    // Under what the parent's grid holds; the rows keep their height when the parent's is short.
    const int row = parent.interp().call({"grid", "size", parent}).as_ints().at(1);
    // "grid size" answers with columns, then rows, so row is the first free one. If the parent
    // holds rows 0 to 2, it is 3: the buttons go into row 3 and the bar into row 4.
    actions_ = tk::OwnedWidget(parent.create("ttk::frame", {"-style", styles::kPanelFrame}));
    const tk::Widget& actions = actions_;
    actions.grid({"-row", row, "-column", 0, "-sticky", "ew", "-pady", pad(4, 0)});
    button_ = actions.create("ttk::button", {"-text", "XFOIL Simulation"});
    button_.configure({"-command", button_.command([this] { run_xfoil_simulation(); })});
    button_.pack({"-side", "left"});
    actions.create("ttk::label", {"-text", "Coeff source", "-style", styles::kAeroSourceLabel})
        .pack({"-side", "left", "-padx", pad(12, 4)});
    // Tk follows -textvariable by itself, but -style is a plain option read once. The style is
    // therefore given here for the start and kept current by the traces added below.
    source_value_label_ = actions.create(
        "ttk::label", {"-textvariable", feedback_.aero_source_.name(), "-style", feedback_.aero_source_style_.get()});
    source_value_label_.pack({"-side", "left"});
    status_label_ = actions.create(
        "ttk::label", {"-textvariable", feedback_.status_.name(), "-style", feedback_.status_style_.get()});
    status_label_.pack({"-side", "left", "-padx", pad(12, 0)});
    progress_ = tk::OwnedWidget(parent.create("ttk::progressbar", {"-orient", "horizontal", "-mode", "determinate"}));
    progress_.get().grid({"-row", row + 1, "-column", 0, "-sticky", "ew", "-pady", pad(3, 0)});
    progress_.get().configure({"-maximum", 100.0, "-value", 0.0});
    // The returned function refers to the label and the variable without copying them, so both
    // have to outlive the trace. The labels are members declared before feedback_styles_, which is
    // therefore destroyed ahead of them.
    const auto follow_style = [](const tk::Widget& label, const tk::StringVar& style) {
        return [&label, &style] {
            if (shown(label)) label.configure({"-style", style.get()});
        };
    };
    feedback_styles_.add(feedback_.status_style_, follow_style(status_label_, feedback_.status_style_));
    feedback_styles_.add(feedback_.aero_source_style_, follow_style(source_value_label_, feedback_.aero_source_style_));
}

// Runs inside the XFOIL run's progress callback, while the button's command is still busy. Each
// call sets the whole view again from the elapsed time and the limit, so no step relies on an
// earlier one.
void XfoilRowPanel::set_xfoil_progress_ui(double elapsed_s, double timeout_s, std::string_view phase_label) {
    if (!shown(button_)) return;
    const XfoilProgressView view = xfoil_progress_view(elapsed_s, timeout_s);
    button_.configure({"-text", view.button_text});
    button_.state({"disabled"});
    // Maximum and value are set together because the run brings its own scale in place of the 100
    // used at rest.
    if (shown(progress_)) progress_.get().configure({"-maximum", view.bar_maximum, "-value", view.bar_value});
    feedback_.set_xfoil_status(xfoil_running_status(phase_label), XfoilStatusKind::info);
    // Repaints only: clicks and keys wait in the queue until the run has returned.
    try {
        button_.update_idletasks();
    } catch (const tk::TclError&) {
        // A redraw that fails leaves the run going.
    }
}

// Called before a run and again after it, whether it succeeded or failed, so the button cannot
// stay disabled. The status line is left alone, which keeps the run's last message readable.
void XfoilRowPanel::reset_xfoil_progress_ui() {
    if (shown(button_)) {
        button_.configure({"-text", std::string(kXfoilButtonText)});
        // "!disabled" clears that one ttk state flag and leaves others, such as focus, as they
        // are.
        button_.state({"!disabled"});
    }
    if (shown(progress_)) progress_.get().configure({"-maximum", 100.0, "-value", 0.0});
}

}  // namespace fw::gui
