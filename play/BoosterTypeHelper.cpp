/*
 * Keeps one row of words and a base price for each booster and answers lookups by the type's
 * numeric value. Offers take two steps: ParseOffers and DefaultOffers leave an unstated price as
 * the ToolkitOffer::DefaultCost marker, and Priced later replaces the marker with the row's price
 * for the chapter. The row order must match the enum's values, since nothing in a row names its
 * type.
 */
#include "play/BoosterTypeHelper.h"

#include <charconv>

namespace qt {

namespace {
struct Vocabulary {
    const char* eventLabel;
    const char* refusalTitle;
    const char* refusalText;
    const char* dataName;
    int baseCost;
};

constexpr const char* EaterRefusal = "只能在没有任何星星的情况下使用.";
constexpr const char* HeldRefusal = "你已经拥有这个效果了.";

// Indexed by the type's value.
constexpr Vocabulary Table[BoosterTypeHelper::Count] = {
    {"Reverse Elixir", "", "", "reverse", 10},
    {"Helmet", "护盾", "你已经拥有了护盾效果.", "shield", 15},
    {"Monster Hunter", "怪物猎人", "已经没有任何怪物了.", "hunter", 35},
    {"Time freeze", "", "", "freeze", 30},
    {"Time slow", "", "", "slow", 20},
    {"Survival", "生存蛇", HeldRefusal, "survival", 25},
    {"Star Eater", "星食者", EaterRefusal, "star", 40},
    {"Immortal", "不朽的蛇", HeldRefusal, "immortal", 30},
    {"Star Fragment Eater", "星食者", EaterRefusal, "fragment", 15},
};

// A value outside 0 to Count - 1 gets row 0, so callers receive a valid reference even for a bad
// cast.
const Vocabulary& Of(ToolkitType type) {
    const int index = static_cast<int>(type);
    return Table[index >= 0 && index < BoosterTypeHelper::Count ? index : 0];
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

bool BoosterTypeHelper::IsInstant(ToolkitType type) { return type != ToolkitType::TOOLKIT_MONSTER_HUNTER; }
const char* BoosterTypeHelper::EventLabel(ToolkitType type) { return Of(type).eventLabel; }
const char* BoosterTypeHelper::RefusalTitle(ToolkitType type) { return Of(type).refusalTitle; }
const char* BoosterTypeHelper::RefusalText(ToolkitType type) { return Of(type).refusalText; }
const char* BoosterTypeHelper::DataName(ToolkitType type) { return Of(type).dataName; }

// A chapter below 1 counts as 1. With a base of 30 the price is 30 in chapters 0 and 1, and 90 in
// chapter 3.
int BoosterTypeHelper::DefaultCost(ToolkitType type, int chapter) { return Of(type).baseCost * (chapter < 1 ? 1 : chapter); }

std::vector<ToolkitOffer> BoosterTypeHelper::DefaultOffers() {
    std::vector<ToolkitOffer> offers;
    for (int i = 0; i < Count; ++i) offers.push_back({static_cast<ToolkitType>(i), ToolkitOffer::DefaultCost});
    return offers;
}

std::vector<ToolkitOffer> BoosterTypeHelper::ParseOffers(const std::string& text, const std::string& where,
                                                         std::vector<std::string>& errors) {
    std::vector<ToolkitOffer> offers;
    std::size_t begin = 0;
    // The last entry sets begin to size + 1, which ends the loop. A trailing ';' leaves begin
    // equal to size, giving one more empty entry that is skipped.
    while (begin <= text.size()) {
        std::size_t end = text.find(';', begin);
        if (end == std::string::npos) end = text.size();
        const std::string entry = Trim(text.substr(begin, end - begin));
        begin = end + 1;
        if (entry.empty()) continue;
        const auto equals = entry.find('=');
        // Without '=' the position is npos and substr takes the whole entry as the name.
        const std::string name = Trim(entry.substr(0, equals));
        std::optional<ToolkitType> type;
        for (int i = 0; i < Count; ++i)
            if (name == Table[i].dataName) type = static_cast<ToolkitType>(i);
        if (!type) {
            errors.push_back(where + ": unknown booster '" + name + "'");
            continue;
        }
        ToolkitOffer offer{*type, ToolkitOffer::DefaultCost};
        if (equals != std::string::npos) {
            const std::string price = Trim(entry.substr(equals + 1));
            int value = 0;
            // The whole price must be consumed: "12x" stops early, and an empty price as in
            // "freeze=" is an error, not a request for the default.
            const auto [last, error] = std::from_chars(price.data(), price.data() + price.size(), value);
            if (error != std::errc() || last != price.data() + price.size() || value < 0 || value > 100000) {
                errors.push_back(where + ": booster '" + name + "' needs a price from 0 to 100000, not '" + price + "'");
                continue;
            }
            offer.cost = value;
        }
        bool repeated = false;
        // The first accepted entry wins. Rejected ones were never added, so "freeze=x;freeze=20"
        // reports one bad price and still offers freeze at 20.
        for (const ToolkitOffer& earlier : offers) repeated = repeated || earlier.type == offer.type;
        if (repeated) {
            errors.push_back(where + ": booster '" + name + "' is offered twice");
            continue;
        }
        offers.push_back(offer);
    }
    return offers;
}

// Works on its own copy of the list. Only the marker is replaced: a plain "freeze" becomes 60 in
// chapter 2, while other costs are not scaled by the chapter.
std::vector<ToolkitOffer> BoosterTypeHelper::Priced(std::vector<ToolkitOffer> offers, int chapter) {
    for (ToolkitOffer& offer : offers)
        if (offer.cost == ToolkitOffer::DefaultCost) offer.cost = DefaultCost(offer.type, chapter);
    return offers;
}

} // namespace qt
