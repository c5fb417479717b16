#pragma once
// What the game knows of each booster besides its effect: whether it acts at once, its refusal
// words, its analytics label, its name in level data and its default price.

#include "play/ToolkitOffer.h"

#include <optional>
#include <string>
#include <vector>

namespace qt {

struct BoosterTypeHelper {
    static constexpr int Count = 9;

    /// True for every booster but the monster hunter (which picks a victim first).
    static bool IsInstant(ToolkitType type);
    /// The label of the purchase event ("Time freeze").
    static const char* EventLabel(ToolkitType type);
    /// The refusal popup's title and text (empty for boosters never refused by state).
    static const char* RefusalTitle(ToolkitType type);
    static const char* RefusalText(ToolkitType type);

    /// The booster's name in a level's `boosters` property ("freeze").
    static const char* DataName(ToolkitType type);
    /// A level pays its food times its chapter plus 10 per new star, so a chapter-1 level pays
    /// some 10 to 40 coins: a booster costs about one level's pay, and more in later chapters.
    static int DefaultCost(ToolkitType type, int chapter);
    /// Every booster at its default price, in type order: what a level without booster data offers.
    static std::vector<ToolkitOffer> DefaultOffers();

    /// Reads a `boosters` property: entries `name` or `name=price` separated by `;` (spaces
    /// allowed). A wrong entry is reported in `errors` (prefixed with `where`) and left out.
    static std::vector<ToolkitOffer> ParseOffers(const std::string& text, const std::string& where,
                                                 std::vector<std::string>& errors);
    /// The offers with every default price made the chapter's price.
    static std::vector<ToolkitOffer> Priced(std::vector<ToolkitOffer> offers, int chapter);
};

} // namespace qt
