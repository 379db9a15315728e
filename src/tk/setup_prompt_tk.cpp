/*
 * Asks the callback for the message boxes at each question or report, so its exception reaches the
 * caller.
 */
#include "tk/setup_prompt_tk.hpp"

namespace fw {

bool DialogsPrompter::ask_yes_no(const std::string& title, const std::string& message) {
    return dialogs_().ask_yes_no(tk::Message{title, message, {}});
}

void DialogsPrompter::show_error(const std::string& title, const std::string& message) {
    dialogs_().show_error(tk::Message{title, message, {}});
}

}  // namespace fw
