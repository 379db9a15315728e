/*
 * Wraps the ttk::style command of one interpreter: each method builds a Tcl word list, runs it
 * through interp_ and converts the result where there is one. Nothing is cached, so a read asks
 * Tcl afresh and also sees what scripts have changed. The methods are const because they change
 * the database in Tcl and not this object.
 */
#include "tk/style.hpp"

#include <algorithm>
#include <utility>

namespace fw::tk {

Style::Style(Interp interp) : interp_(std::move(interp)) {}

std::vector<std::string> Style::theme_names() const {
    return interp_.call({"ttk::style", "theme", "names"}).as_strings();
}

std::string Style::theme_use() const {
    return interp_.call({"ttk::style", "theme", "use"}).str();
}

void Style::theme_use(std::string_view theme) const {
    interp_.call({"ttk::style", "theme", "use", theme});
}

bool Style::has_theme(std::string_view theme) const {
    const std::vector<std::string> names = theme_names();
    // The match is exact, so letter case counts.
    return std::find(names.begin(), names.end(), theme) != names.end();
}

void Style::configure(std::string_view style, const Args& options) const {
    interp_.call(concat({"ttk::style", "configure", style}, options));
}

void Style::map(std::string_view style, std::string_view option, const std::vector<StateValue>& pairs) const {
    Args flat;
    for (const StateValue& pair : pairs) {
        // A spec of two words such as "!disabled pressed" stays one list element, so each pair
        // adds exactly two.
        flat.emplace_back(pair.states);
        flat.push_back(pair.value);
    }
    interp_.call({"ttk::style", "map", style, option, Obj::list(flat)});
}

std::string Style::lookup(std::string_view style, std::string_view option, std::string_view state,
                          std::optional<std::string> fallback) const {
    Args words{"ttk::style", "lookup", style, option};
    // The default is the word after the state, so a fallback without a state still needs the empty
    // state word to hold its place.
    if (!state.empty() || fallback) {
        words.emplace_back(state);
    }
    if (fallback) {
        words.emplace_back(*fallback);
    }
    return interp_.call(words).str();
}

Obj Style::layout(std::string_view style) const {
    return interp_.call({"ttk::style", "layout", style});
}

void Style::layout(std::string_view style, const Obj& spec) const {
    interp_.call({"ttk::style", "layout", style, spec});
}

void Style::element_create(std::string_view name, std::string_view type, const Args& args) const {
    interp_.call(concat({"ttk::style", "element", "create", name, type}, args));
}

}  // namespace fw::tk
