// A plain slider that shows the number of an entry's text variable. It has a variable of its own,
// so a typed text is never clamped or rewritten by the slider: a move by the user writes the
// entry's text, and a text that reads as a number within the range moves the slider (one beyond
// the range as `beyond` says).
#pragma once

#include <functional>

#include "foilwright/gui/rules/form_rules.hpp"
#include "foilwright/gui/rules/themes.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

class LinkedSlider {
public:
    // Builds the slider under `parent`, placed with `grid`; a move by the user writes `text` and
    // then runs `on_move`. The text variable must outlive the slider.
    LinkedSlider(const tk::Widget& parent, tk::StringVar& text, double from, double to, const tk::Args& grid,
                 const ThemeColors& colors, std::function<void()> on_move,
                 BeyondRange beyond = BeyondRange::keep_place);
    LinkedSlider(const LinkedSlider&) = delete;
    LinkedSlider& operator=(const LinkedSlider&) = delete;

    // A new range and step; the entry's text is never touched.
    void fit(double from, double to, double resolution);
    void recolour(const ThemeColors& colors) const;
    const tk::Widget& scale() const { return scale_; }

private:
    // Puts the slider where the entry's text says, when the text is a number.
    void follow_text();

    tk::StringVar& text_;
    tk::DoubleVar position_;
    double from_;
    double to_;
    BeyondRange beyond_;
    std::function<void()> on_move_;
    // Set while Tk owes the report of the move a new range made by clamping the slider; that report
    // is no user's move and writes nothing.
    bool range_report_pending_ = false;
    tk::OwnedWidget scale_;
    tk::VariableTraces traces_;  // last, so the trace that calls into the slider goes first
};

}  // namespace fw::gui
