// One refresh of the library browser without its widgets: the query arguments from the filter state,
// the rated query with its sorting, the result list's lines, the selection's line, the selected
// profile's usage lines (read afresh, as after every query) and the radar scene with its dots, on
// the synthetic benchmark database of 2000 profiles.
#include "core/airfoil_db_sqlite.hpp"
#include "foilwright/gui/rules/library_query.hpp"
#include "foilwright/gui/rules/library_radar.hpp"
#include "foilwright/gui/rules/library_rows.hpp"
#include "support/bench_db.hpp"

#include <benchmark/benchmark.h>

namespace {

using fw::gui::UsageKind;

void run_refresh(benchmark::State& state, const fw::gui::ActivePresetLabels& active) {
    const fw::AirfoilDb db(fw::bench::bench_db_with_summary());
    const auto presets = fw::gui::make_usage_presets(fw::gui::DEFAULT_LIBRARY_USAGE_PRESETS);
    const auto& colors = fw::gui::THEME_PRESETS.front().second.colors;
    const std::string selected = fw::bench::profile_name(1500);
    fw::RatedQuerySession session(db);
    std::optional<std::int64_t> total;
    fw::gui::UsageOverlayCache usage;
    const fw::gui::LibraryFilterInputs inputs{"", "", [](UsageKind) -> std::optional<double> { return 30.0; }};
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto built = fw::gui::build_browser_query(presets, active, inputs);
        auto result = fw::gui::query_browser_rows(db, session, built.query, total);
        const auto& rows = result.rows.value();
        const auto list = fw::gui::build_result_list(rows);
        benchmark::DoNotOptimize(fw::gui::line_of_profile(list.labels, list.display_to_name, selected));
        usage.clear();
        const auto lines = usage.lines(
            [&session](const std::string& name, std::int64_t limit) { return session.list_profile_usage(name, limit); },
            selected, fw::gui::kRadarUsageLines);
        const auto scene = fw::gui::build_radar_scene(
            rows, selected, lines, fw::gui::radar_geometry(fw::gui::kRadarCanvasWidth, fw::gui::kRadarCanvasHeight),
            colors);
        benchmark::DoNotOptimize(scene.items.data());
        shown = rows.size();
    }
    state.counters["rows"] = static_cast<double>(shown);
}

// The browser as it opens: only All active, every profile shown.
void BM_RefreshAll(benchmark::State& state) {
    run_refresh(state, {"All"});
}
BENCHMARK(BM_RefreshAll)->Unit(benchmark::kMillisecond);

// Two presets with their minimum-score sliders.
void BM_RefreshTwoPresets(benchmark::State& state) {
    run_refresh(state, {"Autostable", "Hydro"});
}
BENCHMARK(BM_RefreshTwoPresets)->Unit(benchmark::kMillisecond);

}  // namespace
