/*
 * Keeps players, sessions, level scores and friendships in SQL tables and derives the rankings
 * from them. Public operations open a transaction on the shared Storage, run their statements on
 * the connection it hands them and carry results out through captured locals. MergeProgress writes
 * the level rows and refreshes the totals stored on the player; TotalsPage and Friends read those
 * totals instead of adding up levels. TotalsPage and LevelPage only assemble the SQL and its
 * parameters, and Ranked runs both and works out the places.
 */
#include "server/GameStore.h"

#include "server/Secrets.h"
#include "server/StorageError.h"

#include <map>

namespace qt::server {
namespace {

// The larger of a column and a parameter, in SQL both databases understand.
std::string Larger(const std::string& column, const std::string& param) {
    // The placeholder occurs twice in the text but is bound once. A stored food of 7 stays 7
    // against an uploaded 5 and becomes 9 against an uploaded 9.
    return column + " = CASE WHEN " + column + " > " + param + " THEN " + column + " ELSE " + param + " END";
}

// A column name cannot be bound as a parameter, so it is spliced into the SQL; only these two
// literals can come out of here.
std::string_view TotalColumn(GameStore::Board board) {
    return board == GameStore::Board::Scores ? "total_score" : "total_stars";
}

// The ids of a player (parameter $1) and of the player's friends, as a table to join: two index look-ups,
// where an OR of the two would scan the whole table.
const std::string Circle = "(SELECT CAST($1 AS BIGINT) AS cid UNION SELECT friend_id FROM friends WHERE player_id = $1) c";

} // namespace

GameStore::GameStore(Storage& storage) : storage_(storage) {}

// Inserting first and reading afterwards settles two sign-ups racing for one free name: the UNIQUE
// name lets a single insert through, and both then read the row that won. A new player passes the
// hash comparison below because the row holds the hash just inserted, while a taken name passes
// only from the device that created it.
std::optional<std::int64_t> GameStore::SignIn(const std::string& name, const std::string& deviceHash,
                                              std::int64_t now) {
    std::optional<std::int64_t> player;
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        db.Query("INSERT INTO players (name, device_hash, created_at) VALUES ($1, $2, $3) "
                 "ON CONFLICT (name) DO NOTHING",
                 {name, deviceHash, now});
        std::vector<SqlRow> rows = db.Query("SELECT id, device_hash FROM players WHERE name = $1", {name});
        if (!rows.empty() && Secrets::Equal(rows.front().Text(1), deviceHash)) {
            player = rows.front().Int(0);
        }
    });
    return player;
}

void GameStore::OpenSession(std::int64_t playerId, const std::string& tokenHash, std::int64_t expiresAt,
                            std::int64_t now) {
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        // The bound mirrors FindSession's: a session with expires_at 100 is still found at 99, and
        // at 100 it is no longer found and may be deleted. Change both comparisons together, and
        // PurgeSessions' too.
        db.Query("DELETE FROM sessions WHERE player_id = $1 AND expires_at <= $2", {playerId, now});
        db.Query("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES ($1, $2, $3)",
                 {tokenHash, playerId, expiresAt});
    });
}

std::optional<GameStore::Session> GameStore::FindSession(const std::string& tokenHash, std::int64_t now) {
    std::optional<Session> session;
    storage_.Transact(TransactionKind::Read, [&](SqlConnection& db) {
        std::vector<SqlRow> rows =
            db.Query("SELECT player_id, expires_at FROM sessions WHERE token_hash = $1 AND expires_at > $2",
                     {tokenHash, now});
        if (!rows.empty()) {
            session = Session{rows.front().Int(0), rows.front().Int(1)};
        }
    });
    return session;
}

void GameStore::CloseSession(const std::string& tokenHash) {
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        db.Query("DELETE FROM sessions WHERE token_hash = $1", {tokenHash});
    });
}

// OpenSession clears expired rows only for the player signing in; this also reaches players who
// never return. The index on expires_at spares it a full scan.
void GameStore::PurgeSessions(std::int64_t now) {
    storage_.Transact(TransactionKind::Write,
                      [&](SqlConnection& db) { db.Query("DELETE FROM sessions WHERE expires_at <= $1", {now}); });
}

