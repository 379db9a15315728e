// The window path of the setup prompts: Tk's modal question and error boxes, each shown from a
// hidden root window in a Tcl interpreter of its own, so it works before, beside and after the
// program's main window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <tcl.h>

#include "core/setup.hpp"

namespace fw {

class TkPrompter : public Prompter {
public:
    // Called with the box's interpreter after its hidden root exists and before the box is shown;
    // tests use it to schedule a button press.
    using BeforeBoxHook = std::function<void(Tcl_Interp*)>;

    explicit TkPrompter(BeforeBoxHook before_box = {}) : before_box_(std::move(before_box)) {}

    // Shows the Yes/No question box; true when Yes was chosen. Throws std::runtime_error when Tk
    // cannot start (no display) or the box fails.
    bool ask_yes_no(const std::string& title, const std::string& message) override;
    // Shows the error box with one OK button. Throws like ask_yes_no.
    void show_error(const std::string& title, const std::string& message) override;

private:
    BeforeBoxHook before_box_;
};

// Registers a TkPrompter as the process-wide window prompter of the setup operations.
void install_tk_setup_prompter();

}  // namespace fw
