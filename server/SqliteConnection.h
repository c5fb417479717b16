#pragma once
// A connection to the SQLite file, with its prepared statements kept for reuse.

#include "server/SqlConnection.h"

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace qt::server {

/// One SQLite connection in WAL mode; other connections to the same file wait up to a few seconds
/// for a lock instead of failing at once.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) override;

private:
    sqlite3_stmt* Prepare(std::string_view sql);
    void Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params);
    [[noreturn]] void Fail(std::string_view what);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace qt::server
