/*
 * Builds the header band and the point preview group, then rewrites both after each preview. The
 * labels are tied to Tcl string variables, so show, mark_aero_nd and show_failure change them just
 * by setting a variable; the point text has no such tie and is replaced in the widget.
 * mark_aero_nd adds to the status that show wrote, so it belongs after show. A copy of the point
 * text is kept beside the widget and must change together with it, as points_text() returns the
 * copy.
 */
#include "foilwright/gui/main_window/preview_readouts.hpp"

#include <array>
#include <utility>

#include "core/defaults.hpp"
#include "core/text.hpp"
#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/fonts.hpp"

namespace fw::gui {

// The starting texts stand until the first show or show_failure. The subscription is taken in the
// initialiser list, while text_ is still empty, so no theme change may be notified before the body
// has built the text that recolour configures.
PreviewReadouts::PreviewReadouts(tk::Widget header_band, const tk::Widget& preview_parent, const ThemeColors& colors,
                                 ThemeChanges& changes)
    : header_profile_(preview_parent.interp(), "NACA 2412"),
      header_status_(preview_parent.interp(), "Flat profile | chord 100 mm | span 200 mm"),
      mode_(preview_parent.interp(), "Flat"),
      points_(preview_parent.interp(), "-"),
      format_(preview_parent.interp(), ascii_upper(GUI_DEFAULTS.pts_format)),
      header_band_(std::move(header_band)),
      theme_subscription_(changes.subscribe([this](const ThemeColors& c) { recolour(c); })) {
    build_header(header_band_);
    // Owned before it is filled, so an exception while filling it takes the half-built group away
    // with the other members.
    preview_frame_ =
        tk::OwnedWidget(preview_parent.create("ttk::labelframe", {"-text", "Point Preview", "-padding", 8}));
    build_point_preview(preview_frame_, colors);
}

void PreviewReadouts::build_header(const tk::Widget& header) {
    header.configure({"-style", styles::kHeroFrame, "-padding", pad(10, 5)});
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
    header_right.create("ttk::label", {"-textvariable", header_profile_.name(), "-style", styles::kHeroValue})
        .pack({"-anchor", "e"});
    header_right.create("ttk::label", {"-textvariable", header_status_.name(), "-style", styles::kHeroBody})
        .pack({"-anchor", "e"});
}

void PreviewReadouts::build_point_preview(const tk::Widget& frame, const ThemeColors& c) {
    frame.pack({"-fill", "x", "-expand", false, "-pady", pad(8, 0)});
    const tk::Widget summary = frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    summary.pack({"-fill", "x", "-pady", pad(0, 4)});
    const std::array<std::pair<const char*, const tk::StringVar*>, 3> pairs{
        {{"Mode", &mode_}, {"Points", &points_}, {"Format", &format_}}};
    // Each pair takes two columns: Mode in 0 and 1, Points in 2 and 3, Format in 4 and 5. Only the
    // value columns get weight, so spare width goes there and the captions keep theirs.
    int column = 0;
    for (const auto& [caption, var] : pairs) {
        summary.grid_columnconfigure(column + 1, {"-weight", 1});
        summary.create("ttk::label", {"-text", caption, "-style", styles::kSummaryLabel})
            .grid({"-row", 0, "-column", column, "-sticky", "w", "-padx", pad(0, 4)});
        summary.create("ttk::label", {"-textvariable", var->name(), "-style", styles::kSummaryValue})
            .grid({"-row", 0, "-column", column + 1, "-sticky", "w", "-padx", pad(0, 12)});
        column += 2;
    }

    // A row of its own lets the vertical bar stand beside the text, while the horizontal bar goes
    // into the outer frame below.
    const tk::Widget text_row = frame.create("ttk::frame", {"-style", styles::kPanelFrame});
    text_row.pack({"-fill", "x", "-expand", false});
    tk::Args text_options{"-wrap", "none", "-font", tk::font(frame.interp(), "Consolas", 10), "-height", 2};
    text_options.insert(text_options.end(), {"-selectbackground", c.selection, "-padx", 6, "-pady", 6});
    text_ = tk::Text::create(text_row, with_text_field_look(text_options, c));
    text_.pack({"-side", "left", "-fill", "x", "-expand", true});
    yscroll_ = text_row.create("ttk::scrollbar", {"-orient", "vertical", "-command", command_prefix(text_, "yview")});
    yscroll_.pack({"-side", "right", "-fill", "y"});
    xscroll_ = frame.create("ttk::scrollbar", {"-orient", "horizontal", "-command", command_prefix(text_, "xview")});
    xscroll_.pack({"-fill", "x", "-pady", pad(2, 0)});
    // The other half of the link: the bars' commands move the text, and these let the text move
    // the bars. They are set last because both bars must exist first.
    text_.configure(
        {"-xscrollcommand", command_prefix(xscroll_, "set"), "-yscrollcommand", command_prefix(yscroll_, "set")});
    // The text is for reading and copying: Tab goes on to the next field.
    text_.tab_traverses();
}

void PreviewReadouts::show(const FormValues& values, const std::string& points_text, std::size_t point_count,
                           std::string_view format) {
    header_profile_.set(header_profile_text(values));
    header_status_.set(header_status_text(values));
    mode_.set(mode_word(values.mode));
    points_.set(std::to_string(point_count));
    format_.set(ascii_upper(format));
    points_text_ = points_text;
    text_.replace_all(points_text);
}

// Appends on every call, so two calls after one show would give " | aero ND" twice; the next show
// or show_failure writes the status afresh and drops the mark.
void PreviewReadouts::mark_aero_nd() {
    header_status_.set(header_status_.get() + " | aero ND");
}

void PreviewReadouts::show_failure(const std::string& status) {
    header_profile_.set("Profile");
    header_status_.set(status);
    for (tk::StringVar* var : {&mode_, &points_, &format_}) var->set("-");
    // Cleared with the widget, so points_text() cannot hand out the points of an earlier preview.
    points_text_.clear();
    text_.replace_all("");
}

void PreviewReadouts::recolour(const ThemeColors& c) const {
    text_.configure({"-bg", c.entry, "-fg", c.text, "-insertbackground", c.text, "-selectbackground", c.selection,
                     "-selectforeground", c.text, "-highlightbackground", c.border, "-highlightcolor", c.accent});
}

}  // namespace fw::gui
