// The flight estimate as the main window runs it, on the synthetic benchmark database
// (bench/support/bench_db.hpp): the fields read from their variables, the fluid fields written back,
// the polars from the window's caches or, for a profile not seen before, from the database file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foilwright/gui/main_window/app.hpp"
#include "support/bench_db.hpp"
#include "tk/tk.hpp"

namespace {

using fw::gui::App;

// The main window on the benchmark database, showing a library profile in air at 50 km/h
// (Reynolds number about 92000, inside the stored grid) at 3.25 degrees.
struct Window {
    fw::tk::RecordingDialogs dialogs;
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    App app{interp.root(), fw::gui::AppContext{.dialogs = dialogs,
                                               .database_path = fw::bench::bench_db_with_summary(),
                                               .setup = {},
                                               .program_folder = std::filesystem::temp_directory_path()}};
    Window() {
        app.flight_panel().choose_fluid("air");
        app.form().angle.set("3.25");
        app.form().library_profile.set(fw::bench::profile_name(7));
        app.section_panel().set_source_library();
        interp.update();
    }
    ~Window() { interp.shutdown(); }
};

void BM_WindowEvaluationCached(benchmark::State& state) {
    Window w;
    const fw::FormValues values = w.app.get_values();
    for (auto _ : state) benchmark::DoNotOptimize(w.app.flight_panel().compute_aero_results(values).cl);
}
BENCHMARK(BM_WindowEvaluationCached)->Unit(benchmark::kMicrosecond);

// A preview's whole estimate: evaluation, read-outs and the 19 evaluations of the force references.
void BM_WindowEstimateCached(benchmark::State& state) {
    Window w;
    const fw::FormValues values = w.app.get_values();
    for (auto _ : state) w.app.flight_panel().update_aero_estimate(values, fw::gui::ViewMode::two_d);
}
BENCHMARK(BM_WindowEstimateCached)->Unit(benchmark::kMicrosecond);

// Each iteration a profile the window has not evaluated yet.
void BM_WindowEvaluationFirst(benchmark::State& state) {
    Window w;
    fw::FormValues values = w.app.get_values();
    int profile = 100;
    for (auto _ : state) {
        values.library_profile_name = fw::bench::profile_name(profile++);
        benchmark::DoNotOptimize(w.app.flight_panel().compute_aero_results(values).cl);
    }
}
BENCHMARK(BM_WindowEvaluationFirst)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
