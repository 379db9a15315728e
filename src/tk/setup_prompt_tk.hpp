// The setup questions and error reports as the program's own message boxes, on its one Tk
// interpreter; the setup operations fall back to the console when no box can be shown.
#pragma once

#include <functional>
#include <string>

#include "core/setup.hpp"
#include "tk/dialogs.hpp"

namespace fw {

class DialogsPrompter final : public Prompter {
public:
    // dialogs is called for each question or report; it throws when no window can be shown
    // (no display), which hands the question to the console.
    explicit DialogsPrompter(std::function<tk::Dialogs&()> dialogs) : dialogs_(std::move(dialogs)) {}

    // The question box with Yes and No; true for Yes.
    bool ask_yes_no(const std::string& title, const std::string& message) override;
    // The error box with one OK button.
    void show_error(const std::string& title, const std::string& message) override;

private:
    std::function<tk::Dialogs&()> dialogs_;
};

}  // namespace fw
