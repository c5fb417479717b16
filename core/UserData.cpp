/*
 * Holds the process-wide player record and converts it to and from an NRBF object graph. Instance
 * fills the record once through Helper::Load and falls back to Reset, while Save hands it to
 * Helper::Save. ToNrbf builds the graph from the leaves up: wrapped counters, skin list and level
 * tables first, then the root object that refers to them. FromNrbf goes the other way through a
 * MemberReader, which looks members up by name and remembers the first fault, so a single check at
 * the end decides whether the whole record is accepted. Both directions must agree on member names
 * and on the order of the tutorial flags.
 */
#include "core/UserData.h"

#include "core/Helper.h"
#include "core/NrbfCollections.h"
#include "core/Settings.h"

#include <algorithm>

namespace qt {

namespace {

// Rows 17 to 25 are stored under the names .NET gives the fields behind auto-properties.
std::string BackingField(const char* property) { return std::string("<") + property + ">k__BackingField"; }

// Paired by position with the flags arrays in ToNrbf and FromNrbf. A new flag goes at the same
// index in all three; a different order in one of them would store or load a flag under another
// flag's name.
const char* const FlagProperties[] = {
    "WasShowDied",           "CompleteBeginTutorial",  "CompleteTutorialPhase1",
    "CompleteTutorialPhase1_2", "CompleteTutorialPhase2", "CompleteTutorialPhase3",
    "CompleteTutorialPhase4", "CompleteTutorialPhase5", "CompleteToolkitTutorial",
};

NrbfValue Bool(bool value) { return NrbfValue::Primitive(NrbfPrimitive::Boolean(value)); }
NrbfValue Int(std::int32_t value) { return NrbfValue::Primitive(NrbfPrimitive::Int32(value)); }
// Keeps an empty value as a string, where TextOrNull would write a null.
NrbfValue Text(const std::string& value) { return NrbfValue::String(value); }
// A fresh record has no name or picture address; the file says so with a null.
NrbfValue TextOrNull(const std::string& value) { return value.empty() ? NrbfValue::Null() : NrbfValue::String(value); }

// Stores the counter's key and hidden value exactly as held, not the plain number, so that
// MemberReader::Counter can rebuild it with FromStored. The wrapper object is added to the
// document, and the returned value is what the root's member holds.
NrbfValue Counter(NrbfDocument& document, const ObscuredInt& counter) {
    NrbfClass wrapper;
    wrapper.name = ObscuredInt::TypeName;
    wrapper.libraryName = UserData::LibraryName;
    wrapper.isValueType = true;
    wrapper.Add(ObscuredInt::KeyMember, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), Int(counter.CryptoKey()));
    wrapper.Add(ObscuredInt::HiddenMember, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                Int(counter.HiddenValue()));
    return document.Add(std::move(wrapper));
}

// Writes each alternative of a level value as its own NRBF type, so a number keeps its width in
// the file. MemberReader::ToEntryValue is the reverse.
NrbfValue EntryValue(const LevelEntry::Value& value) {
    struct Visitor {
        NrbfValue operator()(std::monostate) const { return NrbfValue::Null(); }
        NrbfValue operator()(std::int32_t v) const { return Int(v); }
        NrbfValue operator()(std::int64_t v) const { return NrbfValue::Primitive(NrbfPrimitive::Int64(v)); }
        NrbfValue operator()(double v) const { return NrbfValue::Primitive(NrbfPrimitive::Double(v)); }
        NrbfValue operator()(const std::string& v) const { return NrbfValue::String(v); }
    };
    return std::visit(Visitor{}, value);
}

// Reads the members of the root object by name; the first fault is kept in `error`.
class MemberReader {
public:
    // Keeps references only: the document, the root object and the error string must outlive the
    // reader.
    MemberReader(const NrbfDocument& document, const NrbfClass& object, std::string& error)
        : document_(document), object_(object), error_(error) {}

    bool Failed() const { return failed_; }

    // After a fault this returns null, the same answer as for an absent member. Each later read
    // therefore does nothing, which lets FromNrbf call the reads in a row without checking each
    // one, and keeps the first error message.
    const NrbfValue* Find(const std::string& name) const { return failed_ ? nullptr : object_.Find(name); }

    void Bool(const std::string& name, bool& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        const NrbfPrimitive* primitive = value->AsPrimitive();
        // Only a real Boolean passes; an integer 1 is refused and not taken as true.
        if (!primitive || primitive->type != NrbfPrimitiveType::Boolean) return Fail(name, "a Boolean");
        out = primitive->bits != 0;
    }

    // Leaves `out` untouched when the member is absent, so the caller's initial value stands.
    // Wider integer types are accepted as long as the value fits into 32 bits.
    void Int(const std::string& name, std::int32_t& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        if (auto integer = AsInt32(*value)) out = *integer;
        else Fail(name, "a 32-bit integer");
    }

