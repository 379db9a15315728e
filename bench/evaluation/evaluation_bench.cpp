// The aerodynamic estimate of a library profile on the synthetic benchmark database
// (bench/support/bench_db.hpp): with its polars cached, and the first one that reads them.
#include "core/evaluation.hpp"
#include "support/bench_db.hpp"

#include <benchmark/benchmark.h>

namespace {

// Air at 50 km/h over a 0.1 m chord: Reynolds number about 92000, inside the stored grid.
fw::FlightInputs air_inputs() {
    fw::FlightInputTexts texts;
    texts.fluid = "air";
    return fw::read_flight_inputs(texts);
}

fw::FormValues library_section(int profile) {
    fw::FormValues values;
    values.source_kind = fw::SectionSource::library;
    values.library_profile_name = fw::bench::profile_name(profile);
    values.code = "2412";
    values.chord = 0.1;
    values.angle_deg = 3.25;
    return values;
}

// One library profile whose polars have been read once already.
struct CachedProfile {
    fw::AirfoilDb db{fw::bench::bench_db_with_summary()};
    fw::AirfoilDbPolarSource source{db};
    fw::LibraryPolarCache cache{source};
    fw::AeroSources sources{.library = cache};
    fw::FormValues values = library_section(7);
    fw::FlightInputs inputs = air_inputs();
    CachedProfile() { fw::compute_aero_results(values, inputs, sources); }
};

void BM_EvaluationCached(benchmark::State& state) {
    const CachedProfile p;
    for (auto _ : state) benchmark::DoNotOptimize(fw::compute_aero_results(p.values, p.inputs, p.sources).cl);
}
BENCHMARK(BM_EvaluationCached)->Unit(benchmark::kMicrosecond);

// The 19 evaluations of the force references.
void BM_ForceReferencesCached(benchmark::State& state) {
    const CachedProfile p;
    for (auto _ : state) benchmark::DoNotOptimize(fw::compute_force_references(p.values, p.inputs, p.sources).lift);
}
BENCHMARK(BM_ForceReferencesCached)->Unit(benchmark::kMicrosecond);

// A profile not seen before: its polar set, Reynolds numbers and rows come from the database file.
void BM_EvaluationFirst(benchmark::State& state) {
    const fw::AirfoilDb db(fw::bench::bench_db_with_summary());
    fw::AirfoilDbPolarSource source(db);
    const fw::FlightInputs inputs = air_inputs();
    int profile = 0;
    for (auto _ : state) {
        fw::LibraryPolarCache cache(source);
        benchmark::DoNotOptimize(fw::compute_aero_results(library_section(profile), inputs, {.library = cache}).cl);
        profile = (profile + 1) % fw::bench::kProfiles;
    }
}
BENCHMARK(BM_EvaluationFirst)->Unit(benchmark::kMillisecond);

}  // namespace
