// One refresh of the open library browser window, in-process under a display, on the synthetic
// benchmark database of 2000 profiles: the query, the result list refilled, the radar redrawn and
// the window painted; and the radar's share alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foilwright/gui/app.hpp"
#include "support/bench_db.hpp"
#include "tk/tk.hpp"

namespace {

using fw::gui::App;
using fw::gui::AppContext;

void run_painted_refresh(benchmark::State& state, const fw::gui::ActivePresetLabels& active, bool radar_only = false) {
    fw::tk::RecordingDialogs dialogs;
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    {
        App app(interp.root(), AppContext{.dialogs = dialogs,
                                          .database_path = fw::bench::bench_db_with_summary(),
                                          .setup = {},
                                          .program_folder = std::filesystem::temp_directory_path()});
        app.set_source_library();
        for (const std::string& label : active) app.on_library_usage_preset_clicked(label);
        interp.update();
        for (auto _ : state) {
            if (radar_only) {
                app.refresh_library_radar();
            } else {
                app.refresh_library_browser_results();
            }
            interp.update_idletasks();
        }
        state.counters["rows"] = static_cast<double>(app.browser->rows.size());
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
    run_painted_refresh(state, {}, true);
}
BENCHMARK(BM_PaintedRadarAll)->Unit(benchmark::kMillisecond);

}  // namespace
