#include "core/airfoil_db_connection.hpp"

#include "core/number_text.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <utility>

namespace fw {
namespace {

// Every 1000 virtual-machine steps the progress handler compares the clock with the deadline.
constexpr int kProgressSteps = 1000;

int bind(sqlite3_stmt* stmt, int index, const DbValue& param) {
    return std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return sqlite3_bind_null(stmt, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return sqlite3_bind_int64(stmt, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(stmt, index, v);
            } else {
                return sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        },
        param.value);
}

DbValue column_value(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return DbValue(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return DbValue(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return DbValue(bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string());
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return DbValue(text ? std::string(text, static_cast<std::size_t>(size)) : std::string());
    }
    }
}

// Absolute with links resolved; a path where nothing exists is still made absolute.
std::filesystem::path resolve(const std::filesystem::path& path) {
    std::error_code ec;
    auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
    if (ec) return std::filesystem::absolute(path).lexically_normal();
    return resolved;
}

// The resolved path as a "file:" URI: every byte but letters, digits and a few marks is
// percent-encoded, so "?", "#" and "%" in folder names stay part of the path.
std::string file_uri(const std::filesystem::path& path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.native()) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?" + std::string(query);
}

std::string seconds_text(std::chrono::milliseconds duration) {
    return format_general(static_cast<double>(duration.count()) / 1000.0, 6);
}

}  // namespace

DbConnection::DbConnection(const std::filesystem::path& db_path, DbTimeLimits limits, DbAccess access)
    : path_(resolve(db_path)), limits_(limits) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        throw AirfoilDbError("Database not found: " + path_.string());
    }
    // Opening a FIFO waits for a writer and a device may never end; a folder fails in the engine.
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        throw AirfoilDbError("Database is not a regular file: " + path_.string());
    }
    open(access);
    if (schema_readable()) return;
    // A WAL file is read through its -wal and -shm files, which a folder the user may not write
    // cannot take; the engine finds that out at the first read. It says so only when the -wal file
    // is missing, so nothing waits to be checkpointed and the main file alone, opened immutable, is
    // the whole database.
    if (access == DbAccess::read_only && sqlite3_extended_errcode(db_) == SQLITE_READONLY_DIRECTORY) {
        close();
        open(DbAccess::immutable);
        if (schema_readable()) return;
    }
    fail_opening();
}

void DbConnection::open(DbAccess access) {
    // A connection is only ever used by the thread that made it, so the engine need not lock it.
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    const int rc =
        access == DbAccess::immutable
            ? sqlite3_open_v2(file_uri(path_, "mode=ro&immutable=1").c_str(), &db_, kFlags | SQLITE_OPEN_URI, nullptr)
            // The plain path, not a "file:" URI: folder names holding "?", "#" or "%" stay intact.
            : sqlite3_open_v2(path_.c_str(), &db_, kFlags, nullptr);
    if (rc != SQLITE_OK) {
        const DbEngineError error(db_ ? sqlite3_errcode(db_) : rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();
        throw error;
    }
    sqlite3_busy_timeout(db_, static_cast<int>(limits_.busy.count()));
    sqlite3_progress_handler(db_, kProgressSteps, &DbConnection::on_progress, this);
}

bool DbConnection::schema_readable() {
    deadline_ = std::chrono::steady_clock::now() + limits_.statement;
    return sqlite3_exec(db_, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void DbConnection::close() noexcept {
    sqlite3_close(db_);
    db_ = nullptr;
}

void DbConnection::fail_opening() {
    try {
        throw_engine_error();
    } catch (...) {
        close();
        throw;
    }
}

DbConnection::~DbConnection() {
    close();
}

int DbConnection::on_progress(void* self) {
    const auto* connection = static_cast<const DbConnection*>(self);
    return std::chrono::steady_clock::now() > connection->deadline_ ? 1 : 0;
}

void DbConnection::throw_engine_error() const {
    switch (sqlite3_errcode(db_)) {
    case SQLITE_INTERRUPT:
        throw AirfoilDbError("Database query took longer than " + seconds_text(limits_.statement) +
                             " seconds: " + path_.string());
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw AirfoilDbError("Database is locked by another program: " + path_.string());
    default:
        throw DbEngineError(sqlite3_errcode(db_), sqlite3_errmsg(db_));
    }
}

DbStatement DbConnection::prepare(std::string_view sql, const std::vector<DbValue>& params) {
    deadline_ = std::chrono::steady_clock::now() + limits_.statement;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        throw_engine_error();
    }
    DbStatement stmt(*this, raw);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (bind(raw, static_cast<int>(i + 1), params[i]) != SQLITE_OK) throw_engine_error();
    }
    return stmt;
}

std::vector<DbRow> DbConnection::query(std::string_view sql, const std::vector<DbValue>& params, std::size_t max_rows) {
    DbStatement stmt = prepare(sql, params);
    std::vector<DbRow> rows;
    const int columns = stmt.column_count();
    while (rows.size() < max_rows && stmt.next()) {
        DbRow row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(stmt.column(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

DbStatement::~DbStatement() {
    sqlite3_finalize(stmt_);
}

DbStatement::DbStatement(DbStatement&& other) noexcept : con_(other.con_), stmt_(std::exchange(other.stmt_, nullptr)) {}

bool DbStatement::next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) con_->throw_engine_error();
    return false;
}

int DbStatement::column_count() const {
    return sqlite3_column_count(stmt_);
}

DbValue DbStatement::column(int index) const {
    return column_value(stmt_, index);
}

bool DbConnection::table_exists(std::string_view table_name) {
    return !query("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? LIMIT 1", {std::string(table_name)}, 1)
                .empty();
}

std::set<std::string> DbConnection::table_columns(std::string_view table_name) {
    std::set<std::string> names;
    // table_info's second field is the column name.
    for (const auto& row : query("PRAGMA table_info(" + std::string(table_name) + ")")) {
        if (row.size() > 1 && row[1].is_text()) names.insert(row[1].text());
    }
    return names;
}

}  // namespace fw
