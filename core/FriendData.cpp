/*
 * Keeps two lists of friend ids beside a comma-joined string of each, and converts the whole
 * record to and from an NRBF object graph. Adding and removing touch only the lists and set the
 * dirty flag, so the strings lag behind until PackLists runs, normally as part of a save. Loading
 * goes the other way: Instance takes the two stored strings and rebuilds the lists from them.
 */
#include "core/FriendData.h"

#include "core/Helper.h"
#include "core/NrbfCollections.h"

#include <algorithm>

namespace qt {

namespace {

bool RemoveFirst(std::vector<std::string>& list, const std::string& uid) {
    auto found = std::find(list.begin(), list.end(), uid);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void Check(const std::vector<std::string>& list, const FriendData::CheckCallback& callback) {
    if (list.empty()) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The entry at position 0 is taken; what to ask about it is the server client's business.
    [[maybe_unused]] const std::string& taken = list.front();
}

std::vector<std::string> StringList(const NrbfDocument& document, const NrbfValue* value) {
    std::vector<std::string> result;
    std::vector<NrbfValue> items;
    std::string ignored;
    // A missing member or one that does not read as a list gives an empty result, and the reader's
    // message is dropped. Entries that are not strings are skipped, so the result can be shorter
    // than the stored list.
    if (!value || !NrbfCollections::ReadList(document, *value, items, ignored)) return result;
    for (const NrbfValue& item : items)
        if (const std::string* text = item.AsString()) result.push_back(*text);
    return result;
}

} // namespace

FriendData& FriendData::Instance() {
    static FriendData instance = [] {
        FriendData data;
        FriendData loaded;
        if (Helper::Load(FileName, loaded)) {
            // Only the strings are carried over into a fresh record, so the version stays 1 and
            // the dirty flag false whatever the file held. A failed load leaves the record empty.
            data._strCoinInvitedFriends = loaded._strCoinInvitedFriends;
            data._strManaInvitedFriends = loaded._strManaInvitedFriends;
            // Must follow both copies: with the lists left empty, the next dirty save would pack
            // them over the loaded strings.
            data.OnLoaded();
        }
        return data;
    }();
    return instance;
}

bool FriendData::Contains(const std::string& uid) const {
    return std::find(_coinInvitedFriends.begin(), _coinInvitedFriends.end(), uid) != _coinInvitedFriends.end() ||
           std::find(_manaInvitedFriends.begin(), _manaInvitedFriends.end(), uid) != _manaInvitedFriends.end();
}

bool FriendData::AddCoinInvitedFriend(const std::string& uid) {
    if (Contains(uid)) return false;
    _coinInvitedFriends.push_back(uid);
    _isDirty = true;
    return true;
}

bool FriendData::AddManaInvitedFriend(const std::string& uid) {
    if (Contains(uid)) return false;
    _manaInvitedFriends.push_back(uid);
    _isDirty = true;
    return true;
}

bool FriendData::RemoveCoinInvitedFriend(const std::string& uid) {
    if (!RemoveFirst(_coinInvitedFriends, uid)) return false;
    _isDirty = true;
    return true;
}

bool FriendData::RemoveManaInvitedFriend(const std::string& uid) {
    if (!RemoveFirst(_manaInvitedFriends, uid)) return false;
    _isDirty = true;
    return true;
}

void FriendData::Reset() {
    _strCoinInvitedFriends.clear();
    _strManaInvitedFriends.clear();
    _coinInvitedFriends.clear();
    _manaInvitedFriends.clear();
    _isDirty = true;
}

void FriendData::PackLists() {
    _strCoinInvitedFriends = Pack(_coinInvitedFriends);
    _strManaInvitedFriends = Pack(_manaInvitedFriends);
}

bool FriendData::Save() {
    if (_isDirty) {
        PackLists();
        _isDirty = false;
    }
    return Helper::Save(*this, FileName);
}

bool FriendData::SaveIfDirty() {
    if (!_isDirty) return true;
    PackLists();
    if (!Helper::Save(*this, FileName)) return false;
    // Cleared only after the write, so the record handed to Helper::Save still has the flag set;
    // Instance ignores that member when it loads.
    _isDirty = false;
    return true;
}

void FriendData::CheckCoinInvitedFriend(const CheckCallback& callback) const { Check(_coinInvitedFriends, callback); }

void FriendData::CheckManaInvitedFriend(const CheckCallback& callback) const { Check(_manaInvitedFriends, callback); }

// Shows the strings as last packed, so ids added or removed since then do not appear.
std::string FriendData::ToString() const {
    return "Coin:" + _strCoinInvitedFriends + " Mana:" + _strManaInvitedFriends;
}

void FriendData::OnLoaded() {
    // Replaces the lists outright, so changes not yet packed are lost.
    _coinInvitedFriends = Unpack(_strCoinInvitedFriends);
    _manaInvitedFriends = Unpack(_strManaInvitedFriends);
}

std::string FriendData::Pack(const std::vector<std::string>& ids) {
    std::string packed;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The separator goes before each id but the first, so nothing trails. An id must hold no
        // comma, or Unpack would split it in two.
        if (i > 0) packed += Separators[0];
        packed += ids[i];
    }
    return packed;
}

// For ",a,,b" the pieces are "", "a", "" and "b", and the result is "a" and "b".
std::vector<std::string> FriendData::Unpack(std::string_view packed) {
    std::vector<std::string> ids;
    while (!packed.empty()) {
        std::size_t comma = packed.find(Separators[0]);
        std::string_view piece = packed.substr(0, comma);
        if (!piece.empty()) ids.emplace_back(piece);
        // The last piece has no comma after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would never end.
        if (comma == std::string_view::npos) break;
        packed.remove_prefix(comma + 1);
    }
    return ids;
}

// Writes strings and lists as they stand and does not pack, so the two agree only if PackLists ran
// after the last change.
NrbfDocument FriendData::ToNrbf() const {
    NrbfDocument document;
    auto strings = [&document](const std::vector<std::string>& ids) {
        std::vector<NrbfValue> items;
        for (const std::string& id : ids) items.push_back(NrbfValue::String(id));
        return NrbfCollections::AddArrayList(document, std::move(items));
    };
    const auto list = NrbfMemberType::SystemClass(NrbfCollections::ArrayListClass);
    NrbfClass record;
    record.name = ClassName;
    record.libraryName = LibraryName;
    record.Add("_version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
               NrbfValue::Primitive(NrbfPrimitive::Int32(_version)));
    record.Add("_strCoinInvitedFriends", NrbfMemberType::String(), NrbfValue::String(_strCoinInvitedFriends));
    record.Add("_strManaInvitedFriends", NrbfMemberType::String(), NrbfValue::String(_strManaInvitedFriends));
    record.Add("_coinInvitedFriends", list, strings(_coinInvitedFriends));
    record.Add("_manaInvitedFriends", list, strings(_manaInvitedFriends));
    record.Add("_isDirty", NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
               NrbfValue::Primitive(NrbfPrimitive::Boolean(_isDirty)));
    document.root = document.Add(std::move(record));
    return document;
}

std::optional<FriendData> FriendData::FromNrbf(const NrbfDocument& document, std::string& error) {
    const NrbfClass* root = document.ClassOf(document.root);
    // Accepts the bare class name or one with a namespace before it: "Game.FriendData" passes,
    // "MyFriendData" does not, because the dot is required.
    if (!root || (root->name != ClassName && !root->name.ends_with(std::string(".") + ClassName))) {
        error = root ? "the stream holds a " + root->name + ", not a " + ClassName : "the stream's root is not an object";
        return std::nullopt;
    }
    FriendData data;
    auto text = [&](const char* member, std::string& out) {
        const NrbfValue* value = root->Find(member);
        // An absent or null member counts as success and leaves the string empty; only a value of
        // another type fails the read.
        if (!value || value->IsNull()) return true;
        const std::string* stored = value->AsString();
        if (!stored) return false;
        out = *stored;
        return true;
    };
    if (!text("_strCoinInvitedFriends", data._strCoinInvitedFriends) ||
        !text("_strManaInvitedFriends", data._strManaInvitedFriends)) {
        error = "a packed friend list is not a string";
        return std::nullopt;
    }
    // A version that is absent or not an integer leaves the default of 1.
    if (const NrbfValue* version = root->Find("_version"); version && version->AsPrimitive())
        if (auto number = version->AsPrimitive()->AsInteger()) data._version = static_cast<std::int32_t>(*number);
    if (const NrbfValue* dirty = root->Find("_isDirty"); dirty && dirty->AsPrimitive())
        data._isDirty = dirty->AsPrimitive()->bits != 0;
    // Taken from the stored lists, not unpacked from the strings, so the two can differ here if
    // the record was written unpacked.
    data._coinInvitedFriends = StringList(document, root->Find("_coinInvitedFriends"));
    data._manaInvitedFriends = StringList(document, root->Find("_manaInvitedFriends"));
    return data;
}

} // namespace qt
