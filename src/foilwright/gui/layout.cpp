// The main window's page: the scrolling canvas, the header band, the two columns, and the order in
// which the whole layout is built and finished.
#include <algorithm>
#include <memory>

#include "core/text.hpp"
#include "foilwright/gui/app.hpp"
#include "foilwright/gui/layout_widgets.hpp"
#include "foilwright/gui/style_names.hpp"
#include "tk/canvas.hpp"

namespace fw::gui {
// The order matters: build_header creates the left pane that the section and flight panels use as
// parent, and finish_layout calls into flight_, so it runs last.
void App::build_compact_layout() {
    const tk::Widget main = build_page();
    build_header(main);
    browser_ = make_library_browser();
    section_ = make_section_panel();
    flight_ = make_flight_panel();
    export_panel_ = make_export_panel();
    build_bottom_panels(build_plot_area());
    finish_layout();
}

// The callbacks hold a pointer to this App, so it must stay at the same address and outlive the
// panels that keep them.
FormLinks App::form_links() {
    return {.form_values = [this] { return get_values(); },
            .schedule_update = [this] { schedule_update(); },
            .update_preview = [this] { update_preview(); }};
}

// Builds a canvas with a frame inside it as a window item, because Tk scrolls canvases but not
// frames. Callers put their content in the returned page and can resize it through the item's id.
ScrollingPage scrolling_page(const tk::Widget& parent, const std::string& background, const tk::Args& page_options) {
    const tk::Canvas canvas =
        tk::Canvas::create(parent, {"-bg", background, "-highlightthickness", 0, "-borderwidth", 0});
    // The scrollbar and the canvas drive each other: a drag calls yview with the position
    // appended, and the canvas reports its visible part back through set. Without the second link
    // the thumb would not follow the view.
    const tk::Widget scroll =
        parent.create("ttk::scrollbar", {"-orient", "vertical", "-command", command_prefix(canvas, "yview")});
    canvas.configure({"-yscrollcommand", command_prefix(scroll, "set")});
    canvas.pack({"-side", "left", "-fill", "both", "-expand", true});
    scroll.pack({"-side", "right", "-fill", "y"});
    const tk::Widget page = canvas.create("ttk::frame", page_options);
    const int item = canvas.create_window(0, 0, {"-window", page, "-anchor", "nw"});
    // The scroll region follows the page's height; the page follows the canvas's width.
    page.bind("<Configure>", [canvas](tk::Event&) {
        // An empty bounding box leaves the previous scroll region in place.
        if (const auto box = canvas.bbox("all")) canvas.set_scrollregion((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
    });
    // Without this the frame would keep its requested width and leave a gap in, or run past, a
    // resized canvas.
    canvas.bind("<Configure>", [canvas, item](tk::Event& e) { canvas.itemconfigure(item, {"-width", e.width}); });
    return {canvas, item, page};
}

tk::Widget App::build_page() {
    const tk::Widget shell = root_.create("ttk::frame", {"-padding", 0});
    shell_ = tk::OwnedWidget(shell);
    shell.pack({"-fill", "both", "-expand", true});
    const ScrollingPage page = scrolling_page(shell, theme_.colors.bg, {"-padding", 8});
    layout_.page_canvas = page.canvas;
    layout_.page_canvas_window = page.page_item;
    return page.page;
}

void App::build_header(const tk::Widget& main) {
    // As -padding the pair means 10 left and right and 5 above and below; as -pady in the next
    // call, pad(0, 6) means 0 above and 6 below.
    const tk::Widget header = main.create("ttk::frame", {"-style", styles::kHeroFrame, "-padding", pad(10, 5)});
    header.pack({"-fill", "x", "-pady", pad(0, 6)});
    // Column 0 takes all spare width, which keeps the profile summary at the right edge.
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
    // Bound by variable name, so the label follows later changes without being configured again.
    header_right.create("ttk::label", {"-textvariable", preview_.header_profile.name(), "-style", styles::kHeroValue})
        .pack({"-anchor", "e"});
    header_right.create("ttk::label", {"-textvariable", preview_.header_status.name(), "-style", styles::kHeroBody})
        .pack({"-anchor", "e"});

    layout_.main_panes = main.create("ttk::panedwindow", {"-orient", "horizontal"});
    layout_.main_panes.pack({"-fill", "both", "-expand", true});
    layout_.left = layout_.main_panes.create("ttk::frame", {"-padding", tk::Obj::list(tk::Args{0, 0, 8, 0})});
    layout_.right = layout_.main_panes.create("ttk::frame");
    // With weights 0 and 1, extra width from enlarging the window goes to the right pane.
    layout_.main_panes.call({"add", layout_.left, "-weight", 0});
    layout_.main_panes.call({"add", layout_.right, "-weight", 1});
}

void App::finish_layout() {
    setup_variable_sync();
    const std::string preset = flight_->settings_vars().unit_preset.get();
    flight_->apply_unit_preset(std::string(trim(preset)), false);
    layout_.pane_layout_job = tk::Timer(root_.interp());
    // The dividers are placed from measured pane sizes, which Tk knows only after laying out the
    // window, so the work waits for the first idle moment.
    layout_.pane_layout_job.start_idle([this] { initialize_pane_layout(); });
}

}  // namespace fw::gui
