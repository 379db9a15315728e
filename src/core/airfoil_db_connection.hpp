// One read-only SQLite connection for the length of one reader operation.
#pragma once

#include "core/airfoil_db_sqlite.hpp"

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

using DbRow = std::vector<DbValue>;

class DbConnection;

// One statement of a connection with its parameters bound, read a row at a time, so that rows can
// be filled straight from the engine. It must not outlive its connection.
class DbStatement {
public:
    ~DbStatement();
    DbStatement(DbStatement&& other) noexcept;
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;
    DbStatement& operator=(DbStatement&&) = delete;

    // Steps to the next row; false when there is none. Failures raise as DbConnection::query does.
    bool next();
    int column_count() const;
    // A column of the current row.
    DbValue column(int index) const;

private:
    friend class DbConnection;
    DbStatement(DbConnection& con, sqlite3_stmt* stmt) : con_(&con), stmt_(stmt) {}

    DbConnection* con_;
    sqlite3_stmt* stmt_;
};

// How a connection opens its file.
enum class DbAccess {
    read_only,  // shared with other programs: locks are honoured, a writer's changes are seen
    immutable,  // a private file nobody changes: no locks, nothing created beside it
};

class DbConnection {
public:
    // Resolves the path (absolute, links resolved, against the current working folder), raises
    // AirfoilDbError "Database not found: PATH" when nothing is there and another AirfoilDbError
    // for a FIFO, device or socket (which could block the open), opens it read-only and reads its
    // schema, raising as query does. A WAL file in a folder where its -wal and -shm files cannot be
    // made is opened immutable.
    explicit DbConnection(const std::filesystem::path& db_path, DbTimeLimits limits = {},
                          DbAccess access = DbAccess::read_only);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Runs one statement with positional parameters (NULL, integer, real or text) and fetches every
    // row, or only the first when max_rows is 1. Engine failures raise DbEngineError; a statement
    // that runs over its time limit or waits too long for a lock raises AirfoilDbError.
    std::vector<DbRow> query(std::string_view sql, const std::vector<DbValue>& params = {},
                             std::size_t max_rows = SIZE_MAX);
    // The same statement, prepared and bound, for reading its rows one by one. Its time limit counts
    // from here.
    DbStatement prepare(std::string_view sql, const std::vector<DbValue>& params = {});

    // Whether a table (not a view) of exactly this name exists.
    bool table_exists(std::string_view table_name);
    // Column names of a table; empty when there is no such table. Only fixed table names come here.
    std::set<std::string> table_columns(std::string_view table_name);

private:
    friend class DbStatement;
    void open(DbAccess access);
    // Whether the schema could be read; the engine keeps the reason when not.
    bool schema_readable();
    void close() noexcept;
    // Raises the engine's failure to read the schema and closes the connection.
    [[noreturn]] void fail_opening();
    static int on_progress(void* self);
    [[noreturn]] void throw_engine_error() const;

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    DbTimeLimits limits_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace fw
