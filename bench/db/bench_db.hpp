// The synthetic benchmark database: 2000 profiles, each with two ratings, three known uses, 300
// stored polar rows (600000 in all) and, in one of the two files, a usage-summary row. Built once
// per process in a temporary folder and removed at exit.
#pragma once

#include <filesystem>
#include <string>

namespace fw::bench {

inline constexpr int kProfiles = 2000;

// "BENCH 1000" ... "BENCH 2999".
std::string profile_name(int i);

struct BenchDbFiles {
    std::filesystem::path with_summary;
    std::filesystem::path without_summary;
};

const BenchDbFiles& bench_db_files();

}  // namespace fw::bench
