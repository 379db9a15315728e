/*
 * Times a whole polar, parameter lookup included, for three airfoil codes. The registered
 * functions differ only in the code they hand to the shared sweep, so a gap between their timings
 * comes from the code alone.
 */
#include "core/aero.hpp"
#include "core/airfoil_library.hpp"

#include <benchmark/benchmark.h>

namespace {

// One polar sweep: look the parameters up once, then evaluate 181 angles from -90 to 90 degrees.
void polar_sweep(benchmark::State& state, const char* code) {
    for (auto _ : state) {
        const auto params = fw::get_airfoil_parameters(code, 500000.0);
        double sum = 0.0;
        for (int i = 0; i <= 180; ++i) {
            const auto r = fw::compute_cl_cd(-90.0 + i, params);
            sum += r.cl + r.cd;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Both ends count, i = 0 at -90 and i = 180 at +90, so 181 must follow the loop's bound.
    state.SetItemsProcessed(state.iterations() * 181);
}

void BM_PolarSweepListedCode(benchmark::State& state) {
    polar_sweep(state, "4415");
}
void BM_PolarSweepDerivedCode(benchmark::State& state) {
    polar_sweep(state, "4413");
}
void BM_PolarSweepFallbackCode(benchmark::State& state) {
    polar_sweep(state, "6409");
}

BENCHMARK(BM_PolarSweepListedCode);
BENCHMARK(BM_PolarSweepDerivedCode);
BENCHMARK(BM_PolarSweepFallbackCode);

}  // namespace
