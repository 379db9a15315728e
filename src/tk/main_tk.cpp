#include "tk/main_tk.hpp"

#include "tk/widget.hpp"

namespace fw::tk {

MainTk::~MainTk() {
    interp_.shutdown();
}

const Interp& MainTk::interp() {
    if (!interp_.alive()) {
        Interp made = Interp::create_with_tk();
        // Before the first idle moment, so an empty main window never flashes up.
        made.root().withdraw();
        dialogs_ = std::make_unique<TkDialogs>(made);
        interp_ = std::move(made);
    }
    return interp_;
}

Dialogs& MainTk::dialogs() {
    interp();
    return *dialogs_;
}

}  // namespace fw::tk
