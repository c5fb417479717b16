/*
 * Builds the storage a test asked for, migrates its schema, and on destruction deletes the SQLite
 * folder if there is one.
 */
#include "tests/server/TestStorage.h"

#include "server/PostgresStorage.h"
#include "server/Schema.h"
#include "server/SqliteStorage.h"
#include "tests/server/PostgresCluster.h"

#include <cstdlib>
#include <filesystem>

namespace qt::server::testing {

// Any name other than "PostgreSQL" gets SQLite.
TestStorage::TestStorage(const std::string& backend, std::size_t connections) {
    if (backend == "PostgreSQL") {
        PostgresCluster& cluster = PostgresCluster::Shared();
        if (!cluster.IsRunning()) {
            reason_ = "PostgreSQL could not start: " + cluster.Reason();
            // Leaves storage_ null, so neither the migration below nor the destructor has a
            // database to work on.
            return;
        }
        connectionString_ = cluster.CreateDatabase();
        storage_ = std::make_unique<PostgresStorage>(connectionString_, connections);
    } else {
        char pattern[] = "/tmp/qt-sqlite-XXXXXX";
        // mkdtemp replaces the X's in pattern itself, hence the writable array.
        sqliteFolder_ = mkdtemp(pattern) ? pattern : "";
        storage_ = std::make_unique<SqliteStorage>(sqliteFolder_ + "/game.db", connections);
    }
    Schema::Migrate(*storage_);
}

TestStorage::~TestStorage() {
    // The storage goes first, so the database is closed before its folder is deleted.
    storage_.reset();
    if (!sqliteFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(sqliteFolder_, ignored);
    }
}

} // namespace qt::server::testing
