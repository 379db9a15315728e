// The library browser's rated query and the outline lookup on the synthetic benchmark database
// (bench/support/bench_db.hpp).
#include "core/airfoil_db_session.hpp"
#include "core/airfoil_db_sqlite.hpp"
#include "support/bench_db.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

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

// The browser's road: one kept session, its query changing every time (all profiles, then the hydro
// preset's, as a chip click gives).
void BM_SessionRatedAlternating(benchmark::State& state) {
    const fw::AirfoilDb db(fw::bench::bench_db_with_summary());
    fw::RatedQuerySession session(db);
    const std::array<fw::RatedProfileQuery, 2> queries{
        fw::RatedProfileQuery{.limit = 3000},
        fw::RatedProfileQuery{.profile_type_filters = {"hydro"}, .hydro_min_score = 20.0, .limit = 3000}};
    std::size_t rows = 0, turn = 0;
    for (auto _ : state) {
        const auto result = session.list_profiles_with_ratings(queries[turn++ % queries.size()]);
        rows += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(std::max<std::size_t>(turn, 1));
}
BENCHMARK(BM_SessionRatedAlternating)->Unit(benchmark::kMillisecond);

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
