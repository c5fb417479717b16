#pragma once
// The kit's in-house promotions: a small icon and a large banner picture each (local files).

#include <string>
#include <vector>

namespace qt {

class InPromotion {
public:
    enum class Style { Common = 0, FullPortrait = 1, FullLandscape = 2 };

    std::string icon;
    std::string banner;

    /// The promotions the kit reported, in its order.
    static std::vector<InPromotion> inPromotions;

    static void setStyle(Style style);
    /// Asks the kit for the list (it arrives through `_SyncDelegate`).
    static void synchronize();
    static const std::vector<InPromotion>& getInPromotions() { return inPromotions; }

    const std::string& Icon() const { return icon; }
    const std::string& Banner() const { return banner; }
    /// Opens this promotion.
    void click() const;

    /// The kit's promotions callback; on the kit's thread, so the list is replaced on the main thread.
    static void _SyncDelegate(const char* list);
    /// Replaces the list with the "icon,banner" pairs of `list`, separated by ";"; a part without
    /// exactly two fields is skipped (main thread).
    static void ApplyList(const std::string& list);
};

} // namespace qt
