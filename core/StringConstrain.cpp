/*
 * Fills the numbered placeholders of the message texts and draws one wording out of several. The
 * functions for single messages turn their number into text and pass it with their pattern to
 * Format, which does the replacing. Pick works apart from them and keeps its random state between
 * calls.
 */
#include "core/StringConstrain.h"

#include <random>
#include <vector>

namespace qt {

std::string StringConstrain::Format(std::string_view pattern, std::initializer_list<std::string> args) {
    std::vector<std::string> values(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A brace group counts as a placeholder only when it is all digits and an argument exists
        // at that index; otherwise, as with "{}" or "{name}", the brace is copied as plain text.
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (numeric) {
                    std::size_t index = std::stoul(std::string(digits));
                    if (index < values.size()) {
                        out += values[index];
                        // Jumps to the closing brace, so inserted text is not scanned again: an
                        // argument that itself holds "{0}" comes out as written.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string StringConstrain::ToolkitConfirmMsgFormat(int value) { return Format(ToolkitConfirmMsg, {std::to_string(value)}); }
std::string StringConstrain::UnlockMapConfirmTitleFormat(int value) { return Format(UnlockMapConfirmTitle, {std::to_string(value)}); }
std::string StringConstrain::UnlockMapConfirmMsgFormat(int value) { return Format(UnlockMapConfirmMsg, {std::to_string(value)}); }
std::string StringConstrain::ToolkitInsufficientMsgFormat(int value) { return Format(ToolkitInsufficientMsg, {std::to_string(value)}); }
std::string StringConstrain::SkinInsufficientMsgFormat(int value) { return Format(SkinInsufficientMsg, {std::to_string(value)}); }
std::string StringConstrain::UnlockMapInsufficientMsgFormat(int value) { return Format(UnlockMapInsufficientMsg, {std::to_string(value)}); }
std::string StringConstrain::ShowAdsRewardMsgFormat(int value, const std::string& type) {
    return Format(ShowAdsRewardMsg, {std::to_string(value), type});
}

const char* StringConstrain::Pick(std::span<const char* const> messages) {
    // Has to come before the draw: with no messages, size() - 1 would wrap around to a huge index.
    if (messages.empty()) return "";
    static std::minstd_rand random{std::random_device{}()};
    return messages[std::uniform_int_distribution<std::size_t>(0, messages.size() - 1)(random)];
}

} // namespace qt
