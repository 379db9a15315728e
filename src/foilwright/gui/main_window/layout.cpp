// The main window's page: the scrolling canvas, the header band, the two columns, and the order in
// which the whole layout is built and finished.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/text.hpp"
#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"
#include "tk/scrolling_page.hpp"

namespace fw::gui {
// Builds the window from the outside in, and the order matters. The header step also creates the
// left and right columns, which the panels need as parents. The flight panel has to exist before
// the bottom panels, which have it build the forces frame. Its links reach the XFOIL row, which is
// only made with the plot area, so they must not be called earlier. The widgets that scroll by
// themselves are collected and handed to the page, and finish_layout runs once everything is in
// place.
void App::build_compact_layout() {
    const tk::Widget main = build_page();
    build_header(main);
    browser_ = make_library_browser();
    section_ = make_section_panel();
    flight_ = make_flight_panel();
    export_panel_ = make_export_panel();
    std::vector<tk::Widget> own_wheel = build_bottom_panels(build_plot_area());
    // The plot zooms by the wheel.
    own_wheel.push_back(plot_panel_->canvas().widget());
    layout_.page.claim_wheel_and_traversal(own_wheel);
    finish_layout();
}

// Every call returns a new set of callbacks that hold this window's pointer, so the window must
// outlive the panels that keep them. Reading the form can throw InputError; a caller that has to
// carry on regardless catches it, as FlightPanel::estimate_inputs does.
FormLinks App::form_links() {
    return {.form_values = [this] { return get_values(); },
            .schedule_update = [this] { schedule_update(); },
            .update_preview = [this] { update_preview(); }};
}

// Returns the inner frame of the scrolling page, not the shell, so that whatever is built on it
// scrolls.
tk::Widget App::build_page() {
    const tk::Widget shell = root_.create("ttk::frame", {"-padding", 0});
    shell_ = tk::OwnedWidget(shell);
    shell.pack({"-fill", "both", "-expand", true});
    layout_.page = tk::ScrollingPage(shell, theme_.colors.bg, {"-padding", 8});
    return layout_.page.page();
}

// Builds the two columns below the band as well, so it has to run before any panel is made.
void App::build_header(const tk::Widget& main) {
    const tk::Widget header = main.create("ttk::frame", {"-style", styles::kHeroFrame, "-padding", pad(10, 5)});
    header.pack({"-fill", "x", "-pady", pad(0, 6)});
    // Column 0 takes all the spare width, which keeps the profile read-outs at the right edge.
    header.grid_columnconfigure(0, {"-weight", 1});
    header.grid_columnconfigure(1, {"-weight", 0});
    const tk::Widget header_left = header.create("ttk::frame", {"-style", styles::kHeroFrame});
    header_left.grid({"-row", 0, "-column", 0, "-sticky", "nsew"});
    const tk::Widget title_row = header_left.create("ttk::frame", {"-style", styles::kHeroFrame});
    title_row.pack({"-anchor", "w"});
    title_row.create("ttk::label", {"-text", "Foilwright", "-style", styles::kHeroTitle}).pack({"-side", "left"});
    title_row.create("ttk::label", {"-text", brand_signature(), "-style", styles::kHeroSignature})
        .pack({"-side", "left", "-padx", pad(8, 0), "-pady", pad(2, 0)});
    const tk::Widget header_right =
        header.create("ttk::frame", {"-style", styles::kHeroFrame, "-padding", tk::Obj::list(tk::Args{10, 0, 0, 0})});
    header_right.grid({"-row", 0, "-column", 1, "-sticky", "e"});
    header_right.create("ttk::label", {"-text", "Current profile", "-style", styles::kHeroMeta}).pack({"-anchor", "e"});
    // The label follows the variable by its Tcl name, so setting the variable is enough to change
    // the header.
    header_right.create("ttk::label", {"-textvariable", preview_.header_profile.name(), "-style", styles::kHeroValue})
        .pack({"-anchor", "e"});
    header_right.create("ttk::label", {"-textvariable", preview_.header_status.name(), "-style", styles::kHeroBody})
        .pack({"-anchor", "e"});

    layout_.main_panes = main.create("ttk::panedwindow", {"-orient", "horizontal"});
    layout_.main_panes.pack({"-fill", "both", "-expand", true});
    layout_.left = layout_.main_panes.create("ttk::frame", {"-padding", tk::Obj::list(tk::Args{0, 0, 8, 0})});
    layout_.right = layout_.main_panes.create("ttk::frame");
    // With these weights alone, the right column would take all the width gained or lost in a
    // resize; the handler below restores the share.
    layout_.main_panes.call({"add", layout_.left, "-weight", 0});
    layout_.main_panes.call({"add", layout_.right, "-weight", 1});
    // Both columns keep their share of a resized window, so both stay readable down to the
    // window's smallest size; a drag of the divider sets the share.
    layout_.main_panes.bind("<Configure>", [this](tk::Event& e) { keep_input_share(e.width); });
    layout_.main_panes.bind("<ButtonRelease-1>", [this](tk::Event&) { remember_input_share(); });
}

void App::finish_layout() {
    setup_variable_sync();
    const std::string preset = flight_->settings_vars().unit_preset.get();
    // Runs after the whole layout is built, because applying units can reach the slider and the
    // labels. The starting preset is passed with false, where a choice by the user passes true.
    flight_->apply_unit_preset(std::string(trim(preset)), false);
    layout_.pane_layout_job = tk::Timer(root_.interp());
    // Tk reports real widths only after its geometry pass, so the dividers are placed at the first
    // idle moment and not here.
    layout_.pane_layout_job.start_idle([this] { initialize_pane_layout(); });
}

}  // namespace fw::gui
