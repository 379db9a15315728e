// Export of NACA 6409 (cambered, so the STL caps need a triangulation) at growing point counts,
// and the cap triangulation alone for sections with a rounded nose full of corners.
#include "core/exporters.hpp"
#include "core/stl_cap.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

namespace {

// Callers build the outline before their timed loop, so generating it stays out of the measured
// time.
fw::ProfileXy section(long long n_side, bool bent = false, const char* code = "6409") {
    fw::FormValues values;
    values.code = code;
    values.chord = 0.1;
    values.n_side = n_side;
    if (bent) {
        // Bent over more than half a circle: the cap is monotone in no direction.
        values.mode = fw::SectionMode::curved;
        // With the developed chord kept, the arc is 0.1 long and turns through 0.1 / 0.03 = 3.33
        // radians, about 191 degrees. A radius above 0.1 / pi, about 0.0318, would leave less than
        // half a circle and lose the case this branch sets up.
        values.radius = 0.03;
        values.curvature_dir = fw::CurvatureDirection::concave;
        values.keep_developed_chord = true;
    }
    return fw::generate_airfoil_xy(values);
}

std::filesystem::path scratch(const char* name) {
    // The process id keeps runs going on at the same time off each other's files; the suffix
    // separates the benchmarks within one run.
    return std::filesystem::temp_directory_path() / ("fw_exporters_bench_" + std::to_string(::getpid()) + name);
}

void BM_PtsText(benchmark::State& state) {
    const fw::ProfileXy p = section(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(fw::write_pts_text(p.x, p.y, 6));
}
BENCHMARK(BM_PtsText)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfSpline(benchmark::State& state) {
    const fw::ProfileXy p = section(state.range(0));
    const auto path = scratch(".dxf");
    // Every iteration writes to the same path, so file output is part of the time and one removal
    // after the loop is enough.
    for (auto _ : state) fw::write_dxf_cli(path, p.x, p.y);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfSpline)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StlAscii(benchmark::State& state) {
    const fw::ProfileXy p = section(state.range(0));
    const auto path = scratch(".stl");
    for (auto _ : state) fw::write_stl_ascii(path, p.x, p.y, 0.2, "NACA6409");
    std::filesystem::remove(path);
}
BENCHMARK(BM_StlAscii)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StlAsciiBent(benchmark::State& state) {
    const fw::ProfileXy p = section(state.range(0), true);
    const auto path = scratch("_bent.stl");
    for (auto _ : state) fw::write_stl_ascii(path, p.x, p.y, 0.2, "NACA6409");
    std::filesystem::remove(path);
}
BENCHMARK(BM_StlAsciiBent)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StlCap(benchmark::State& state) {
    const fw::ProfileXy p = section(state.range(0), false, "2412");
    // The outline's last point is left out: five points give corners 0 to 3. The outline must not
    // be empty, as the unsigned subtraction would wrap.
    std::vector<std::array<double, 2>> corners(p.x.size() - 1);
    for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = {p.x[i], p.y[i]};
    for (auto _ : state) benchmark::DoNotOptimize(fw::triangulate_cap(corners));
}
BENCHMARK(BM_StlCap)->Arg(100)->Arg(400)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
