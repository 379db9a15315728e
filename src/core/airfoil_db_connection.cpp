#include "core/airfoil_db_connection.hpp"

#include <sqlite3.h>

#include <memory>
#include <system_error>
#include <type_traits>

namespace fw {
namespace {

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

[[noreturn]] void throw_engine_error(sqlite3* db) {
    throw DbEngineError(sqlite3_errcode(db), sqlite3_errmsg(db));
}

void bind(sqlite3* db, sqlite3_stmt* stmt, int index, const DbValue& param) {
    const int rc = std::visit(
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
    if (rc != SQLITE_OK) throw_engine_error(db);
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

}  // namespace

DbConnection::DbConnection(const std::filesystem::path& db_path) {
    const auto resolved = resolve(db_path);
    std::error_code ec;
    if (!std::filesystem::exists(resolved, ec)) {
        throw AirfoilDbError("Database not found: " + resolved.string());
    }
    // The plain path, not a "file:" URI: folder names holding "?", "#" or "%" stay intact.
    const int rc = sqlite3_open_v2(resolved.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const DbEngineError error(db_ ? sqlite3_errcode(db_) : rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
}

DbConnection::~DbConnection() {
    sqlite3_close(db_);
}

std::vector<DbRow> DbConnection::query(std::string_view sql, const std::vector<DbValue>& params, std::size_t max_rows) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        throw_engine_error(db_);
    }
    const StatementPtr stmt(raw, &sqlite3_finalize);
    for (std::size_t i = 0; i < params.size(); ++i) bind(db_, raw, static_cast<int>(i + 1), params[i]);

    std::vector<DbRow> rows;
    const int columns = sqlite3_column_count(raw);
    while (rows.size() < max_rows) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw_engine_error(db_);
        DbRow row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(column_value(raw, c));
        rows.push_back(std::move(row));
    }
    return rows;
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
