// The main window's start and its preview, in-process under a display: constructing App through
// the first painted preview, and one preview (form, outline, point text, plot redraw, painted).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "foilwright/gui/main_window/app.hpp"
#include "tk/tk.hpp"

namespace {

using fw::gui::App;
using fw::gui::AppContext;

AppContext context(fw::tk::Dialogs& dialogs) {
    const auto folder = std::filesystem::temp_directory_path();
    return AppContext{
        .dialogs = dialogs, .database_path = folder / "fw_bench_no_database.db", .setup = {}, .program_folder = folder};
}

// For comparison: a bare Tk interpreter with its empty root window mapped.
void bare_tk_window(benchmark::State& state) {
    for (auto _ : state) {
        fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
        interp.update();
        state.PauseTiming();
        interp.shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(bare_tk_window)->Unit(benchmark::kMillisecond)->Iterations(20);

void construct_through_first_painted_preview(benchmark::State& state) {
    fw::tk::RecordingDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
        state.ResumeTiming();
        auto app = std::make_unique<App>(interp.root(), context(dialogs));
        interp.update();  // mapped and painted, the plot included
        state.PauseTiming();
        interp.shutdown();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(construct_through_first_painted_preview)->Unit(benchmark::kMillisecond)->Iterations(20);

void one_painted_preview(benchmark::State& state) {
    fw::tk::RecordingDialogs dialogs;
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    App app(interp.root(), context(dialogs));
    interp.update();
    app.form().n_side.set(std::to_string(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        // A different code each time, as after a key stroke.
        app.form().code.set((flip = !flip) ? "2412" : "4415");
        app.update_preview();
        interp.update_idletasks();
    }
    interp.shutdown();
}
BENCHMARK(one_painted_preview)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
