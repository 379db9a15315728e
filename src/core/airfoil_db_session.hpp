// The rated query and the usage lookup for a window that asks them again and again: one connection
// stays open between the calls, so the engine's page cache stays warm and no call pays for opening
// the file, and the latest rating of each profile is worked out once per database file instead of
// at every call.
#pragma once

#include "core/airfoil_db_sqlite.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class RatedQuerySession {
public:
    // Uses the reader's path and time limits; opens nothing yet.
    explicit RatedQuerySession(const AirfoilDb& db);
    ~RatedQuerySession();
    RatedQuerySession(const RatedQuerySession&) = delete;
    RatedQuerySession& operator=(const RatedQuerySession&) = delete;

    // The rows of AirfoilDb::list_profiles_with_ratings, with its errors. The kept connection is
    // opened again when the file is replaced, changed by another connection, or after a failure.
    std::vector<RatedProfileRow> list_profiles_with_ratings(const RatedProfileQuery& query = {});
    // The rows of AirfoilDb::list_profile_usage, with its errors, on the same connection.
    std::vector<UsageRow> list_profile_usage(const std::string& profile_name, std::int64_t limit = 30);

private:
    struct Kept;
    // The kept connection, opened (again) when needed.
    Kept& kept();
    // Runs a read on the kept connection and what was read with it; a failure drops it, so the
    // next call starts afresh.
    template <typename Read>
    auto read(Read&& run);

    std::filesystem::path db_path_;
    DbTimeLimits limits_;
    std::unique_ptr<Kept> kept_;
};

}  // namespace fw
