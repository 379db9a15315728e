// The reader's rated query and usage lookup on a connection the caller holds, shared by AirfoilDb
// and a RatedQuerySession that keeps its connection open.
#pragma once

#include "core/airfoil_db_connection.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The latest rating row of every rated profile (the highest id per profile).
inline constexpr std::string_view kLatestRatingsSelect =
    "SELECT r.* FROM airfoil_ratings r JOIN (SELECT airfoil_name, MAX(id) AS max_id FROM airfoil_ratings GROUP BY "
    "airfoil_name) x ON x.max_id = r.id";

// Schema facts of one database file that shape the rated query.
struct RatedSchema {
    bool has_versatility = false;
    bool has_usage_summary = false;
    std::set<std::string> usage_summary_cols;
};

// The schema facts of con's database as they stand.
RatedSchema read_rated_schema(DbConnection& con);

// list_profiles_with_ratings on con, whose schema facts are given. With latest_ratings_kept the
// connection holds the rows of kLatestRatingsSelect in its temporary table latest_ratings;
// otherwise the statement works them out.
std::vector<RatedProfileRow> run_rated_query(DbConnection& con, const RatedProfileQuery& q, const RatedSchema& schema,
                                             bool latest_ratings_kept);

// list_profile_usage on con.
std::vector<UsageRow> run_profile_usage_query(DbConnection& con, const std::string& profile_name, std::int64_t limit);

}  // namespace fw
