#include "core/airfoil_db_session.hpp"

#include "core/airfoil_db_connection.hpp"
#include "core/airfoil_db_rated.hpp"

#include <sys/stat.h>

#include <optional>
#include <string>

namespace fw {
namespace {

// Engine page cache of the kept connection, in KiB: enough for the listed part of a large library.
constexpr int kKeptCacheKib = 32768;

// What tells one file apart from its replacement or its changed self.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> stamp_of(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

std::int64_t data_version(DbConnection& con) {
    return con.query("PRAGMA data_version", {}, 1).at(0).at(0).integer();
}

}  // namespace

struct RatedQuerySession::Kept {
    DbConnection con;
    FileStamp stamp;
    std::int64_t version = 0;
    RatedSchema schema;  // read once: a change to the file opens the connection again

    Kept(const std::filesystem::path& path, DbTimeLimits limits, FileStamp file) : con(path, limits), stamp(file) {
        con.query("PRAGMA cache_size = -" + std::to_string(kKeptCacheKib));
        con.query("PRAGMA temp_store = MEMORY");  // no scratch file beside the session's own table
        con.query("CREATE TEMP TABLE latest_ratings AS " + std::string(kLatestRatingsSelect));
        con.query("CREATE INDEX temp.latest_ratings_by_name ON latest_ratings (airfoil_name)");
        version = data_version(con);
        schema = read_rated_schema(con);
    }
};

RatedQuerySession::RatedQuerySession(const AirfoilDb& db) : db_path_(db.db_path()), limits_(db.limits()) {}

RatedQuerySession::~RatedQuerySession() = default;

RatedQuerySession::Kept& RatedQuerySession::kept() {
    const auto stamp = stamp_of(db_path_);
    if (kept_ && (!stamp || kept_->stamp != *stamp || data_version(kept_->con) != kept_->version)) kept_.reset();
    // Without a file the connection raises the reader's own "Database not found" error.
    if (!kept_) kept_ = std::make_unique<Kept>(db_path_, limits_, stamp.value_or(FileStamp{}));
    return *kept_;
}

template <typename Read>
auto RatedQuerySession::read(Read&& run) {
    try {
        return run(kept());
    } catch (...) {
        kept_.reset();
        throw;
    }
}

std::vector<RatedProfileRow> RatedQuerySession::list_profiles_with_ratings(const RatedProfileQuery& query) {
    return read([&](Kept& kept) { return run_rated_query(kept.con, query, kept.schema, true); });
}

std::vector<UsageRow> RatedQuerySession::list_profile_usage(const std::string& profile_name, std::int64_t limit) {
    return read([&](Kept& kept) { return run_profile_usage_query(kept.con, profile_name, limit); });
}

}  // namespace fw
