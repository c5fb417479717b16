/*
 * Runs SQL on one SQLite handle and copies the results out as text rows. Query fetches the
 * statement from a map keyed by its SQL, preparing it on first use, then binds, steps and resets
 * it for the next call. The statements belong to the connection and live until its destructor.
 */
#include "server/SqliteConnection.h"

#include "server/StorageError.h"

#include <sqlite3.h>

namespace qt::server {

SqliteConnection::SqliteConnection(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // once; Storage lends it to one transaction at a time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle to close, and the destructor does not run when
        // the constructor throws. The message is copied first because it belongs to the handle.
        sqlite3_close(db_);
        throw StorageError("cannot open SQLite file " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    // The synchronous and foreign_keys settings belong to the connection, not the file, so each
    // new connection must set them again.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
        if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string message = sqlite3_errmsg(db_);
            sqlite3_close(db_);
            throw StorageError("cannot set up SQLite file " + path + ": " + message);
        }
    }
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses a handle that still has prepared statements, so they are finalized
    // first.
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = Prepare(sql);
    Bind(statement, params);
    std::vector<SqlRow> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        int count = sqlite3_column_count(statement);
        std::vector<std::optional<std::string>> columns;
        columns.reserve(count);
        for (int i = 0; i < count; ++i) {
            if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
                columns.emplace_back();
            } else {
                // The text call comes before the byte count, since it may convert the value and so
                // change its length. The copy is needed because the pointer does not survive the
                // next step.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                columns.emplace_back(std::string(text, sqlite3_column_bytes(statement, i)));
            }
        }
        rows.emplace_back(std::move(columns));
    }
    // Done before the status is checked, so that a failed statement is also ready for its next
    // use.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (status != SQLITE_DONE) {
        Fail(sql);
    }
    return rows;
}

sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql) {
    // The key is the exact text: a difference in spacing alone makes a second entry.
    auto found = statements_.find(std::string(sql));
    if (found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
    statements_.emplace(std::string(sql), statement);
    return statement;
}

// The count is compared first because SQLite would read an unbound parameter as NULL. A parameter
// used twice in the text counts once and needs one value.
void SqliteConnection::Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
    // $1, $2, ... are named parameters to SQLite; look each up so their order in the text does not matter.
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size())) {
        throw StorageError("statement expects " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                           " parameters, got " + std::to_string(params.size()));
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string name = "$" + std::to_string(i + 1);
        int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0) {
            throw StorageError("statement has no parameter " + name);
        }
        int status = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            status = sqlite3_bind_int64(statement, index, *number);
        } else {
            const std::string& text = std::get<std::string>(params[i]);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
            status = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
        }
        if (status != SQLITE_OK) {
            // Names the parameter but not its value, which would otherwise end up in the error
            // message.
            Fail("bind " + name);
        }
    }
}

void SqliteConnection::Fail(std::string_view what) {
    throw StorageError("SQLite: " + std::string(sqlite3_errmsg(db_)) + " (in: " + std::string(what) + ")");
}

} // namespace qt::server
