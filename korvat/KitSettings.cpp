/*
 * Turns the settings text into a KitSettings and back, with defaults standing in for whatever is
 * absent or unusable. Parse starts from a copy of the defaults and lets a FieldReader overwrite
 * the fields that fit. ReadAd and ReadList make further readers for nested objects, each with a
 * longer path but the same problem list, so every message lands in the caller's list and names its
 * place. ToJson writes the members in the order it sets them, since the JSON type keeps insertion
 * order.
 */
#include "korvat/KitSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace korvat {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by ad type - 1, so the order must match the cases of KitSettings::Ad.
constexpr const char* kAdNames[] = {"banner", "interstitial", "video", "splash"};

/// Reads one field of `object` into `value` when it has the right kind; a wrong kind is a problem.
class FieldReader {
public:
    // Only the path is copied. The object and the problem list are held by reference and must
    // outlive the reader.
    FieldReader(const Json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    template <class T>
    void Read(const char* key, T& value) {
        // A missing key is no problem and leaves `value` alone, so the caller puts the default
        // there beforehand. A wrong kind does the same but is reported: "serviceId": "7" gives:
        // settings.json: "serviceId" should be a whole number, not "7"; using the default.
        auto it = object_.find(key);
        if (it == object_.end()) return;
        if (Fits<T>(*it)) {
            value = it->template get<T>();
            return;
        }
        Problem(std::string("\"") + key + "\" should be " + Kind<T>() + ", not " + it->dump() +
                "; using the default");
    }
    /// The member `key` when it is of kind `type`, else null (a wrong kind is a problem).
    const Json* Member(const char* key, Json::value_t type) {
        // The pointer returned leads into the parsed document and is good only as long as that
        // lives. Null covers both a missing member and a wrong kind, so callers treat the two
        // alike.
        auto it = object_.find(key);
        if (it == object_.end()) return nullptr;
        if (it->type() == type) return &*it;
        Problem(std::string("\"") + key + "\" should be " +
                (type == Json::value_t::array ? "a list" : "an object") + "; using the default");
        return nullptr;
    }
    void Problem(const std::string& text) { problems_.push_back("settings.json" + where_ + ": " + text); }
    const std::string& where() const { return where_; }
    std::vector<std::string>& problems() { return problems_; }

private:
    template <class T>
    static bool Fits(const Json& value) {
        // Kinds are not converted into each other: 1 is no boolean and 5.0 no whole number, though
        // 5 does for a float. The range tests come before the conversion: 3000000000 is above
        // INT32_MAX and refused for an int, 1e39 is above the largest float.
        if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
        else if constexpr (std::is_same_v<T, std::string>) return value.is_string();
        else if constexpr (std::is_floating_point_v<T>) // a double beyond T's range cannot be converted
            return value.is_number() && std::abs(value.template get<double>()) <= std::numeric_limits<T>::max();
        else if constexpr (std::is_same_v<T, int>)
            return value.is_number_integer() && value.template get<std::int64_t>() >= INT32_MIN &&
                   value.template get<std::int64_t>() <= INT32_MAX;
        else return value.is_number_integer();
    }
    template <class T>
    static const char* Kind() {
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        else if constexpr (std::is_same_v<T, std::string>) return "a text";
        else if constexpr (std::is_floating_point_v<T>) return "a number";
        else return "a whole number";
    }

    const Json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
};

// Reads on top of what `ad` already holds, so {"seconds": 8} changes the countdown and keeps the
// other two defaults. A null `ads` leaves everything as it was.
void ReadAd(FieldReader& parent, const Json* ads, const char* name, AdKind& ad) {
    if (!ads) return;
    auto it = ads->find(name);
    if (it == ads->end()) return;
    if (!it->is_object()) {
        parent.Problem(std::string("\"ads\".\"") + name + "\" should be an object; using the default");
        return;
    }
    FieldReader reader(*it, parent.where() + ".ads." + name, parent.problems());
    reader.Read("available", ad.available);
    reader.Read("seconds", ad.seconds);
    reader.Read("autoClose", ad.autoClose);
    // The reader checks the kind, not the sign. A negative countdown becomes 0 rather than the
    // default.
    if (ad.seconds < 0) {
        reader.Problem("\"seconds\" cannot be negative; using 0");
        ad.seconds = 0;
    }
}

/// Each element of `list` that is an object, read by `read`; other elements are problems.
template <class T, class ReadOne>
std::vector<T> ReadList(FieldReader& parent, const Json& list, const char* name, ReadOne read) {
    std::vector<T> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index is the place in the file's list, not in `items`, so promotions[1] still names
        // the second entry when the first was skipped.
        std::string where = parent.where() + "." + name + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            parent.problems().push_back("settings.json" + where + ": should be an object; skipped");
            continue;
        }
        FieldReader reader(list[i], where, parent.problems());
        // An empty optional drops the element; `read` has reported the reason itself.
        if (auto item = read(reader)) items.push_back(std::move(*item));
    }
    return items;
}

} // namespace