// Reduces the upload to one entry per level, then in one transaction updates the counters, upserts
// the levels and, if one of them changed, recomputes the totals. An empty level list is valid: it
// still sets has_progress and merges the counters, and returns 0.
int GameStore::MergeProgress(std::int64_t playerId, const std::vector<LevelEntry>& levels, const Counters& counters) {
    // One entry per level: the upload's best score for it.
    std::map<std::int32_t, LevelEntry> best;
    for (const LevelEntry& entry : levels) {
        // emplace leaves an existing entry alone, so a repeated level is compared by score, and on
        // equal scores the earlier entry stays. Level 3 sent as 500, 700 and 700 again ends up as
        // the first 700 with that entry's stars.
        auto [at, added] = best.emplace(entry.levelId, entry);
        if (!added && entry.score > at->second.score) {
            at->second = entry;
        }
    }
    int improved = 0;
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        // Updating the player's row first locks it, so two uploads of one player merge one after the other
        // and the totals below see both.
        static const std::string updateCounters = "UPDATE players SET has_progress = 1, " + Larger("food", "$2") +
                                                  ", " + Larger("reverse_food", "$3") + ", " +
                                                  Larger("shield", "$4") + ", " + Larger("died", "$5") +
                                                  " WHERE id = $1";
        db.Query(updateCounters, {playerId, std::int64_t{counters.food}, std::int64_t{counters.reverseFood},
                                  std::int64_t{counters.shield}, std::int64_t{counters.died}});
        for (const auto& [levelId, entry] : best) {
            // RETURNING gives a row only when the level was inserted or really updated. With 500
            // stored, an upload of 500 or less fails the WHERE, returns no row and leaves the
            // stars as they were; 501 returns one row and counts as improved.
            std::vector<SqlRow> changed = db.Query(
                "INSERT INTO levels (player_id, level_id, score, star) VALUES ($1, $2, $3, $4) "
                "ON CONFLICT (player_id, level_id) DO UPDATE SET score = excluded.score, star = excluded.star "
                "WHERE excluded.score > levels.score RETURNING level_id",
                {playerId, std::int64_t{levelId}, std::int64_t{entry.score}, std::int64_t{entry.star}});
            improved += static_cast<int>(changed.size());
        }
        // The totals are summed afresh from the levels rather than adjusted by a difference, so
        // they cannot drift from the rows. Level 1 with 300 and level 3 with 500 give a total
        // score of 800 and a highest level of 3. An upload that improved nothing leaves the sums
        // as they are and skips this.
        if (improved > 0) {
            db.Query("UPDATE players SET"
                     " total_score = (SELECT COALESCE(SUM(score), 0) FROM levels WHERE player_id = $1),"
                     " total_stars = (SELECT COALESCE(SUM(star), 0) FROM levels WHERE player_id = $1),"
                     " highest_level = (SELECT COALESCE(MAX(level_id), 0) FROM levels WHERE player_id = $1)"
                     " WHERE id = $1",
                     {playerId});
        }
    });
    return improved;
}

void GameStore::MergeWallet(std::int64_t playerId, const Wallet& wallet) {
    static const std::string update = "UPDATE players SET energies = $2, " + Larger("scoins_earn", "$3") + ", " +
                                      Larger("scoins_used", "$4") + " WHERE id = $1";
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        // Energy is simply overwritten and so can fall, unlike the coin totals. With 10 energies
        // and 40 earned stored, a wallet with 3 and 35 leaves 3 and 40.
        db.Query(update, {playerId, std::int64_t{wallet.energies}, std::int64_t{wallet.scoinsEarn},
                          std::int64_t{wallet.scoinsUsed}});
    });
}

PlayerRecord GameStore::Record(std::int64_t playerId) {
    PlayerRecord record;
    storage_.Transact(TransactionKind::Read, [&](SqlConnection& db) {
        std::vector<SqlRow> rows =
            db.Query("SELECT name, has_progress, highest_level, food, reverse_food, shield, died,"
                     " energies, scoins_earn, scoins_used FROM players WHERE id = $1",
                     {playerId});
        // An unknown id is an error here, because an empty record would look like a player who has
        // not sent any progress yet.
        if (rows.empty()) {
            throw StorageError("player " + std::to_string(playerId) + " is gone");
        }
        // Columns are read by position, and the counters and the wallet are filled by position
        // too, so a column added in the middle of the SELECT shifts every index after it.
        const SqlRow& row = rows.front();
        record.name = row.Text(0);
        record.hasProgress = row.Int(1) != 0;
        record.highestLevel = static_cast<std::int32_t>(row.Int(2));
        record.counters = {static_cast<std::int32_t>(row.Int(3)), static_cast<std::int32_t>(row.Int(4)),
                           static_cast<std::int32_t>(row.Int(5)), static_cast<std::int32_t>(row.Int(6))};
        record.wallet = {static_cast<std::int32_t>(row.Int(7)), static_cast<std::int32_t>(row.Int(8)),
                         static_cast<std::int32_t>(row.Int(9))};
        for (const SqlRow& level :
             db.Query("SELECT level_id, score, star FROM levels WHERE player_id = $1 ORDER BY level_id", {playerId})) {
            record.levels.push_back({static_cast<std::int32_t>(level.Int(0)), static_cast<std::int32_t>(level.Int(1)),
                                     static_cast<std::int32_t>(level.Int(2))});
        }
    });
    return record;
}

