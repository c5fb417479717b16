/*
 * Turns a request body into typed values, refusing it with BadRequest at the first member that
 * breaks a rule. The constructor parses the text once and keeps the object; the readers then fetch
 * members through Member, which insists on presence, and check integers through ReadInt, which
 * insists on kind and range. Callers can therefore read all they need before storing anything, and
 * a reader that returns has returned valid values.
 */
#include "server/BodyReader.h"

#include "server/BadRequest.h"

#include <limits>

namespace qt::server {
namespace {

constexpr std::int32_t MaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MaxEnergy = 10;
constexpr std::int32_t MaxStars = 3;
constexpr std::size_t MaxNameCharacters = 24;

// Counts the code points of well-formed UTF-8 without control characters; throws on anything else.
std::size_t NameLength(const std::string& text) {
    std::size_t count = 0;
    // One pass decodes and counts: i moves by the sequence's byte length, count by one. "é" is two
    // bytes but adds one character to the count.
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            throw BadRequest("a name must not hold control characters");
        }
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte. The size test that follows keeps the inner loop
        // inside the text.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            throw BadRequest("a name must be UTF-8");
        }
        // Drops the length marker from the lead byte: for three bytes the mask is 0x7f >> 3 =
        // 0x0f, leaving four payload bits. Each continuation byte then adds six more.
        std::uint32_t point = length == 1 ? c : c & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                throw BadRequest("a name must be UTF-8");
            }
            point = (point << 6) | (next & 0x3f);
        }
        // The least code point each length may encode, indexed by length. Bytes c0 80 decode to 0,
        // below 0x80, so this overlong form is refused; surrogates and points above 0x10ffff are
        // refused with it.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            throw BadRequest("a name must be UTF-8");
        }
        i += length;
    }
    return count;
}

std::int32_t ReadInt(const nlohmann::json& value, std::string_view key, std::int32_t min, std::int32_t max) {
    // A number written with a fraction or exponent, such as 5.0, is parsed as floating point and
    // refused here, even when its value is whole.
    if (!value.is_number_integer()) {
        throw BadRequest("\"" + std::string(key) + "\" must be an integer");
    }
    // The parser keeps non-negative numbers unsigned; one beyond the signed range is out of range too.
    bool huge = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    // huge is tested first because an unsigned value above the signed 64-bit range would turn
    // negative when read as int64_t.
    if (huge || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max) {
        throw BadRequest("\"" + std::string(key) + "\" must lie in " + std::to_string(min) + ".." +
                         std::to_string(max));
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

} // namespace

BodyReader::BodyReader(const std::string& body) {
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw, so
    // the failure can be reported as BadRequest.
    body_ = nlohmann::json::parse(body, nullptr, false);
    if (body_.is_discarded()) {
        throw BadRequest("the body is not JSON");
    }
    if (!body_.is_object()) {
        throw BadRequest("the body must be a JSON object");
    }
}

bool BodyReader::Has(std::string_view key) const { return body_.contains(key); }

const nlohmann::json& BodyReader::Member(std::string_view key) const {
    auto found = body_.find(key);
    if (found == body_.end()) {
        throw BadRequest("\"" + std::string(key) + "\" is missing");
    }
    // Refers into body_, so it is valid only while this reader lives.
    return *found;
}

std::int32_t BodyReader::Int(std::string_view key, std::int32_t min, std::int32_t max) const {
    return ReadInt(Member(key), key, min, max);
}

std::string BodyReader::Text(std::string_view key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_string()) {
        throw BadRequest("\"" + std::string(key) + "\" must be a string");
    }
    return value.get<std::string>();
}

std::string BodyReader::PlayerName(std::string_view key) const { return CheckPlayerName(Text(key)); }

std::string BodyReader::CheckPlayerName(std::string name) {
    std::size_t length = NameLength(name);
    if (length == 0 || length > MaxNameCharacters) {
        throw BadRequest("a name must be 1 to 24 characters");
    }
    // front and back need a non-empty string, which the length check above has ensured.
    if (name.front() == ' ' || name.back() == ' ') {
        throw BadRequest("a name must not start or end with a space");
    }
    return name;
}

std::string BodyReader::DeviceId(std::string_view key) const {
    std::string id = Text(key);
    bool shaped = id.size() >= 16 && id.size() <= 128;
    for (char c : id) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == ':' || c == '-';
        shaped = shaped && allowed;
    }
    if (!shaped) {
        throw BadRequest("\"" + std::string(key) + "\" must be 16 to 128 letters, digits or . _ : -");
    }
    return id;
}

std::vector<LevelEntry> BodyReader::Levels() const {
    const nlohmann::json& list = Member("levels");
    if (!list.is_array()) {
        throw BadRequest("\"levels\" must be an array");
    }
    // Checked before reserve and before any entry is read, so an oversized list costs no further
    // work.
    if (list.size() > MaxLevelEntries) {
        throw BadRequest("\"levels\" holds too many entries");
    }
    std::vector<LevelEntry> levels;
    levels.reserve(list.size());
    for (const nlohmann::json& entry : list) {
        // The members must be known to exist before the lookups below: operator[] on a const JSON
        // object has no defined result for a missing key. Repeated level ids are not refused and
        // reach the caller as separate entries.
        if (!entry.is_object() || !entry.contains("level_id") || !entry.contains("score") || !entry.contains("star")) {
            throw BadRequest("each level entry must be an object with \"level_id\", \"score\" and \"star\"");
        }
        levels.push_back({ReadInt(entry["level_id"], "level_id", 1, MaxLevelId),
                          ReadInt(entry["score"], "score", 0, MaxInt), ReadInt(entry["star"], "star", 0, MaxStars)});
    }
    return levels;
}

Counters BodyReader::LifetimeCounters() const {
    return {Int("food", 0, MaxInt), Int("reverse_food", 0, MaxInt), Int("shield", 0, MaxInt), Int("died", 0, MaxInt)};
}

Wallet BodyReader::EnergyAndCoins() const {
    Wallet wallet{Int("num_energies", 0, MaxEnergy), Int("num_scoins_earn", 0, MaxInt),
                  Int("num_scoins_used", 0, MaxInt)};
    // The balance is optional but must agree when sent. Its range reaches below zero because
    // nothing here stops used from exceeding earned: 5 earned and 8 used calls for -3.
    if (Has("num_scoins") && Int("num_scoins", std::numeric_limits<std::int32_t>::min(), MaxInt) != wallet.Balance()) {
        throw BadRequest("\"num_scoins\" must equal \"num_scoins_earn\" minus \"num_scoins_used\"");
    }
    return wallet;
}

} // namespace qt::server