KitSettings KitSettings::Defaults(int serviceId, int serviceVersion, int channelId) {
    KitSettings s;
    s.serviceId = serviceId;
    s.serviceVersion = serviceVersion;
    s.channelId = channelId;
    std::random_device seed;
    std::mt19937_64 random(seed());
    // The shift leaves 62 bits, 0 to 2^62 - 1, and adding 1 gives 1 to 2^62, which fits a signed
    // 64-bit integer. Each call draws a new id; a "userId" in the text given to Parse replaces it.
    s.userId = static_cast<std::int64_t>(random() >> 2) + 1; // positive, never 0
    s.properties = {{"PAC_URL", "https://example.com/quarterturn/privacy"}};
    s.settings = {{"ggkz", "1"}, {"cpkz", "0"}, {"pjkz", "5"},  {"pjan", "1"},
                  {"kfkz", "0"}, {"kpntj", "1"}, {"tcntj", "1"}};
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        s.promotions.push_back({"promo" + n + "_icon.png", "promo" + n + "_banner.png",
                                "https://example.com/quarterturn/promotion" + n});
    }
    // The text says that stamina is full again and asks the player to come back and go on with the
    // levels. 9000 seconds are two and a half hours.
    s.notifications = {{"Quarterturn", "体力已经恢复满了，快回来继续闯关吧！", 9000}};
    return s;
}

KitSettings KitSettings::Parse(const std::string& text, const KitSettings& defaults,
                               std::vector<std::string>& problems) {
    KitSettings s = defaults;
    // With exceptions switched off, text that does not parse comes back as a discarded value,
    // which the next check tells apart from valid JSON that is not an object.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(std::string("settings.json is ") +
                           (root.is_discarded() ? "not valid JSON" : "not a JSON object") + "; using the defaults");
        return s;
    }
    FieldReader reader(root, "", problems);
    reader.Read("serviceId", s.serviceId);
    reader.Read("serviceVersion", s.serviceVersion);
    reader.Read("channelId", s.channelId);
    reader.Read("appVersion", s.appVersion);
    reader.Read("state", s.state);
    reader.Read("userId", s.userId);
    reader.Read("logLevel", s.logLevel);
    reader.Read("storeUrl", s.storeUrl);
    reader.Read("customerServiceUrl", s.customerServiceUrl);
    // Read has only made sure of a whole number, so the range is checked afterwards: a state of 7
    // is reported and the default put back.
    if (s.state < 0 || s.state > 2) {
        reader.Problem("\"state\" is 0, 1 or 2; using " + std::to_string(defaults.state));
        s.state = defaults.state;
    }
    if (s.logLevel < 0 || s.logLevel > 5) {
        reader.Problem("\"logLevel\" is 0 to 5; using " + std::to_string(defaults.logLevel));
        s.logLevel = defaults.logLevel;
    }

    if (const Json* properties = reader.Member("properties", Json::value_t::object)) {
        // The file's object replaces the default properties instead of being merged with them, so
        // {} leaves none at all. The defaults stay only when the member is missing or of the wrong
        // kind.
        s.properties.clear();
        for (const auto& [key, value] : properties->items()) {
            if (value.is_string()) s.properties[key] = value.get<std::string>();
            else reader.Problem("property \"" + key + "\" should be a text; skipped");
        }
    }
    if (const Json* settings = reader.Member("settings", Json::value_t::object)) {
        s.settings.clear();
        for (const auto& [key, value] : settings->items()) {
            // A number is kept as its JSON text, so 5 and "5" both end up as "5". True, false,
            // null, lists and objects are refused.
            if (value.is_string()) s.settings[key] = value.get<std::string>();
            else if (value.is_number()) s.settings[key] = value.dump();
            else reader.Problem("setting \"" + key + "\" should be a number or a text; skipped");
        }
    }
    if (const Json* promotions = reader.Member("promotions", Json::value_t::array)) {
        s.promotions = ReadList<Promotion>(reader, *promotions, "promotions", [](FieldReader& r) {
            Promotion p;
            r.Read("icon", p.icon);
            r.Read("banner", p.banner);
            r.Read("url", p.url);
            // Both pictures are required, while an empty url is accepted, as a promotion may lead
            // nowhere.
            if (p.icon.empty() || p.banner.empty()) {
                r.Problem("a promotion needs an \"icon\" and a \"banner\"; skipped");
                return std::optional<Promotion>();
            }
            return std::optional<Promotion>(p);
        });
    }
    if (const Json* notifications = reader.Member("notifications", Json::value_t::array)) {
        s.notifications = ReadList<Notification>(reader, *notifications, "notifications", [](FieldReader& r) {
            Notification n;
            r.Read("title", n.title);
            r.Read("text", n.text);
            r.Read("afterSeconds", n.afterSeconds);
            // No field is required here: {} yields a notification with empty texts and a delay of
            // 0.
            return std::optional<Notification>(n);
        });
    }
    const Json* ads = reader.Member("ads", Json::value_t::object);
    ReadAd(reader, ads, "banner", s.banner);
    ReadAd(reader, ads, "interstitial", s.interstitial);
    ReadAd(reader, ads, "video", s.video);
    ReadAd(reader, ads, "splash", s.splash);
    return s;
}