std::vector<RankedRow> GameStore::TotalsPage(Board board, std::optional<std::int64_t> circleOf, std::int64_t page) {
    // Pages count from 1; zero or a negative page would give a negative OFFSET, so it yields an
    // empty page without touching the database.
    if (page < 1) {
        return {};
    }
    // Page 1 skips nothing and page 3 skips 40 rows, showing positions 41 to 60.
    const std::int64_t offset = (page - 1) * PageSize;
    const std::string column(TotalColumn(board));
    RankQuery query;
    // Circle already uses $1 for the player, so the circle queries number their own parameters
    // from $2. The comparison value is left out of betterParams because Ranked appends it last: it
    // becomes $2 here and $1 in the query over everybody, whose betterParams stay empty.
    if (circleOf) {
        query.rowsSql = "SELECT id AS pid, " + column + " AS v FROM players JOIN " + Circle + " ON id = c.cid" +
                        " ORDER BY " + column + " DESC, id LIMIT $2 OFFSET $3";
        query.pageParams = {*circleOf, PageSize, offset};
        query.betterSql = "SELECT COUNT(*) FROM players JOIN " + Circle + " ON id = c.cid WHERE " + column + " > $2";
        query.betterParams = {*circleOf};
    } else {
        // The id after the total makes the order of ties fixed, so that rows do not jump between
        // pages, and matches the order of the players_by_score and players_by_stars indexes.
        query.rowsSql = "SELECT id AS pid, " + column + " AS v FROM players ORDER BY " + column +
                        " DESC, id LIMIT $1 OFFSET $2";
        query.pageParams = {PageSize, offset};
        query.betterSql = "SELECT COUNT(*) FROM players WHERE " + column + " > $1";
    }
    return Ranked(query, offset);
}

// Works like TotalsPage but over the levels table, so only players with an entry for this level
// are ranked, and a level nobody has played gives an empty page. The level is bound ahead of the
// page size and, in the counting query, ahead of the comparison value; the order of the parameter
// lists must follow the placeholders.
std::vector<RankedRow> GameStore::LevelPage(std::int64_t level, std::optional<std::int64_t> circleOf,
                                            std::int64_t page) {
    if (page < 1) {
        return {};
    }
    const std::int64_t offset = (page - 1) * PageSize;
    RankQuery query;
    if (circleOf) {
        query.rowsSql = "SELECT player_id AS pid, score AS v FROM levels JOIN " + Circle +
                        " ON player_id = c.cid WHERE level_id = $2 ORDER BY score DESC, player_id LIMIT $3 OFFSET $4";
        query.pageParams = {*circleOf, level, PageSize, offset};
        query.betterSql = "SELECT COUNT(*) FROM levels JOIN " + Circle +
                          " ON player_id = c.cid WHERE level_id = $2 AND score > $3";
        query.betterParams = {*circleOf, level};
    } else {
        query.rowsSql = "SELECT player_id AS pid, score AS v FROM levels WHERE level_id = $1"
                        " ORDER BY score DESC, player_id LIMIT $2 OFFSET $3";
        query.pageParams = {level, PageSize, offset};
        query.betterSql = "SELECT COUNT(*) FROM levels WHERE level_id = $1 AND score > $2";
        query.betterParams = {level};
    }
    return Ranked(query, offset);
}

