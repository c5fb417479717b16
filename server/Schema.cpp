/*
 * Brings a database up to the schema this server expects by running the migration entries it has
 * not had yet. The stored version is the number of entries applied, so it doubles as the index of
 * the next one to run. Migrate does everything in one write transaction: lock, read the version,
 * run the statements, store the new version.
 */
#include "server/Schema.h"

#include "server/StorageError.h"

#include <string>
#include <vector>

namespace qt::server {
namespace {

// One entry per version; a released entry is never edited, a change is a new entry. "{serial}" stands for
// the storage's self-numbering key column.
const std::vector<std::vector<std::string>>& Migrations() {
    static const std::vector<std::vector<std::string>> migrations = {
        {
            "CREATE TABLE players ("
            " id {serial},"
            " name TEXT NOT NULL UNIQUE,"
            " device_hash TEXT NOT NULL,"
            " created_at BIGINT NOT NULL,"
            " has_progress INTEGER NOT NULL DEFAULT 0,"
            " highest_level INTEGER NOT NULL DEFAULT 0,"
            " food INTEGER NOT NULL DEFAULT 0,"
            " reverse_food INTEGER NOT NULL DEFAULT 0,"
            " shield INTEGER NOT NULL DEFAULT 0,"
            " died INTEGER NOT NULL DEFAULT 0,"
            " scoins_earn INTEGER NOT NULL DEFAULT 0,"
            " scoins_used INTEGER NOT NULL DEFAULT 0,"
            " energies INTEGER NOT NULL DEFAULT 10,"
            " total_score BIGINT NOT NULL DEFAULT 0,"
            " total_stars BIGINT NOT NULL DEFAULT 0)",
            // The two overall rankings page through these, ties in sign-up order.
            "CREATE INDEX players_by_score ON players (total_score DESC, id)",
            "CREATE INDEX players_by_stars ON players (total_stars DESC, id)",
            "CREATE TABLE levels ("
            " player_id BIGINT NOT NULL REFERENCES players (id) ON DELETE CASCADE,"
            " level_id INTEGER NOT NULL,"
            " score INTEGER NOT NULL,"
            " star INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, level_id))",
            "CREATE INDEX levels_by_score ON levels (level_id, score DESC, player_id)",
            "CREATE TABLE sessions ("
            " token_hash TEXT PRIMARY KEY,"
            " player_id BIGINT NOT NULL REFERENCES players (id) ON DELETE CASCADE,"
            " expires_at BIGINT NOT NULL)",
            "CREATE INDEX sessions_by_player ON sessions (player_id)",
            "CREATE INDEX sessions_by_expiry ON sessions (expires_at)",
            "CREATE TABLE friends ("
            " player_id BIGINT NOT NULL REFERENCES players (id) ON DELETE CASCADE,"
            " friend_id BIGINT NOT NULL REFERENCES players (id) ON DELETE CASCADE,"
            " PRIMARY KEY (player_id, friend_id))",
        },
    };
    return migrations;
}

// Replaces every marker in the statement. The search resumes where the replacement begins, so the
// serial text must not contain the marker itself, or the loop would not end.
std::string WithSerial(std::string sql, std::string_view serial) {
    const std::string marker = "{serial}";
    for (auto at = sql.find(marker); at != std::string::npos; at = sql.find(marker, at)) {
        sql.replace(at, marker.size(), serial);
    }
    return sql;
}

} // namespace

// The version follows from the list's length, so appending an entry is enough to raise it.
int Schema::LatestVersion() { return static_cast<int>(Migrations().size()); }

// Returns the version found before migrating, which is 0 for a new database.
int Schema::Migrate(Storage& storage) {
    int startVersion = 0;
    storage.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        // Comes before the version is read: a version read ahead of the lock could be out of date
        // by the time the statements run.
        storage.LockSchema(db);
        db.Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        std::vector<SqlRow> rows = db.Query("SELECT version FROM schema_version");
        if (rows.empty()) {
            // The table holds a single row, which the UPDATE without a WHERE below relies on.
            db.Query("INSERT INTO schema_version (version) VALUES (0)");
        } else {
            startVersion = static_cast<int>(rows.front().Int(0));
        }
        // A database ahead of this server is refused before any table is changed, since its later
        // entries are unknown here.
        if (startVersion > LatestVersion()) {
            throw StorageError("the database has schema version " + std::to_string(startVersion) +
                               ", newer than this server's " + std::to_string(LatestVersion()));
        }
        // With one entry in the list, version 0 runs entry 0 and version 1 runs nothing.
        for (int version = startVersion; version < LatestVersion(); ++version) {
            for (const std::string& statement : Migrations()[version]) {
                db.Query(WithSerial(statement, storage.SerialKey()));
            }
        }
        // Shares the transaction with the statements above, so the version and the tables are
        // committed together.
        db.Query("UPDATE schema_version SET version = $1", {std::int64_t{LatestVersion()}});
    });
    return startVersion;
}

} // namespace qt::server
