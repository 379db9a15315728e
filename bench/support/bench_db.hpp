// The synthetic airfoil database of the benchmarks: 2000 profiles ("BENCH 1000" ...) with outlines,
// two ratings, three applications and 300 stored polar rows each (Reynolds numbers 50000 to 250000,
// angles -10 to 19.5 degrees), optionally with the usage summary table.
#pragma once

#include <filesystem>
#include <string>

namespace fw::bench {

inline constexpr int kProfiles = 2000;
inline constexpr int kPolarRowsPerProfile = 300;
inline constexpr int kOutlinePoints = 161;

// The name of profile i, 0 <= i < kProfiles.
std::string profile_name(int i);

// Writes the database into a new file.
void build_bench_db(const std::filesystem::path& file, bool with_summary);

// The database with and without the usage summary, each built on first use and removed at exit.
const std::filesystem::path& bench_db_with_summary();
const std::filesystem::path& bench_db_without_summary();

}  // namespace fw::bench
