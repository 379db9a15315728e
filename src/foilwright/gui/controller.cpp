#include "foilwright/gui/app.hpp"

namespace fw::gui {

App::App(tk::Widget root) : root_(std::move(root)) {
    root_.title("Foilwright");
}

}  // namespace fw::gui
