// The program's own cost around one XFOIL run: scratch folder, section and script files, spawn,
// waiting for the child, polar read and clean-up. A stand-in that does none of XFOIL's computing
// takes XFOIL's place; the real run is measured beside it for scale.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/process.hpp"
#include "core/xfoil_run.hpp"
#include "core/xfoil_script.hpp"
#include "core/xfoil_section.hpp"

namespace {

namespace fs = std::filesystem;

fw::XfoilRunInputs naca0012(const fs::path& exe) {
    return {.section = fw::xfoil_naca_section("0012", 100), .reynolds = 250000.0, .alpha_deg = 4.0, .xfoil_path = exe};
}

fs::path real_xfoil() {
    for (const char* path : {"/usr/bin/xfoil", "/usr/games/xfoil"})
        if (fs::exists(path)) return path;
    return {};
}

// Everything but XFOIL's computing: the stand-in ends as soon as it has written its polar.
void BM_RunOverhead(benchmark::State& state) {
    const auto inputs = naca0012(FW_XFOIL_STAND_IN);
    const fw::XfoilRunSettings settings{.preload_library = FW_XFOIL_PRELOAD};
    for (auto _ : state) benchmark::DoNotOptimize(fw::run_xfoil(inputs, settings));
}
BENCHMARK(BM_RunOverhead)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stand-in that computes for 25 ms: the run's time beyond those 25 ms is its overhead, the wait
// for the child's end included (a fixed 60 ms poll would add 30 ms on average).
void BM_RunAfterComputing(benchmark::State& state) {
    const auto inputs = naca0012(FW_XFOIL_SLOW_STAND_IN);
    const fw::XfoilRunSettings settings{.preload_library = FW_XFOIL_PRELOAD};
    for (auto _ : state) benchmark::DoNotOptimize(fw::run_xfoil(inputs, settings));
}
BENCHMARK(BM_RunAfterComputing)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stand-in started directly on files already in place: the part of the overhead that is the
// system's process start.
void BM_StandInAlone(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "fw_xfoil_bench_alone";
    fs::create_directories(folder);
    std::ofstream(folder / "xfoil.inp") << fw::build_xfoil_single_alpha_input(
        {.dat_name = "profile.dat", .polar_name = "polar.txt", .reynolds = 250000.0}, 4.0);
    const fw::SpawnOptions options{.stdin_path = folder / "xfoil.inp", .working_dir = folder};
    for (auto _ : state) benchmark::DoNotOptimize(fw::run_process({FW_XFOIL_STAND_IN}, options));
    fs::remove_all(folder);
}
BENCHMARK(BM_StandInAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// One real run of Debian's xfoil, for scale.
void BM_RealRun(benchmark::State& state) {
    const fs::path xfoil = real_xfoil();
    if (xfoil.empty()) {
        state.SkipWithError("xfoil is not installed");
        return;
    }
    const auto inputs = naca0012(xfoil);
    const fw::XfoilRunSettings settings{.preload_library = FW_XFOIL_PRELOAD};
    for (auto _ : state) benchmark::DoNotOptimize(fw::run_xfoil(inputs, settings));
}
BENCHMARK(BM_RealRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
