#pragma once
// The database schema and its migrations. The server brings any database it is given up to the latest
// version when it starts; a database of a newer version than the server knows is refused.

#include "server/Storage.h"

namespace qt::server {

/// Creates and migrates the tables of the game server.
class Schema {
public:
    /// The version this server writes and reads.
    static int LatestVersion();
    /// Applies every migration the database has not had yet, in one transaction; returns the version it
    /// started at. Throws StorageError when the database is newer than this server.
    static int Migrate(Storage& storage);
};

} // namespace qt::server
