// Export of NACA 6409 (cambered, so the STL caps need a triangulation) at growing point counts.
#include "core/exporters.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

namespace {

fw::ProfileXy section(long long n_side, bool bent = false) {
    fw::FormValues values;
    values.code = "6409";
    values.chord = 0.1;
    values.n_side = n_side;
    if (bent) {
        // Bent over more than half a circle: the cap is monotone in no direction.
        values.mode = fw::SectionMode::curved;
        values.radius = 0.03;
        values.curvature_dir = fw::CurvatureDirection::concave;
        values.keep_developed_chord = true;
    }
    return fw::generate_airfoil_xy(values);
}

std::filesystem::path scratch(const char* name) {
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

}  // namespace
