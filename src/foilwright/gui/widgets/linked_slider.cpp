#include "foilwright/gui/widgets/linked_slider.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/widgets/widget_builders.hpp"

namespace fw::gui {

LinkedSlider::LinkedSlider(const tk::Widget& parent, tk::StringVar& text, double from, double to, const tk::Args& grid,
                           const ThemeColors& colors, std::function<void()> on_move, BeyondRange beyond)
    : text_(text),
      position_(parent.interp(), from),
      from_(from),
      to_(to),
      beyond_(beyond),
      on_move_(std::move(on_move)) {
    const tk::Widget scale = parent.create("scale", slider_options(position_, from, to, false, colors));
    scale_ = tk::OwnedWidget(scale);
    // A move by the user writes the value as the slider shows it into the entry's text, also when
    // it only repeats where the text already put the slider.
    scale.configure({"-command", scale.command_args([this](const std::vector<std::string>& args) {
                         if (std::exchange(range_report_pending_, false) || args.empty()) return;
                         text_.set(args.front());
                         on_move_();
                     })});
    scale.grid(grid);
    follow_text();
    // Tk's own link of a shared variable, one way: nothing is written back into the entry.
    traces_.add(text_, [this] { follow_text(); });
}

void LinkedSlider::fit(double from, double to, double resolution) {
    from_ = from;
    to_ = to;
    // Tk takes the slider's position from its variable again, rounded to the new step; only when
    // the new range then clamps it does Tk report the move, at the next redraw.
    const double position = position_.get();
    const double half_step = resolution / 2.0;
    if (position < std::min(from, to) - half_step || position > std::max(from, to) + half_step) {
        range_report_pending_ = true;
    }
    scale_.get().configure({"-from", from, "-to", to, "-resolution", resolution});
    follow_text();
}

void LinkedSlider::recolour(const ThemeColors& colors) const {
    recolour_slider(scale_, colors);
}

void LinkedSlider::follow_text() {
    if (const auto value = slider_value_of_text(text_.get(), from_, to_, beyond_)) position_.set(*value);
}

}  // namespace fw::gui
