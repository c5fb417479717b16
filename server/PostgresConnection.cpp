/*
 * Runs SQL over one libpq connection and turns the answers into SqlRow values. Query has Prepare
 * look up or create a server-side statement for the text, sends the parameters as strings and
 * copies the result out before libpq's memory is released. Failures to connect, prepare or execute
 * surface as StorageError.
 */
#include "server/PostgresConnection.h"

#include "server/StorageError.h"

#include <libpq-fe.h>

#include <memory>

namespace qt::server {
namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// COMMAND_OK is for statements that return no rows, TUPLES_OK for those that can, even with zero
// rows. A null result counts as a fatal error in libpq and so fails here.
bool Succeeded(const PGresult* result) {
    ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& connectionString)
    : connection_(PQconnectdb(connectionString.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        // libpq's message names host and port but never the password.
        std::string message = connection_ ? PQerrorMessage(connection_) : "out of memory";
        // The destructor does not run when a constructor throws, so the connection is released
        // here, after its message has been copied.
        PQfinish(connection_);
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    // Keeps notices, such as the one for a CREATE TABLE IF NOT EXISTS that finds its table, off
    // stderr.
    Result quiet(PQexec(connection_, "SET client_min_messages = warning"));
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

bool PostgresConnection::IsBroken() const { return PQstatus(connection_) != CONNECTION_OK; }

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    const std::string& name = Prepare(sql, static_cast<int>(params.size()));
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& param : params) {
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            texts.push_back(std::to_string(*number));
        } else {
            texts.push_back(std::get<std::string>(param));
        }
    }
    // The pointers are taken only once texts is complete, as they point into its strings, which
    // must outlive the call below.
    std::vector<const char*> values;
    for (const std::string& text : texts) {
        values.push_back(text.c_str());
    }
    Result result(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                 nullptr, nullptr, 0));
    if (!Succeeded(result.get())) {
        throw StorageError("PostgreSQL: " + std::string(PQresultErrorMessage(result.get())) +
                           " (in: " + std::string(sql) + ")");
    }
    std::vector<SqlRow> rows;
    int rowCount = PQntuples(result.get());
    int columnCount = PQnfields(result.get());
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        std::vector<std::optional<std::string>> columns;
        columns.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            // PQgetvalue returns an empty string for NULL as well, so only this check keeps the
            // two apart.
            if (PQgetisnull(result.get(), r, c)) {
                columns.emplace_back();
            } else {
                columns.emplace_back(std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c)));
            }
        }
        rows.emplace_back(std::move(columns));
    }
    return rows;
}

// The SQL text is the cache key, so values belong in parameters: each different text stays
// prepared for the life of the connection.
const std::string& PostgresConnection::Prepare(std::string_view sql, int paramCount) {
    auto found = statementNames_.find(std::string(sql));
    if (found != statementNames_.end()) {
        return found->second;
    }
    std::string name = "qt" + std::to_string(statementNames_.size());
    Result result(PQprepare(connection_, name.c_str(), std::string(sql).c_str(), paramCount, nullptr));
    if (!Succeeded(result.get())) {
        throw StorageError("PostgreSQL: " + std::string(PQresultErrorMessage(result.get())) +
                           " (in: " + std::string(sql) + ")");
    }
    // Remembered only after the server accepted it. The returned reference stays valid as the map
    // grows, since rehashing does not move its elements.
    return statementNames_.emplace(std::string(sql), std::move(name)).first->second;
}

} // namespace qt::server