    void Double(const std::string& name, double& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        const NrbfPrimitive* primitive = value->AsPrimitive();
        // AsDouble decides which primitives count as numbers; whatever it cannot convert is a
        // fault.
        auto number = primitive ? primitive->AsDouble() : std::nullopt;
        if (!number) return Fail(name, "a number");
        out = *number;
    }

    void String(const std::string& name, std::string& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        // The counterpart of TextOrNull: a null in the file becomes an empty string.
        if (value->IsNull()) out.clear();
        else if (const std::string* text = value->AsString()) out = *text;
        else Fail(name, "a string");
    }

    // The counters are the wrapper's two fields; a plain integer is taken as well.
    void Counter(const std::string& name, ObscuredInt& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        // The plain form is tried first, since such a value has no wrapper object to look into.
        if (auto integer = AsInt32(*value)) {
            out = *integer;
            return;
        }
        // A value that is no object, a wrapper without one of the two members, and a member that
        // is not a 32-bit integer all end as an empty optional, so the single test below covers
        // every case.
        const NrbfClass* wrapper = document_.ClassOf(*value);
        const NrbfValue* key = wrapper ? wrapper->Find(ObscuredInt::KeyMember) : nullptr;
        const NrbfValue* hidden = wrapper ? wrapper->Find(ObscuredInt::HiddenMember) : nullptr;
        auto keyValue = key ? AsInt32(*key) : std::nullopt;
        auto hiddenValue = hidden ? AsInt32(*hidden) : std::nullopt;
        if (!keyValue || !hiddenValue) return Fail(name, "a counter");
        out = ObscuredInt::FromStored(*keyValue, *hiddenValue);
    }

    // An absent member leaves the list as it was, while a stored null empties it.
    void SkinList(const std::string& name, std::vector<std::int32_t>& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        std::vector<NrbfValue> items;
        std::string reason;
        if (value->IsNull()) {
            out.clear();
            return;
        }
        if (!NrbfCollections::ReadList(document_, *value, items, reason)) return Fail(name, "a list (" + reason + ")");
        // Cleared only once the stored list has been read. A bad item further on leaves `out`
        // partly filled, which does no harm because FromNrbf discards the whole record after a
        // fault.
        out.clear();
        for (const NrbfValue& item : items) {
            auto integer = AsInt32(item);
            if (!integer) return Fail(name, "a list of 32-bit integers");
            out.push_back(*integer);
        }
    }

