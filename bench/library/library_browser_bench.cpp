// One refresh of the open library browser window, in-process under a display, on the synthetic
// benchmark database of 2000 profiles: the query, the result list refilled, the radar redrawn and
// the window painted; and the radar's share alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/app.hpp"
#include "support/bench_db.hpp"
#include "tk/tk.hpp"

namespace {

using fw::gui::App;
using fw::gui::AppContext;

enum class Refresh { same, radar_only, alternating, radar_alternating };

// One refresh, painted; a function of its own so that a profiler can be limited to it.
[[gnu::noinline]] void refresh_once(App& app, fw::tk::Interp& interp, Refresh refresh,
                                    std::vector<fw::RatedProfileRow>& other_rows) {
    switch (refresh) {
    case Refresh::same:
        app.library_browser().refresh_results();
        break;
    case Refresh::radar_only:
        app.library_browser().refresh_radar();
        break;
    case Refresh::radar_alternating:
        std::swap(app.library_browser().rows(), other_rows);
        app.library_browser().refresh_radar();
        break;
    // A chip click (its hint, the chip colours and the refresh) that changes the rows each time.
    case Refresh::alternating:
        app.library_browser().on_usage_preset_clicked("Hydro");
        break;
    }
    interp.update_idletasks();
}

void run_painted_refresh(benchmark::State& state, const fw::gui::ActivePresetLabels& active,
                         Refresh refresh = Refresh::same) {
    fw::tk::RecordingDialogs dialogs;
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    {
        App app(interp.root(), AppContext{.dialogs = dialogs,
                                          .database_path = fw::bench::bench_db_with_summary(),
                                          .setup = {},
                                          .program_folder = std::filesystem::temp_directory_path()});
        app.section_panel().set_source_library();
        for (const std::string& label : active) app.library_browser().on_usage_preset_clicked(label);
        interp.update();
        // The rows of the other chip state, for the radar redrawn alone with rows that change.
        std::vector<fw::RatedProfileRow> other_rows;
        if (refresh == Refresh::radar_alternating) {
            app.library_browser().on_usage_preset_clicked("Hydro");
            other_rows = app.library_browser().rows();
            app.library_browser().on_usage_preset_clicked("Hydro");
            interp.update();
        }
        for (auto _ : state) refresh_once(app, interp, refresh, other_rows);
        state.counters["rows"] = static_cast<double>(app.library_browser().rows().size());
        interp.shutdown();
    }
}

// Every profile shown, as the browser opens.
void BM_PaintedRefreshAll(benchmark::State& state) {
    run_painted_refresh(state, {});
}
BENCHMARK(BM_PaintedRefreshAll)->Unit(benchmark::kMillisecond);

// Two presets with their minimum scores.
void BM_PaintedRefreshTwoPresets(benchmark::State& state) {
    run_painted_refresh(state, {"Autostable", "Hydro"});
}
BENCHMARK(BM_PaintedRefreshTwoPresets)->Unit(benchmark::kMillisecond);

// Its share of the radar alone: 2000 dots redrawn and painted.
void BM_PaintedRadarAll(benchmark::State& state) {
    run_painted_refresh(state, {}, Refresh::radar_only);
}
BENCHMARK(BM_PaintedRadarAll)->Unit(benchmark::kMillisecond);

// The radar alone with the rows of the alternating chip: every dot moves, and some come or go.
void BM_PaintedRadarAlternating(benchmark::State& state) {
    run_painted_refresh(state, {}, Refresh::radar_alternating);
}
BENCHMARK(BM_PaintedRadarAlternating)->Unit(benchmark::kMillisecond);

// The rows changing on every refresh: all profiles, then the Hydro preset's, then all again.
void BM_PaintedRefreshAlternating(benchmark::State& state) {
    run_painted_refresh(state, {}, Refresh::alternating);
}
BENCHMARK(BM_PaintedRefreshAlternating)->Unit(benchmark::kMillisecond);

}  // namespace
