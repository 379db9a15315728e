// The XFOIL row's button. The run itself joins the window with the XFOIL analysis.
#include "foilwright/gui/app.hpp"

namespace fw::gui {

void App::run_xfoil_simulation() {
    // Inert until the XFOIL analysis is part of the window.
}

}  // namespace fw::gui
