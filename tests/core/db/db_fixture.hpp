// Real SQLite files for the reader's tests, built from the SQL text fixtures.
#pragma once

#include "core/airfoil_db_sqlite.hpp"
#include "core/number_text.hpp"
#include "support/test_support.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace fw {

// Readable stored values in failure messages.
inline void PrintTo(const DbValue& v, std::ostream* os) {
    if (v.is_null())
        *os << "NULL";
    else if (v.is_integer())
        *os << "integer " << std::to_string(v.integer());
    else if (v.is_real())
        *os << "real " << repr(v.real());
    else
        *os << "text '" << v.text() << "'";
}

}  // namespace fw

namespace fw::testing {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs SQL text on a writable connection (creating the file).
inline void exec_sql(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* con = nullptr;
    if (sqlite3_open(db.c_str(), &con) != SQLITE_OK) {
        sqlite3_close(con);
        throw std::runtime_error("cannot open " + db.string());
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(con, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(con);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(FW_FIXTURE_DIR) / name;
}

// A database made of the given fixture files, then the extra SQL.
inline std::filesystem::path make_db(const std::filesystem::path& file, std::initializer_list<const char*> fixtures,
                                     const std::string& extra_sql = "") {
    std::string sql;
    for (const char* name : fixtures) sql += read_file(fixture(name)) + "\n";
    exec_sql(file, sql + extra_sql);
    return file;
}

// Every table, every optional column.
inline std::filesystem::path make_full_db(const std::filesystem::path& file, const std::string& extra_sql = "") {
    return make_db(file, {"airfoil_db_core.sql", "airfoil_db_optional.sql"}, extra_sql);
}

// Only the required tables.
inline std::filesystem::path make_core_db(const std::filesystem::path& file, const std::string& extra_sql = "") {
    return make_db(file, {"airfoil_db_core.sql"}, extra_sql);
}

}  // namespace fw::testing