std::string KitSettings::ToJson() const {
    Json root;
    root["serviceId"] = serviceId;
    root["serviceVersion"] = serviceVersion;
    root["channelId"] = channelId;
    root["appVersion"] = appVersion;
    root["state"] = state;
    root["userId"] = userId;
    root["logLevel"] = logLevel;
    // Set even when there is nothing to put in: {} reads back as no properties, whereas a missing
    // member would make Parse bring the defaults back. The same holds for the settings and the two
    // lists below.
    root["properties"] = Json::object();
    for (const auto& [key, value] : properties) root["properties"][key] = value;
    root["settings"] = Json::object();
    for (const auto& [key, value] : settings) {
        // Text that is a JSON whole number is written as a number, so "5" becomes 5 and Parse
        // turns it into "5" again. "1.5", "05" and "abc" stay texts.
        Json number = Json::parse(value, nullptr, false);
        root["settings"][key] = number.is_number_integer() ? number : Json(value);
    }
    root["promotions"] = Json::array();
    for (const Promotion& p : promotions) root["promotions"].push_back({{"icon", p.icon}, {"banner", p.banner}, {"url", p.url}});
    for (int type = 1; type <= 4; ++type) {
        // Ad returns null outside 1 to 4, so the loop's bounds are what makes this dereference
        // valid.
        const AdKind& ad = *Ad(type);
        root["ads"][kAdNames[type - 1]] = {{"available", ad.available}, {"seconds", ad.seconds}, {"autoClose", ad.autoClose}};
    }
    root["storeUrl"] = storeUrl;
    root["customerServiceUrl"] = customerServiceUrl;
    root["notifications"] = Json::array();
    for (const Notification& n : notifications)
        root["notifications"].push_back({{"title", n.title}, {"text", n.text}, {"afterSeconds", n.afterSeconds}});
    return root.dump(2) + "\n";
}

// The numbers are those of KitAds::kBanner to kSplash. The pointer leads into this object, so it
// must not be kept longer than the settings themselves.
const AdKind* KitSettings::Ad(int type) const {
    switch (type) {
    case 1: return &banner;
    case 2: return &interstitial;
    case 3: return &video;
    case 4: return &splash;
    default: return nullptr;
    }
}

} // namespace korvat
