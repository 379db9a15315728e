// The library browser's rated query and the outline lookup on the synthetic benchmark database
// (bench/support/bench_db.hpp).
#include "core/airfoil_db_sqlite.hpp"
#include "support/bench_db.hpp"

#include <benchmark/benchmark.h>

namespace {

void run_rated(benchmark::State& state, const std::filesystem::path& file, const fw::RatedProfileQuery& query) {
    const fw::AirfoilDb db(file);
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto result = db.list_profiles_with_ratings(query);
        rows = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_RatedNoFilter(benchmark::State& state) {
    run_rated(state, fw::bench::bench_db_with_summary(), {.limit = 3000});
}
BENCHMARK(BM_RatedNoFilter)->Unit(benchmark::kMillisecond);

void BM_RatedTextSearch(benchmark::State& state) {
    run_rated(state, fw::bench::bench_db_with_summary(), {.search = "section 4", .limit = 3000});
}
BENCHMARK(BM_RatedTextSearch)->Unit(benchmark::kMillisecond);

// Two active presets (autostable and hydro) with their usage texts and slider minimums.
void BM_RatedTwoPresetsWithMinimums(benchmark::State& state) {
    run_rated(state, fw::bench::bench_db_with_summary(),
              {.usage_filters = {"wing"},
               .profile_type_filters = {"autostable", "hydro"},
               .autostable_min_score = 30.0,
               .hydro_min_score = 25.0,
               .limit = 3000});
}
BENCHMARK(BM_RatedTwoPresetsWithMinimums)->Unit(benchmark::kMillisecond);

// Without the summary table the usage digest is computed from the applications.
void BM_RatedNoFilterWithoutSummary(benchmark::State& state) {
    run_rated(state, fw::bench::bench_db_without_summary(), {.limit = 3000});
}
BENCHMARK(BM_RatedNoFilterWithoutSummary)->Unit(benchmark::kMillisecond);

void BM_GeometryJson(benchmark::State& state) {
    const fw::AirfoilDb db(fw::bench::bench_db_with_summary());
    int i = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.get_profile_geometry(fw::bench::profile_name(i)).x.data());
        i = i % (fw::bench::kProfiles - 1) + 1;
        if (i % 4 == 0) ++i;  // JSON outlines only
    }
}
BENCHMARK(BM_GeometryJson)->Unit(benchmark::kMicrosecond);

void BM_GeometryRawDat(benchmark::State& state) {
    const fw::AirfoilDb db(fw::bench::bench_db_with_summary());
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.get_profile_geometry(fw::bench::profile_name(i)).x.data());
        i = (i + 4) % fw::bench::kProfiles;
    }
}
BENCHMARK(BM_GeometryRawDat)->Unit(benchmark::kMicrosecond);

}  // namespace