// Fetches the page and counts the rows above its first value in one transaction, then derives the
// remaining places in memory. The offset must be the one bound in pageParams, or the places will
// not fit the rows.
std::vector<RankedRow> GameStore::Ranked(const RankQuery& query, std::int64_t offset) {
    std::vector<RankedRow> rows;
    storage_.Transact(TransactionKind::Read, [&](SqlConnection& db) {
        // The page is cut from the ranking's index alone; names are looked up for its rows only, not for
        // every row skipped on the way to a deep page.
        const std::string pageSql = "SELECT p.name, r.v FROM (" + query.rowsSql +
                                    ") r JOIN players p ON p.id = r.pid ORDER BY r.v DESC, r.pid";
        // The outer ORDER BY repeats the inner order because a join need not keep a subquery's
        // order, and the place calculation below relies on it. The rank of 0 is filled in
        // afterwards.
        for (const SqlRow& row : db.Query(pageSql, query.pageParams)) {
            rows.push_back({row.Text(0), row.Int(1), 0});
        }
        // A page past the end has no first value to compare with.
        if (rows.empty()) {
            return;
        }
        // Only the first row's place needs counting; the page's order gives the others.
        std::vector<SqlValue> params = query.betterParams;
        params.emplace_back(rows.front().value);
        // COUNT always returns exactly one row, so front() is there even when nobody is better.
        rows.front().rank = db.Query(query.betterSql, params).front().Int(0) + 1;
    });
    // A tie takes over the place above it; any other row's place is its position in the whole
    // ranking. With offset 20 and values 90, 90, 80, and 18 players above 90, the first row gets
    // 19 since the tie began on the previous page, the second also 19, and the third 20 + 2 + 1 =
    // 23.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        rows[i].rank = rows[i].value == rows[i - 1].value ? rows[i - 1].rank
                                                          : offset + static_cast<std::int64_t>(i) + 1;
    }
    return rows;
}

// Each friendship is stored once in either direction, so looking at player_id alone finds all
// friends.
std::vector<FriendInfo> GameStore::Friends(std::int64_t playerId) {
    std::vector<FriendInfo> friends;
    storage_.Transact(TransactionKind::Read, [&](SqlConnection& db) {
        for (const SqlRow& row : db.Query("SELECT p.name, p.total_score, p.total_stars, p.highest_level FROM friends f"
                                          " JOIN players p ON p.id = f.friend_id WHERE f.player_id = $1"
                                          " ORDER BY p.name",
                                          {playerId})) {
            friends.push_back({row.Text(0), row.Int(1), row.Int(2), static_cast<std::int32_t>(row.Int(3))});
        }
    });
    return friends;
}

GameStore::FriendChange GameStore::AddFriend(std::int64_t playerId, const std::string& name) {
    FriendChange change = FriendChange::Done;
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        std::optional<std::int64_t> other = PlayerByName(db, name);
        if (!other) {
            change = FriendChange::NoSuchPlayer;
        } else if (*other == playerId) {
            // Without this case a player would be listed among their own friends.
            change = FriendChange::Self;
        } else {
            // Player 4 adding player 9 writes (4, 9) and (9, 4). The primary key with DO NOTHING
            // makes a repeated request harmless, and it still answers Done.
            const char* add = "INSERT INTO friends (player_id, friend_id) VALUES ($1, $2) ON CONFLICT DO NOTHING";
            db.Query(add, {playerId, *other});
            db.Query(add, {*other, playerId});
        }
    });
    return change;
}

GameStore::FriendChange GameStore::RemoveFriend(std::int64_t playerId, const std::string& name) {
    FriendChange change = FriendChange::Done;
    storage_.Transact(TransactionKind::Write, [&](SqlConnection& db) {
        std::optional<std::int64_t> other = PlayerByName(db, name);
        if (!other) {
            change = FriendChange::NoSuchPlayer;
        } else {
            // Both directions go in one statement. Removing somebody who is not a friend deletes
            // nothing and still answers Done.
            db.Query("DELETE FROM friends WHERE (player_id = $1 AND friend_id = $2)"
                     " OR (player_id = $2 AND friend_id = $1)",
                     {playerId, *other});
        }
    });
    return change;
}

// Runs on the caller's connection, so the look-up belongs to the same transaction as the change
// that follows. Names are UNIQUE, so there is at most one row.
std::optional<std::int64_t> GameStore::PlayerByName(SqlConnection& db, const std::string& name) {
    std::vector<SqlRow> rows = db.Query("SELECT id FROM players WHERE name = $1", {name});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front().Int(0);
}

} // namespace qt::server
