// The output column: the plot group and the XFOIL row built into it, the forces, the point preview,
// the licences link and the footer.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/app.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/layout_widgets.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {
namespace {

// The footer's links: the project, its author and the maker, all under the reserved ".example".
constexpr std::string_view kProjectUrl = "https://foilwright.example/";
constexpr std::string_view kAuthorUrl = "https://foilwright.example/authors/ilmar-vask";
constexpr std::string_view kMakerUrl = "https://brenlow.example/";

}  // namespace

// Splits the right column into the plot above and an empty frame below, and returns that frame for
// build_bottom_panels to fill.
tk::Widget App::build_plot_area() {
    layout_.right_panes = layout_.right.create("ttk::panedwindow", {"-orient", "vertical"});
    layout_.right_panes.pack({"-fill", "both", "-expand", true});
    plot_panel_ = std::make_unique<PlotPanel>(layout_.right_panes, theme_.colors, *context_.facilities, form_links());
    const tk::Widget bottom_frame = layout_.right_panes.create("ttk::frame");
    // Height gained in a resize is shared 4 to 1: of 100 extra pixels the plot gets 80 and the
    // bottom frame 20.
    layout_.right_panes.call({"add", plot_panel_->frame(), "-weight", 4});
    layout_.right_panes.call({"add", bottom_frame, "-weight", 1});

    // The row sits inside the plot panel's frame, so that panel must be made first. The callbacks
    // look up flight_ when they run; the flight panel reaches this row in the same way, so neither
    // holds a pointer to the other.
    xfoil_row_ = std::make_unique<XfoilRowPanel>(
        plot_panel_->frame(), context_,
        XfoilRowLinks{
            .form = form_links(),
            .flight_inputs = [this] { return flight_->flight_input_texts(); },
            .show_fluid_used = [this](const FluidProperties& fluid) { flight_->show_fluid_used(fluid); },
            .library_profile_geometry = [this](const std::string& name) -> const ProfileGeometry& {
                // A previewed profile comes from the cache, not the database.
                return library_profile_geometry(name);
            },
            .library_polar_set = [this](const std::string& name) -> const PolarSet& {
                // The explicit return type hands on the cache's own set; without it the lambda
                // would return a copy.
                return library_polars_.cache.get_library_polar_set(name);
            },
            .store_result = [this](XfoilLiveResult result) { flight_->store_xfoil_override(std::move(result)); },
        });
    return bottom_frame;
}

