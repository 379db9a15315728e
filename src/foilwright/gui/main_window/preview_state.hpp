// The preview cycle: the header and summary read-outs, the one pending delayed preview and what
// the last successful preview showed.
#pragma once

#include <optional>
#include <string>

#include "core/geometry.hpp"
#include "tk/interp.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"

namespace fw::gui {

struct PreviewState {
    explicit PreviewState(const tk::Interp& interp);

    tk::StringVar header_profile;
    tk::StringVar header_status;
    tk::StringVar mode;
    tk::StringVar points;
    tk::StringVar format;

    tk::Timer update_job;                   // the delayed preview, 200 ms after the last change
    std::string last_pts_text;              // empty after a failed preview
    std::optional<ProfileXy> last_outline;  // closed, metres; none after a failed preview
};

}  // namespace fw::gui
