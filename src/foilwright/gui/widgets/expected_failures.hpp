// Which failures of a window action the window shows itself.
#pragma once

#include "core/errors.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace fw::gui {

// Runs action; shows the user's input refused (InputError), database values that do not read
// (StoredValueError) and the expected failures of the outside world (database, files, XFOIL, Tk:
// each a std::runtime_error). Any other exception is a fault of the program and passes on, to the
// background-error report.
template <class Action, class Show>
void show_expected_failures(Action&& action, Show&& show) {
    try {
        std::forward<Action>(action)();
    } catch (const InputError& error) {
        show(std::string(error.what()));
    } catch (const StoredValueError& error) {
        show(std::string(error.what()));
    } catch (const std::runtime_error& error) {
        show(std::string(error.what()));
    }
}

}  // namespace fw::gui
