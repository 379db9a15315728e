// What shows the section besides the plot: the header band with the product's name and the current
// profile with its status, and the point preview's read-outs (mode, points, format) over the text
// an export of points would write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "foilwright/gui/theme/theme_changes.hpp"
#include "tk/controls.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

class PreviewReadouts {
public:
    // Fills `header_band`, a frame the caller has placed, and builds the point preview group into
    // `preview_parent`; the text takes each theme `changes` notifies.
    PreviewReadouts(tk::Widget header_band, const tk::Widget& preview_parent, const ThemeColors& colors,
                    ThemeChanges& changes);
    PreviewReadouts(const PreviewReadouts&) = delete;
    PreviewReadouts& operator=(const PreviewReadouts&) = delete;

    // A preview that drew: its section, its point text with the number of points, in `format`.
    void show(const FormValues& values, const std::string& points_text, std::size_t point_count,
              std::string_view format);
    // The flight estimate of the preview shown runs in non-dimensional mode.
    void mark_aero_nd();
    // A preview that failed: the status says why, the read-outs and the text are emptied.
    void show_failure(const std::string& status);

    // The point text of the last preview that drew; empty after a failed one.
    const std::string& points_text() const { return points_text_; }
    // The text and its scroll bars, which scroll the text by the wheel.
    std::vector<tk::Widget> wheel_widgets() const { return {text_, yscroll_, xscroll_}; }

private:
    void build_header(const tk::Widget& band);
    void build_point_preview(const tk::Widget& frame, const ThemeColors& colors);
    void recolour(const ThemeColors& colors) const;

    tk::StringVar header_profile_;
    tk::StringVar header_status_;
    tk::StringVar mode_;
    tk::StringVar points_;
    tk::StringVar format_;
    std::string points_text_;
    tk::Text text_;
    tk::Widget yscroll_;
    tk::Widget xscroll_;
    // Last, so they go first: the subscription, then both groups with the widgets above.
    tk::OwnedWidget preview_frame_;
    tk::OwnedWidget header_band_;
    ThemeChanges::Subscription theme_subscription_;
};

}  // namespace fw::gui
