// The program's one Tk interpreter, made on first need: by a setup question before the main
// window exists, or by the main window itself. Made for a question, its root window stays
// withdrawn until the main window shows it.
#pragma once

#include <memory>

#include "tk/dialogs.hpp"
#include "tk/interp.hpp"

namespace fw::tk {

class MainTk {
public:
    MainTk() = default;
    ~MainTk();  // shuts the interpreter down
    MainTk(const MainTk&) = delete;
    MainTk& operator=(const MainTk&) = delete;

    // The interpreter, made on the first call (and again after a shutdown) with its root window
    // withdrawn. Throws std::runtime_error when Tk cannot start (no display); a later call tries
    // again.
    const Interp& interp();
    // The message boxes and file dialogs on interp(); boxes without a parent belong to the root
    // window, the main window once it exists.
    Dialogs& dialogs();
    bool started() const { return interp_.alive(); }

private:
    Interp interp_;
    std::unique_ptr<TkDialogs> dialogs_;
};

}  // namespace fw::tk
