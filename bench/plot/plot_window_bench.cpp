// The main window's plot redraw, in-process under a display: the redraw entry from the preview's
// outline and form values through the view's scene to the canvas items, then Tk painting them, at
// 100 points per side (the 3-D view also at 100000). Each redraw draws another chord (100 and
// 101 mm in turn), so every one paints a new picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foilwright/gui/main_window/app.hpp"
#include "tk/tk.hpp"

namespace {

using fw::gui::App;

void window_redraw(benchmark::State& state, const char* view, bool hide_covered = true) {
    fw::tk::RecordingDialogs dialogs;
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    const auto folder = std::filesystem::temp_directory_path();
    App app(interp.root(), fw::gui::AppContext{.dialogs = dialogs,
                                               .database_path = folder / "fw_bench_no_database.db",
                                               .setup = {},
                                               .program_folder = folder});
    app.form().n_side.set(std::to_string(state.range(0)));
    fw::tk::Combobox(app.plot_panel().view_mode_combo()).set(view);
    // The preview's outline and form values at each chord.
    std::vector<std::pair<fw::ProfileXy, fw::FormValues>> previews;
    for (const char* chord : {"101", "100"}) {
        app.form().chord.set(chord);
        app.update_preview();
        previews.emplace_back(*app.last_outline(), app.get_values());
    }
    fw::gui::PlotPanel& plot = app.plot_panel();
    plot.canvas().set_hide_covered(hide_covered);
    const fw::gui::PlotEstimate estimate = app.plot_estimate();
    interp.update();
    std::size_t turn = 0;
    for (auto _ : state) {
        const auto& [outline, values] = previews[turn++ % 2];
        plot.redraw_plot(outline, values, estimate);
        interp.update_idletasks();
    }
    state.counters["items"] = static_cast<double>(plot.canvas().widget().find_withtag("all").size());
    interp.shutdown();
}

void section_view_painted(benchmark::State& state) {
    window_redraw(state, "2D");
}
void wing_view_painted(benchmark::State& state) {
    window_redraw(state, "3D");
}
// Every item painted, the covered ones too, as the canvas did before it hid them.
void wing_view_painted_every_item(benchmark::State& state) {
    window_redraw(state, "3D", false);
}
BENCHMARK(section_view_painted)->Arg(100)->Unit(benchmark::kMillisecond);
// The largest point count: the view draws a thinned outline.
BENCHMARK(wing_view_painted)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_painted_every_item)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
