#pragma once
// Everything the game server reads and writes, as transactions over a Storage. Each public operation is
// one transaction; the SQL is the subset SQLite and PostgreSQL share, with every outside value bound as a
// parameter. Ranking pages walk an index (players by total, levels by score), never the whole table.

#include "server/Counters.h"
#include "server/FriendInfo.h"
#include "server/LevelEntry.h"
#include "server/PlayerRecord.h"
#include "server/RankedRow.h"
#include "server/Storage.h"
#include "server/Wallet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt::server {

/// The game server's data: players, their sessions, levels, totals and friends.
class GameStore {
public:
    /// Rows per ranking page.
    static constexpr std::int64_t PageSize = 20;

    /// The two overall rankings.
    enum class Board { Scores, Stars };
    /// Outcome of a change to the friend list.
    enum class FriendChange { Done, NoSuchPlayer, Self };
    /// A session that is still valid.
    struct Session {
        std::int64_t playerId = 0;
        std::int64_t expiresAt = 0;
    };

    explicit GameStore(Storage& storage);

    /// The player of this name, created when the name is free; none when the name belongs to another
    /// device. The device is known only by the hash of its id.
    std::optional<std::int64_t> SignIn(const std::string& name, const std::string& deviceHash, std::int64_t now);

    /// Stores a session under the hash of its token. Also forgets the player's sessions that have expired.
    void OpenSession(std::int64_t playerId, const std::string& tokenHash, std::int64_t expiresAt, std::int64_t now);
    /// The session of this token hash, when it exists and expires after now.
    std::optional<Session> FindSession(const std::string& tokenHash, std::int64_t now);
    void CloseSession(const std::string& tokenHash);
    /// Forgets every expired session.
    void PurgeSessions(std::int64_t now);

    /// Merges a device's level list and counters into the player's: a level's entry is replaced only by a
    /// strictly higher score (stars come with the score), counters keep the larger value. Returns how many
    /// levels were added or improved.
    int MergeProgress(std::int64_t playerId, const std::vector<LevelEntry>& levels, const Counters& counters);
    /// Merges a device's energy and coins: the coin totals keep the larger value, energy is the device's.
    void MergeWallet(std::int64_t playerId, const Wallet& wallet);

    PlayerRecord Record(std::int64_t playerId);

    /// One page (from 1) of an overall ranking: of everybody, or of a player and the player's friends.
    std::vector<RankedRow> TotalsPage(Board board, std::optional<std::int64_t> circleOf, std::int64_t page);
    /// One page (from 1) of a level's ranking by score: of everybody, or of a player and friends.
    std::vector<RankedRow> LevelPage(std::int64_t level, std::optional<std::int64_t> circleOf, std::int64_t page);

    /// The player's friends, by name.
    std::vector<FriendInfo> Friends(std::int64_t playerId);
    /// Friendship goes both ways: adding makes each the other's friend, removing ends it for both.
    FriendChange AddFriend(std::int64_t playerId, const std::string& name);
    FriendChange RemoveFriend(std::int64_t playerId, const std::string& name);

private:
    /// A ranking page: rowsSql selects the page's player ids and values ("pid", "v") in order; betterSql
    /// counts the rows ranked above a value, which is bound after betterParams.
    struct RankQuery {
        std::string rowsSql;
        std::vector<SqlValue> pageParams;
        std::string betterSql;
        std::vector<SqlValue> betterParams;
    };
    std::vector<RankedRow> Ranked(const RankQuery& query, std::int64_t offset);
    std::optional<std::int64_t> PlayerByName(SqlConnection& db, const std::string& name);

    Storage& storage_;
};

} // namespace qt::server
