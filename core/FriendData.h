#pragma once
// The friend cache: which friends were invited for a coin reward and which for an energy ("mana")
// reward, kept in friend.data. Each list is also kept packed as one comma-joined string; only the
// packed strings are read back from the file.

#include "core/NrbfDocument.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qt {

/// The invited-friends record.
class FriendData {
public:
    static constexpr const char* FileName = "friend.data";
    /// The one separator of the packed form.
    static constexpr char Separators[] = {','};
    static constexpr const char* ClassName = "FriendData";
    static constexpr const char* LibraryName = "Quarterturn, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// Called with a friend's name, or with none.
    using CheckCallback = std::function<void(std::optional<std::string> name)>;

    /// A new record: version 1, empty lists.
    FriendData() = default;

    /// The process-wide record: created on first use and filled with the packed strings of friend.data.
    static FriendData& Instance();

    /// False when the id is already in either list; otherwise appends it and marks the record dirty.
    bool AddCoinInvitedFriend(const std::string& uid);
    bool AddManaInvitedFriend(const std::string& uid);
    /// Removes the first occurrence from that list; false when it was not there.
    bool RemoveCoinInvitedFriend(const std::string& uid);
    bool RemoveManaInvitedFriend(const std::string& uid);

    /// Empties both packed strings and both lists and marks the record dirty. Does not save.
    void Reset();
    /// Packs the lists if they changed, then always writes friend.data; returns the write's result.
    bool Save();
    /// Packs and writes only when the lists changed (true with nothing to write); stays dirty when the
    /// write fails.
    bool SaveIfDirty();

    /// Looks at the first entry of the list: with none, calls back with no name; with one, takes it
    /// and ends without calling back (no per-friend check is wired yet).
    void CheckCoinInvitedFriend(const CheckCallback& callback) const;
    void CheckManaInvitedFriend(const CheckCallback& callback) const;

    /// "Coin:{0} Mana:{1}" with the two packed strings.
    std::string ToString() const;

    /// Unpacks the two packed strings into the lists (after a load).
    void OnLoaded();
    /// Packs both lists into the two strings; the dirty flag is the caller's business.
    void PackLists();

    /// The ids joined with "," (empty for no ids).
    static std::string Pack(const std::vector<std::string>& ids);
    /// The pieces between commas, empty pieces dropped.
    static std::vector<std::string> Unpack(std::string_view packed);

    std::int32_t Version() const { return _version; }
    const std::string& StrCoinInvitedFriends() const { return _strCoinInvitedFriends; }
    const std::string& StrManaInvitedFriends() const { return _strManaInvitedFriends; }
    const std::vector<std::string>& CoinInvitedFriends() const { return _coinInvitedFriends; }
    const std::vector<std::string>& ManaInvitedFriends() const { return _manaInvitedFriends; }
    bool IsDirty() const { return _isDirty; }

    /// The record as an object graph, members in file order.
    NrbfDocument ToNrbf() const;
    /// Every member of a stored record (the lists as stored, or empty when they do not read).
    static std::optional<FriendData> FromNrbf(const NrbfDocument& document, std::string& error);

private:
    bool Contains(const std::string& uid) const;

    std::int32_t _version = 1;
    std::string _strCoinInvitedFriends;
    std::string _strManaInvitedFriends;
    std::vector<std::string> _coinInvitedFriends;
    std::vector<std::string> _manaInvitedFriends;
    bool _isDirty = false;
};

} // namespace qt
