/*
 * Keeps the list of promotions the kit reports and forwards style and click calls to the kit. The
 * list comes back through a callback, whose text is carried to the main thread and split there.
 */
#include "platform/InPromotion.h"

#include "korvat/korvat.h"
#include "platform/KVApp.h"

namespace qt {

namespace {
// Empty parts are kept: "a,b;" gives "a,b" and "", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}
} // namespace

std::vector<InPromotion> InPromotion::inPromotions = [] {
    std::vector<InPromotion> list;
    list.reserve(10);
    return list;
}();

void InPromotion::setStyle(Style style) { KVHubInPromotion_setStyle(static_cast<int>(style)); }

void InPromotion::synchronize() { KVHubInPromotion_synchronize(&InPromotion::_SyncDelegate); }

void InPromotion::click() const { KVHubInPromotion_click(icon.c_str()); }

void InPromotion::_SyncDelegate(const char* list) {
    // Copied because the queued action may run after this call returns; null becomes an empty
    // text, which leaves the list empty.
    std::string text = list ? list : "";
    KVApp::runInMainThread([text] { ApplyList(text); });
}

void InPromotion::ApplyList(const std::string& list) {
    inPromotions.clear();
    for (const std::string& part : Split(list, ';')) {
        std::vector<std::string> fields = Split(part, ',');
        if (fields.size() == 2) inPromotions.push_back({fields[0], fields[1]});
    }
}

} // namespace qt
