// Builders of the advanced options window's groups, shared by the window and by the panels that
// build their own groups into it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foilwright/gui/theme/style_names.hpp"
#include "foilwright/gui/widgets/widget_builders.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// A fixed value list as a combo box's values.
template <class Values>
std::vector<std::string> value_texts(const Values& values) {
    return {values.begin(), values.end()};
}

// A group of the window's page under the one before it.
inline tk::Widget advanced_group(const tk::Widget& outer, const std::string& title,
                                 std::initializer_list<int> wide_columns) {
    return input_group(outer, title, {"-fill", "x", "-pady", pad(8, 0)}, wide_columns, 10);
}

// A label of a field: in the first column flush left, else 10 pixels off the field before it.
inline void field_label(const tk::Widget& parent, const std::string& text, int row, int column, const tk::Obj& pady,
                        std::string_view style = "") {
    grid_label(parent, text, cell(row, column, "w", pad(column == 0 ? 0 : 10, 6), pady), style);
}

// A note under a group's fields, on one line.
inline void field_note(const tk::Widget& parent, const std::string& text, int row, int column, const tk::Obj& pady) {
    grid_label(parent, text, cell(row, column, "w", 0, pady, 2), styles::kMutedLabel);
}

}  // namespace fw::gui
