/*
 * Places the figure's axes for the 2-D or 3-D view, swaps them when the kind changes, and words
 * the titles and messages shown there. Switching the kind ends in configure_figure_layout, so new
 * axes get their place at once, and a message goes through the same switch to 2-D first. Both
 * titles share one head built from the form values, and a missing span or radius surfaces as a
 * KeyError. No state is kept here: the figure passed in holds all of it.
 */
#include "foilwright/gui/rules/plot_view.hpp"

#include <cmath>
#include <stdexcept>

#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "core/text.hpp"
#include "core/units.hpp"

namespace fw::gui {
namespace {

// The four leading numbers are the left, right, bottom and top margins, in the order FrameLayout
// declares them.
constexpr FrameLayout kLayout2d{0.055, 0.985, 0.08, 0.94, plot::BoxFractions{0.06, 0.12, 0.91, 0.76}};
constexpr FrameLayout kLayout3d{0.03, 0.985, 0.05, 0.95, plot::BoxFractions{0.015, 0.07, 0.97, 0.84}};

std::string millimetres(double metres) {
    return format_fixed(metres * kMillimetresPerMetre, 1);
}

// A database name may be of any length; the title shows a readable start of it.
std::string library_label(const FormValues& values) {
    return shorten_for_display(values.library_profile_name.value_or(""));
}

// The part both titles share.
std::string title_head(const FormValues& values) {
    // The span is optional in the form values but needed by both titles, so it is checked before
    // it is dereferenced below.
    if (!values.span) throw KeyError("span");
    const std::string label =
        values.source_kind == SectionSource::library ? library_label(values) : "NACA " + values.code;
    const char* mode_text = values.mode == SectionMode::flat ? "Flat profile" : "Curved profile";
    return label + " | chord=" + millimetres(values.chord) + " mm | span=" + millimetres(*values.span) + " mm | " +
           mode_text;
}

}  // namespace

// Measures the label after it was cut, not the stored name, so that the count matches the bytes at
// the start of title_head's text.
std::size_t title_name_bytes(const FormValues& values) {
    return values.source_kind == SectionSource::library ? library_label(values).size() : 0;
}

ViewMode parse_view_mode(std::string_view selector_text) {
    return ascii_upper(trim(selector_text)) == "3D" ? ViewMode::three_d : ViewMode::two_d;
}

FrameLayout frame_layout(ViewMode mode) {
    return mode == ViewMode::three_d ? kLayout3d : kLayout2d;
}

void configure_figure_layout(plot::Figure& figure, ViewMode mode) {
    const FrameLayout layout = frame_layout(mode);
    figure.set_subplot_margins(layout.left, layout.right, layout.bottom, layout.top);
    try {
        figure.axes().set_position(layout.box);
    } catch (const std::invalid_argument&) {
        // Cosmetic: the margins have already placed the axes.
    }
}

bool ensure_axes_kind(plot::Figure& figure, ViewMode mode) {
    const plot::AxesKind wanted = mode == ViewMode::three_d ? plot::AxesKind::three_d : plot::AxesKind::two_d;
    const bool replace = figure.axes_kind() != wanted;
    if (replace) figure.replace_axes(wanted);
    // Runs even when the axes were kept, since axes just created have not been placed yet.
    configure_figure_layout(figure, mode);
    return replace;
}

void show_plot_message(plot::Figure& figure, const std::string& message, const ThemeColors& colors) {
    // Comes first because a change of kind brings new, empty axes; the message and background must
    // land on those.
    ensure_axes_kind(figure, ViewMode::two_d);
    figure.show_message(message, colors.fg);
    figure.axes().set_background(colors.plot_bg);
}

plot::Limits drawable_limits(double lo, double hi, std::string_view input) {
    // The span is tested as well as the ends: -1e308 and 1e308 are both finite, but their
    // difference overflows to infinity.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) {
        throw InputError(std::string(input) + " is too large to draw.");
    }
    return plot::Limits{lo, hi};
}

std::string section_title(const FormValues& values) {
    std::string title = title_head(values);
    if (values.mode == SectionMode::curved) {
        // A flat section needs no radius, so its absence is an error for curved ones alone.
        if (!values.radius) throw KeyError("radius");
        title += " | R=" + millimetres(*values.radius) + " mm";
    }
    if (values.angle_deg != 0.0) title += " | rot=" + repr(values.angle_deg) + " deg";
    return title;
}

std::string wing_title(const FormValues& values) {
    return title_head(values);
}

}  // namespace fw::gui
