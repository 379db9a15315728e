// What every panel of the main window may use of the rest of it: the form's values, read afresh at
// each call, and the preview that follows a change.
#pragma once

#include <functional>

#include "core/geometry.hpp"

namespace fw::gui {

struct FormLinks {
    // The section form read now; throws InputError while a field does not read.
    std::function<FormValues()> form_values;
    // A change the preview follows after a short pause, so a burst of changes draws once.
    std::function<void()> schedule_update;
    // A change the preview follows at once.
    std::function<void()> update_preview;
};

}  // namespace fw::gui