// Fills the bottom frame with the forces and the point preview, then packs the licences link and
// the footer into the right column itself, so these two stay below the panes and outside the
// divider. Returns the widgets that handle the wheel themselves, for the page to leave alone.
std::vector<tk::Widget> App::build_bottom_panels(const tk::Widget& bottom_frame) {
    const ThemeColors& c = theme_.colors;
    const tk::Interp& interp = root_.interp();
    flight_->build_forces_frame(bottom_frame);

    const tk::Widget preview_frame = bottom_frame.create("ttk::labelframe", {"-text", "Point Preview", "-padding", 8});
    preview_frame.pack({"-fill", "x", "-expand", false, "-pady", pad(8, 0)});
    const tk::Widget summary = preview_frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    summary.pack({"-fill", "x", "-pady", pad(0, 4)});
    // Pointers are kept because the labels bind to the variables by name, and a copied value would
    // not follow later changes.
    const std::array<std::pair<const char*, const tk::StringVar*>, 3> pairs{
        {{"Mode", &preview_.mode}, {"Points", &preview_.points}, {"Format", &preview_.format}}};
    int column = 0;
    for (const auto& [caption, var] : pairs) {
        // Each pair takes two columns: captions go to 0, 2 and 4, values to 1, 3 and 5. Only the
        // value columns stretch, so a caption stays next to its value.
        summary.grid_columnconfigure(column + 1, {"-weight", 1});
        summary.create("ttk::label", {"-text", caption, "-style", styles::kSummaryLabel})
            .grid({"-row", 0, "-column", column, "-sticky", "w", "-padx", pad(0, 4)});
        summary.create("ttk::label", {"-textvariable", var->name(), "-style", styles::kSummaryValue})
            .grid({"-row", 0, "-column", column + 1, "-sticky", "w", "-padx", pad(0, 12)});
        column += 2;
    }

    const tk::Widget text_row = preview_frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    text_row.pack({"-fill", "x", "-expand", false});
    tk::Args text_options{"-wrap", "none", "-font", tk::font(interp, "Consolas", 10), "-height", 2};
    text_options.insert(text_options.end(), {"-selectbackground", c.selection, "-padx", 6, "-pady", 6});
    // The shared look is added to the options before the widget is created, so the text starts out
    // in the theme's colours.
    layout_.text = tk::Text::create(text_row, with_text_field_look(text_options, c));
    layout_.text.pack({"-side", "left", "-fill", "x", "-expand", true});
    // The text and its scrollbars refer to each other. The text comes first, the scrollbars name
    // it in their commands, and the text learns of them in the configure call further down.
    const tk::Widget yscroll =
        text_row.create("ttk::scrollbar", {"-orient", "vertical", "-command", command_prefix(layout_.text, "yview")});
    yscroll.pack({"-side", "right", "-fill", "y"});
    // A child of the outer frame and not of text_row, so it runs below both the text and the
    // vertical scrollbar. It is needed because the text does not wrap its lines.
    const tk::Widget xscroll = preview_frame.create(
        "ttk::scrollbar", {"-orient", "horizontal", "-command", command_prefix(layout_.text, "xview")});
    xscroll.pack({"-fill", "x", "-pady", pad(2, 0)});
    layout_.text.configure(
        {"-xscrollcommand", command_prefix(xscroll, "set"), "-yscrollcommand", command_prefix(yscroll, "set")});
    // The text is for reading and copying: Tab goes on to the next field.
    layout_.text.tab_traverses();

    // A plain Tk label takes its colours as options and not from a ttk style, so a change of style
    // does not reach it and a handle has to be kept.
    const tk::Widget licenses =
        layout_.right.create("label", {"-text", "Licenses & Credits", "-bg", c.bg, "-fg", c.accent, "-cursor", "hand2",
                                       "-font", tk::font(interp, "Segoe UI", 9, {"underline"})});
    licenses.pack({"-anchor", "e", "-pady", pad(8, 0)});
    licenses.bind("<Button-1>", [this](tk::Event&) { open_licenses_window(); });
    aux_.licences_link = licenses;  // re-coloured on a theme change

    const tk::Widget footer = layout_.right.create("ttk::frame", {"-style", styles::kPanelFrame});
    footer.pack({"-anchor", "e", "-pady", pad(4, 0)});
    // Adds one piece of the footer to the right of the previous one. An empty address gives plain
    // text without the hand cursor or a click handler.
    const auto footer_label = [&](const std::string& text, std::string_view url) {
        const bool link = !url.empty();
        tk::Args options{"-text", text, "-style", link ? styles::kFooterLink : styles::kFooter};
        if (link) options.insert(options.end(), {"-cursor", "hand2"});
        const tk::Widget label = footer.create("ttk::label", options);
        label.pack({"-side", "left"});
        // The handler keeps only a view of the address, so the text must live as long as the
        // label. The constants above do; a temporary string would not.
        if (link) label.bind("<Button-1>", [this, url](tk::Event&) { open_external_url(std::string(url)); });
    };
    footer_label("Foilwright", kProjectUrl);
    footer_label(" | Brenlow | ", {});
    footer_label("Ilmar Vask", kAuthorUrl);
    footer_label(" | ", {});
    footer_label(std::string(kMakerDomain), kMakerUrl);
    // The caller adds the plot canvas to this list before it goes to the page.
    return {layout_.text, yscroll, xscroll};
}

}  // namespace fw::gui
