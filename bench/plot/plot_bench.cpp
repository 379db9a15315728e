// Redraw time of the main window's two plot pictures on a real Tk canvas (run under a display):
// the view's drawing calls, the scene and the canvas items; the "Painted" variants also let Tk
// paint the canvas into the X window.
#include <benchmark/benchmark.h>

#include <memory>

#include "plot/figure_canvas.hpp"
#include "tk/tk.hpp"
#include "wing_scenes.hpp"

namespace {

using fw::plot::Figure;
using fw::plot::FigureCanvas;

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

template <void (*Draw)(Figure&, long long), bool Paint>
void redraw(benchmark::State& state) {
    Window& w = window();
    const long long n_side = state.range(0);
    for (auto _ : state) {
        Draw(w.figure, n_side);
        w.canvas->draw();
        if (Paint) w.interp.update_idletasks();
    }
    state.counters["items"] = static_cast<double>(w.canvas->widget().find_withtag("all").size());
}

void section_2d(benchmark::State& s) {
    redraw<fw::plot::testing::draw_section_2d, false>(s);
}
void section_2d_painted(benchmark::State& s) {
    redraw<fw::plot::testing::draw_section_2d, true>(s);
}
void wing_3d(benchmark::State& s) {
    redraw<fw::plot::testing::draw_wing_3d, false>(s);
}
void wing_3d_painted(benchmark::State& s) {
    redraw<fw::plot::testing::draw_wing_3d, true>(s);
}

void scene_only_3d(benchmark::State& state) {
    Figure figure;
    fw::plot::testing::draw_wing_3d(figure, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(figure.build_scene());
}

}  // namespace

BENCHMARK(section_2d)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(section_2d_painted)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_3d)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(wing_3d_painted)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(scene_only_3d)->Arg(100)->Unit(benchmark::kMillisecond);
