/*
 * Sets up the browser's lasting filter state and the shorter-lived state of one open window, and
 * maps a usage kind to the score variable behind its slider.
 */
#include "foilwright/gui/library_browser/browser_state.hpp"

#include <utility>

#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/rules/library_radar.hpp"

namespace fw::gui {

// toplevel is declared first and so initialised first; refresh_job takes the interpreter from the
// member, as the parameter has been moved from.
BrowserWindow::BrowserWindow(tk::Widget toplevel_widget, const AirfoilDb& db, std::function<void()> refresh)
    : toplevel(std::move(toplevel_widget)),
      refresh_job(toplevel.interp(), kLibraryRefreshDelayMs, std::move(refresh)),
      session(db) {}

BrowserState::BrowserState(const tk::Interp& interp, const std::string& all_preset_label)
    : search(interp, ""),
      usage_search(interp, ""),
      autostable_threshold(interp, kDefaultMinimumScore),
      high_lift_threshold(interp, kDefaultMinimumScore),
      rotating_threshold(interp, kDefaultMinimumScore),
      famous_threshold(interp, kDefaultMinimumScore),
      hydro_threshold(interp, kDefaultMinimumScore),
      filter(all_preset_label),
      count(interp, "Profiles: -"),
      radar_hint(interp, std::string(kRadarIdleHint)) {}

tk::DoubleVar& BrowserState::threshold(UsageKind kind) {
    switch (kind) {
    case UsageKind::autostable:
        return autostable_threshold;
    case UsageKind::high_lift:
        return high_lift_threshold;
    case UsageKind::rotating:
        return rotating_threshold;
    case UsageKind::famous:
        return famous_threshold;
    case UsageKind::hydro:
        // Hydro leaves the switch for the final return, which also gives the function a result for
        // a value outside the enumerators.
        break;
    }
    return hydro_threshold;
}

}  // namespace fw::gui
