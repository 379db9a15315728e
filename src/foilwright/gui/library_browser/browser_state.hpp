// The library browser's state. Its filters, texts, last rows and usage lines outlive the browser
// window; the window's widgets and its query connection live only while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/airfoil_db_session.hpp"
#include "foilwright/gui/library_browser/radar_view.hpp"
#include "foilwright/gui/rules/library_chips.hpp"
#include "foilwright/gui/rules/library_rows.hpp"
#include "foilwright/gui/theme/theme_changes.hpp"
#include "tk/controls.hpp"
#include "tk/interp.hpp"
#include "tk/timer.hpp"
#include "tk/variables.hpp"
#include "tk/widget.hpp"

namespace fw::gui {

// The open browser window.
struct BrowserWindow {
    BrowserWindow(tk::Widget toplevel, const AirfoilDb& db, std::function<void()> refresh);

    tk::Widget toplevel;
    tk::Listbox results;
    std::vector<std::string> result_labels;                        // the lines the list shows
    std::map<std::string, tk::Widget, std::less<>> usage_buttons;  // by preset label; of equal labels the later chip
    std::array<tk::Widget, kUsageKinds.size()> sliders;            // indexed by UsageKind
    std::optional<RadarView> radar;                                // built between the filters and the list
    tk::Debouncer refresh_job;                                     // the query after typing or a slider move
    RatedQuerySession session;                                     // one connection for the window's queries
    // Last, so it goes first: the window recolours itself while it is open.
    ThemeChanges::Subscription recolouring;
};

struct BrowserState {
    BrowserState(const tk::Interp& interp, const std::string& all_preset_label);

    tk::DoubleVar& threshold(UsageKind kind);

    tk::StringVar search;
    tk::StringVar usage_search;
    tk::DoubleVar autostable_threshold;
    tk::DoubleVar high_lift_threshold;
    tk::DoubleVar rotating_threshold;
    tk::DoubleVar famous_threshold;
    tk::DoubleVar hydro_threshold;
    PresetFilter filter;  // the active presets
    tk::StringVar count;
    tk::StringVar radar_hint;

    std::vector<RatedProfileRow> rows;              // of the last query, in list order; none after a failed one
    std::optional<std::int64_t> total_rated_count;  // all profiles, counted once
    UsageOverlayCache usage_overlay_cache;          // emptied by every query

    std::unique_ptr<BrowserWindow> window;  // none while the browser is closed
};

}  // namespace fw::gui
