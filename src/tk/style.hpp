// The ttk style database: themes, per-style options, state maps and lookups.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tk/interp.hpp"
#include "tk/obj.hpp"

namespace fw::tk {

// One pair of a state map: a state spec ("disabled", "!disabled pressed", "" for any) and a value.
struct StateValue {
    std::string states;
    Obj value;
};

class Style {
public:
    explicit Style(Interp interp);

    std::vector<std::string> theme_names() const;  // ttk::style theme names
    std::string theme_use() const;                 // the current theme
    void theme_use(std::string_view theme) const;  // TclError for an unknown theme
    bool has_theme(std::string_view theme) const;

    // ttk::style configure STYLE -option value ...
    void configure(std::string_view style, const Args& options) const;
    // ttk::style map STYLE OPTION {state value ...}: tried in order, the first match wins.
    void map(std::string_view style, std::string_view option, const std::vector<StateValue>& pairs) const;
    // ttk::style lookup STYLE OPTION ?STATE? ?DEFAULT?; option with its dash ("-background").
    std::string lookup(std::string_view style, std::string_view option, std::string_view state = {},
                       std::optional<std::string> fallback = std::nullopt) const;
    // ttk::style layout STYLE ?SPEC?
    Obj layout(std::string_view style) const;
    void layout(std::string_view style, const Obj& spec) const;
    // ttk::style element create NAME TYPE ARGS... (for a style that copies an element).
    void element_create(std::string_view name, std::string_view type, const Args& args) const;

private:
    Interp interp_;
};

}  // namespace fw::tk