    // Reads a list of hashtables, one for each level, into LevelEntry objects in stored order. One
    // unreadable table or value refuses the whole member; entries are not skipped, so a successful
    // read has as many entries as the file.
    void Maps(const std::string& name, std::vector<LevelEntry>& out) {
        const NrbfValue* value = Find(name);
        if (!value) return;
        if (value->IsNull()) {
            out.clear();
            return;
        }
        std::vector<NrbfValue> items;
        std::string reason;
        if (!NrbfCollections::ReadList(document_, *value, items, reason)) return Fail(name, "a list (" + reason + ")");
        out.clear();
        for (const NrbfValue& item : items) {
            // Declared inside the loop so that each level starts with an empty table and takes
            // over no keys from the one before.
            NrbfCollections::Entries entries;
            if (!NrbfCollections::ReadHashtable(document_, item, entries, reason))
                return Fail(name, "a list of level entries (" + reason + ")");
            LevelEntry entry;
            for (const auto& [key, stored] : entries) {
                LevelEntry::Value entryValue;
                // Level values are flat: null, text or a primitive. A nested object is refused,
                // and the message names the key that holds it.
                if (!ToEntryValue(stored, entryValue))
                    return Fail(name, "level entries of numbers and text (key " + key + " holds an object)");
                entry.Set(key, std::move(entryValue));
            }
            out.push_back(std::move(entry));
        }
    }

private:
    // Gives nothing for a non-integer or a number outside the 32-bit range, so the cast below
    // cannot change the value: 2147483647 passes, 2147483648 does not.
    static std::optional<std::int32_t> AsInt32(const NrbfValue& value) {
        const NrbfPrimitive* primitive = value.AsPrimitive();
        auto integer = primitive ? primitive->AsInteger() : std::nullopt;
        if (!integer || *integer < INT32_MIN || *integer > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(*integer);
    }

    // Picks the variant alternative by stored type. Int32 is tested before integers in general, so
    // that it stays 32 bits wide and EntryValue writes it back as an Int32. A Single is widened to
    // a double and is saved as a Double from then on. A primitive that is neither integer nor
    // floating point is kept as its text.
    static bool ToEntryValue(const NrbfValue& stored, LevelEntry::Value& out) {
        if (stored.IsNull()) {
            out = std::monostate{};
        } else if (const std::string* text = stored.AsString()) {
            out = *text;
        } else if (const NrbfPrimitive* primitive = stored.AsPrimitive()) {
            if (primitive->type == NrbfPrimitiveType::Int32)
                out = static_cast<std::int32_t>(*primitive->AsInteger());
            else if (auto integer = primitive->AsInteger())
                out = *integer;
            else if (primitive->type == NrbfPrimitiveType::Double || primitive->type == NrbfPrimitiveType::Single)
                out = *primitive->AsDouble();
            else
                out = primitive->ToText();
        } else {
            return false;
        }
        return true;
    }

    // Keeps the first fault only and builds a message such as "member _scoin is not a counter". It
    // returns void, so the void readers can leave with `return Fail(...)`.
    void Fail(const std::string& name, const std::string& expected) {
        if (failed_) return;
        failed_ = true;
        error_ = "member " + name + " is not " + expected;
    }

    const NrbfDocument& document_;
    const NrbfClass& object_;
    std::string& error_;
    bool failed_ = false;
};

// Accepts the bare class name or one behind a namespace. The suffix begins with the dot, so
// "Game.UserData" passes and "MyUserData" does not; the size test also refuses ".UserData", which
// has nothing before the dot.
bool IsUserDataClass(const std::string& name) {
    const std::string suffix = std::string(".") + UserData::ClassName;
    return name == UserData::ClassName ||
           (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

} // namespace

UserData& UserData::Instance() {
    // The language runs this initializer once, even when several threads make the first call
    // together.
    static UserData instance = [] {
        UserData data;
        // A false result leads to the defaults whatever its cause. They stay in memory until
        // someone calls Save.
        if (!Helper::Load(UserDataFile, data)) data.Reset();
        return data;
    }();
    return instance;
}

// Leaves the name, picture address, highest level, death count and every tutorial flag except
// completeBeginTutorial_ as they are. On a new object these hold their initial values; on a record
// in use they keep the current ones.
void UserData::Reset() {
    completeBeginTutorial_ = false;
    _isFBLogin = false;
    // Differs from the field's initial value: a fresh record starts with true, while a file that
    // lacks this member loads as false.
    _wasPlayedTutorial = true;
    _energy = Settings::InitEnergy;
    _energyStartSeconds = 0;
    _isBGMOn = true;
    _isSFXOn = true;
    _mapsData.clear();
    // Skin 0 is owned from the start, which matches the selected index set below.
    _skinPurchaseIndexList = {0};
    _selectedSkinIndex = 0;
    _foodEat = 0;
    _reverseFoodEat = 0;
    _shieldEat = 0;
    _accessToken.clear();
    _scoin = 0;
    _usedScoin = 0;
    _earnScoin = 0;
}

bool UserData::Save() const { return Helper::Save(*this, UserDataFile); }

// Clamps here only: Reset and FromNrbf assign the field directly. std::clamp needs MaxEnergy to be
// at least 0.
void UserData::SetEnergy(std::int32_t value) { _energy = std::clamp(value, 0, Settings::MaxEnergy); }

NrbfDocument UserData::ToNrbf() const {
    NrbfDocument document;
    const auto boolean = NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean);
    const auto int32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    const auto counter = NrbfMemberType::Class(ObscuredInt::TypeName, LibraryName);
    const auto list = NrbfMemberType::SystemClass(NrbfCollections::ArrayListClass);

    std::vector<NrbfValue> skins;
    for (std::int32_t index : _skinPurchaseIndexList) skins.push_back(Int(index));
    // The tables go into the document first, because the list added for _mapsData further down is
    // made of the values returned here.
    std::vector<NrbfValue> maps;
    for (const LevelEntry& entry : _mapsData) {
        NrbfCollections::Entries entries;
        for (const auto& [key, value] : entry.Items()) entries.emplace_back(key, EntryValue(value));
        maps.push_back(NrbfCollections::AddHashtable(document, entries));
    }

    // The order of the Add calls is the member order of the object, and the names are the keys
    // FromNrbf looks up. Renaming one here without the other makes the member count as missing on
    // load, with no error.
    NrbfClass record;
    record.name = ClassName;
    record.libraryName = LibraryName;
    record.Add("_isFBLogin", boolean, Bool(_isFBLogin));
    record.Add("_accessToken", NrbfMemberType::String(), Text("")); // the token never reaches the disk
    record.Add("_username", NrbfMemberType::String(), TextOrNull(_username));
    record.Add("_avatarUrl", NrbfMemberType::String(), TextOrNull(_avatarUrl));
    record.Add("_energy", counter, Counter(document, _energy));
    record.Add("_scoin", counter, Counter(document, _scoin));
    record.Add("_usedScoin", counter, Counter(document, _usedScoin));
    record.Add("_earnScoin", counter, Counter(document, _earnScoin));
    record.Add("_skinPurchaseIndexList", list, NrbfCollections::AddArrayList(document, std::move(skins)));
    record.Add("_selectedSkinIndex", int32, Int(_selectedSkinIndex));
    record.Add("_isBGMOn", boolean, Bool(_isBGMOn));
    record.Add("_isSFXOn", boolean, Bool(_isSFXOn));
    record.Add("_energyStartSeconds", NrbfMemberType::Primitive(NrbfPrimitiveType::Double),
               NrbfValue::Primitive(NrbfPrimitive::Double(_energyStartSeconds)));
    record.Add("_hightestLevel", int32, Int(_hightestLevel));
    record.Add("_mapsData", list, NrbfCollections::AddArrayList(document, std::move(maps)));
    record.Add("_wasPlayedTutorial", boolean, Bool(_wasPlayedTutorial));
    // Same order as FlagProperties, whose names are matched by index below; the first one is
    // written as "<WasShowDied>k__BackingField".
    const bool flags[] = {wasShowDied_,           completeBeginTutorial_,  completeTutorialPhase1_,
                          completeTutorialPhase1_2_, completeTutorialPhase2_, completeTutorialPhase3_,
                          completeTutorialPhase4_, completeTutorialPhase5_, completeToolkitTutorial_};
    for (std::size_t i = 0; i < std::size(flags); ++i) record.Add(BackingField(FlagProperties[i]), boolean, Bool(flags[i]));
    record.Add("_foodEat", int32, Int(_foodEat));
    record.Add("_reverseFoodEat", int32, Int(_reverseFoodEat));
    record.Add("_shieldEat", int32, Int(_shieldEat));
    record.Add("_died", int32, Int(_died));
    // Comes last, since the record is moved into the document and must not be used afterwards.
    document.root = document.Add(std::move(record));
    return document;
}

std::optional<UserData> UserData::FromNrbf(const NrbfDocument& document, std::string& error) {
    // The root may be something other than an object, so it is resolved and its class name tested
    // before a member is read.
    const NrbfClass* root = document.ClassOf(document.root);
    if (!root) {
        error = "the stream's root is not an object";
        return std::nullopt;
    }
    if (!IsUserDataClass(root->name)) {
        error = "the stream holds a " + root->name + ", not a " + ClassName;
        return std::nullopt;
    }
    // Starts from a new object and not from the Reset defaults, so a member missing in the file
    // keeps the value from its declaration: _isBGMOn would be false, not true.
    UserData data;
    MemberReader read(document, *root, error);
    read.Bool("_isFBLogin", data._isFBLogin);
    read.String("_username", data._username);
    read.String("_avatarUrl", data._avatarUrl);
    read.Counter("_energy", data._energy);
    read.Counter("_scoin", data._scoin);
    read.Counter("_usedScoin", data._usedScoin);
    read.Counter("_earnScoin", data._earnScoin);
    read.SkinList("_skinPurchaseIndexList", data._skinPurchaseIndexList);
    read.Int("_selectedSkinIndex", data._selectedSkinIndex);
    read.Bool("_isBGMOn", data._isBGMOn);
    read.Bool("_isSFXOn", data._isSFXOn);
    read.Double("_energyStartSeconds", data._energyStartSeconds);
    read.Int("_hightestLevel", data._hightestLevel);
    read.Maps("_mapsData", data._mapsData);
    read.Bool("_wasPlayedTutorial", data._wasPlayedTutorial);
    bool* flags[] = {&data.wasShowDied_,           &data.completeBeginTutorial_,  &data.completeTutorialPhase1_,
                     &data.completeTutorialPhase1_2_, &data.completeTutorialPhase2_, &data.completeTutorialPhase3_,
                     &data.completeTutorialPhase4_, &data.completeTutorialPhase5_, &data.completeToolkitTutorial_};
    // Looks for the backing-field name first and takes the plain property name otherwise. If
    // neither exists, the read finds nothing and the flag stays false.
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        // Another writer may have stored the property under its own name.
        std::string name = root->Find(BackingField(FlagProperties[i])) ? BackingField(FlagProperties[i])
                                                                       : FlagProperties[i];
        read.Bool(name, *flags[i]);
    }
    read.Int("_foodEat", data._foodEat);
    read.Int("_reverseFoodEat", data._reverseFoodEat);
    read.Int("_shieldEat", data._shieldEat);
    read.Int("_died", data._died);
    // The only check for all the reads above. After a fault the partly filled record is dropped,
    // and `error` already holds the reason.
    if (read.Failed()) return std::nullopt;
    // The access token is never read back: it lives in memory only.
    data._accessToken.clear();
    return data;
}

} // namespace qt
