// The rated query for a window that asks it again and again: one connection stays open between the
// calls, so the engine's page cache stays warm, and the latest rating of each profile is worked out
// once per database file instead of at every call.
#pragma once

#include "core/airfoil_db_sqlite.hpp"

#include <filesystem>
#include <memory>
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

private:
    struct Kept;
    std::filesystem::path db_path_;
    DbTimeLimits limits_;
    std::unique_ptr<Kept> kept_;
};

}  // namespace fw
