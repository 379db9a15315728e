// Redraw time of the main window's plot views at 100 points per side on a real Tk canvas (run
// under a display): from the form values through the view's scene and drawing calls to the canvas
// items ("items"), then Tk painting the canvas ("painted"), then waiting until the X server has
// drawn it too ("synced"). Each redraw changes the chord (100 and 101 mm in turn), so every one
// paints a new picture; the "same" variants redraw an unchanged picture (a flight input typed in
// the 3-D view). "scene" is the layer's scene of the filled axes alone, without Tk. The canvas
// hides the items that later ones cover ("hidden" counts them); the "every_item" variants paint
// every item, as the canvas did before, for comparison in the same run; "covered" is the search for
// those items alone, on the wing's scene in the window's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "../../tests/foilwright/plot_views/naca2412_views.hpp"
#include "plot/coverage.hpp"
#include "plot/figure_canvas.hpp"
#include "tk/display_sync.hpp"
#include "tk/tk.hpp"

namespace {

using fw::plot::Figure;
using fw::plot::FigureCanvas;
namespace views = fw::gui::testing;

enum class Until { items, painted, synced };

struct Window {
    fw::tk::Interp interp = fw::tk::Interp::create_with_tk();
    Figure figure;
    std::unique_ptr<FigureCanvas> canvas;
    Window() {
        interp.root().geometry("700x355+0+0");
        canvas = std::make_unique<FigureCanvas>(interp.root(), figure);
        canvas->widget().pack({"-fill", "both", "-expand", true});
        interp.update();
    }
};

Window& window() {
    static Window w;
    return w;
}

template <void (*Redraw)(Figure&, const fw::FormValues&), Until until, bool change = true, bool hide_covered = true>
void redraw(benchmark::State& state) {
    Window& w = window();
    w.canvas->set_hide_covered(hide_covered);
    fw::FormValues values[2] = {views::naca2412_values(state.range(0)), views::naca2412_values(state.range(0))};
    if (change) values[1].chord = 0.101;
    std::size_t turn = 0;
    for (auto _ : state) {
        Redraw(w.figure, values[turn++ % 2]);
        w.canvas->draw();
        if (until != Until::items) w.interp.update_idletasks();
        if (until == Until::synced) fw::tk::sync_display(w.interp);
    }
    state.counters["items"] = static_cast<double>(w.canvas->widget().find_withtag("all").size());
    state.counters["hidden"] = static_cast<double>(w.canvas->widget().find_withtag("all").size() -
                                                   w.canvas->widget().find_overlapping(-1e6, -1e6, 1e6, 1e6).size());
}

template <void (*Redraw)(Figure&, const fw::FormValues&)>
void scene(benchmark::State& state) {
    Figure figure;
    Redraw(figure, views::naca2412_values(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(figure.build_scene());
}

void wing_view_covered(benchmark::State& state) {
    Figure figure;
    figure.set_size(700, 355);
    views::redraw_wing(figure, views::naca2412_values(state.range(0)));
    const fw::plot::Scene scene = figure.build_scene();
    for (auto _ : state) benchmark::DoNotOptimize(fw::plot::covered_items(scene, 700, 355));
    const std::vector<bool> hidden = fw::plot::covered_items(scene, 700, 355);
    state.counters["hidden"] = static_cast<double>(std::count(hidden.begin(), hidden.end(), true));
}

void section_view_items(benchmark::State& s) {
    redraw<views::redraw_section, Until::items>(s);
}
void section_view_painted(benchmark::State& s) {
    redraw<views::redraw_section, Until::painted>(s);
}
void section_view_synced(benchmark::State& s) {
    redraw<views::redraw_section, Until::synced>(s);
}
void wing_view_items(benchmark::State& s) {
    redraw<views::redraw_wing, Until::items>(s);
}
void wing_view_painted(benchmark::State& s) {
    redraw<views::redraw_wing, Until::painted>(s);
}
void wing_view_painted_every_item(benchmark::State& s) {
    redraw<views::redraw_wing, Until::painted, true, false>(s);
}
void wing_view_synced_every_item(benchmark::State& s) {
    redraw<views::redraw_wing, Until::synced, true, false>(s);
}
void wing_view_synced(benchmark::State& s) {
    redraw<views::redraw_wing, Until::synced>(s);
}
void wing_view_same_synced(benchmark::State& s) {
    redraw<views::redraw_wing, Until::synced, false>(s);
}
void section_view_scene(benchmark::State& s) {
    scene<views::redraw_section>(s);
}
void wing_view_scene(benchmark::State& s) {
    scene<views::redraw_wing>(s);
}

}  // namespace

BENCHMARK(section_view_scene)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(section_view_items)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(section_view_painted)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(section_view_synced)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_scene)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_covered)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_items)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_painted)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_painted_every_item)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_synced_every_item)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_synced)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_view_same_synced)->Arg(100)->Unit(benchmark::kMillisecond);
