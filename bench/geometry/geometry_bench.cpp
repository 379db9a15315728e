// Section generation and wing extrusion at the sizes the window and the exports use, and at the limit.
#include "core/geometry.hpp"

#include <benchmark/benchmark.h>

namespace fw {
namespace {

FormValues section_values(SectionMode mode, long long n_side) {
    // Designated initializers must keep the order in which FormValues declares its members, or
    // this stops compiling. Flat runs get the radius and direction too, so the mode alone
    // separates the two generation benchmarks.
    return {.mode = mode,
            .code = "2412",
            .chord = 0.1,
            .n_side = n_side,
            .radius = 0.3,
            .curvature_dir = CurvatureDirection::convex,
            .keep_developed_chord = true,
            .angle_deg = 5.0};
}

void BM_GenerateFlat(benchmark::State& state) {
    const FormValues values = section_values(SectionMode::flat, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(generate_airfoil_xy(values));
    // Items are points per side, not outline points: 50 iterations at 1000 report 50000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GenerateCurved(benchmark::State& state) {
    const FormValues values = section_values(SectionMode::curved, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(generate_airfoil_xy(values));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExtrudedMesh(benchmark::State& state) {
    // Generated once before the loop, so only the extrusion is timed.
    const ProfileXy section = generate_airfoil_xy(section_values(SectionMode::flat, state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(build_extruded_mesh(section.x, section.y, 0.2));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_GenerateFlat)->Arg(100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateCurved)->Arg(100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExtrudedMesh)->Arg(100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fw
