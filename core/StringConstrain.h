/*
 * Keeps message wordings as compile-time constants beside the functions that complete them. Each
 * text with a numbered placeholder has a function of the same name ending in Format, which
 * converts the number and calls the general Format. Texts without a placeholder are complete as
 * they stand. Messages that may have several wordings are arrays, a shape that Pick accepts
 * whatever their length.
 */
#pragma once
// The message texts the player reads, and the functions that fill their placeholders.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qt {

struct StringConstrain {
    static constexpr const char* BuyEnergyTitle = "Buy Energy";
    static constexpr std::array<const char*, 1> BuyEnergyMsg = {"Blah blah mua Energy nè... blah blah blah"};
    static constexpr const char* SuggestEnergyTitle = "Oops!";
    static constexpr std::array<const char*, 2> SuggestEnergyMsg = {
        "Your snake seems to be tired. Do you want get some energy?",
        "This snake can walk anymore. Get it some energy."};
    static constexpr const char* ToolkitConfirmTitle = "工具包确认";
    static constexpr const char* ToolkitConfirmMsg = "用{0}金币来使用这个道具?";
    // Shown directly, this would display the braces; UnlockMapConfirmTitleFormat(5) gives "解锁章节
    // 5".
    static constexpr const char* UnlockMapConfirmTitle = "解锁章节 {0}";
    static constexpr const char* UnlockMapConfirmMsg = "用{0}金币来解锁这个章节?";
    static constexpr const char* InsufficientTitle = "金币不足";
    static constexpr const char* ToolkitInsufficientMsg = "你还需要{0}金币来使用这个道具！";
    static constexpr const char* SkinInsufficientMsg = "你还需要{0}金币来购买这个皮肤！";
    static constexpr const char* UnlockMapInsufficientMsg = "你还需要{0}金币来解锁这个章节！";
    static constexpr const char* BuyScoinTitle = "获得金币";
    static constexpr std::array<const char*, 1> BuyScoinMsg = {"如果你愿意\n可以免费获得一些金币!"};
    // The 30 is part of the text and has no placeholder, so another amount means editing this
    // line.
    static constexpr const char* FreeScoinRewardMsg = "恭喜获得30金币！";
    static constexpr const char* NoVideoMsg = "请检查网络或稍后再试！";
    // {0} is the amount and {1} the reward's name: 2 and "energy" give "You have earned 2 energy
    // for watching ads!".
    static constexpr const char* ShowAdsRewardMsg = "You have earned {0} {1} for watching ads!";

    static std::string ToolkitConfirmMsgFormat(int value);
    static std::string UnlockMapConfirmTitleFormat(int value);
    static std::string UnlockMapConfirmMsgFormat(int value);
    static std::string ToolkitInsufficientMsgFormat(int value);
    static std::string SkinInsufficientMsgFormat(int value);
    static std::string UnlockMapInsufficientMsgFormat(int value);
    static std::string ShowAdsRewardMsgFormat(int value, const std::string& type);

    /// Composite formatting: "{0}", "{1}" … replaced by the arguments in order.
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args);
    /// One of the messages, drawn at random (a popup's wording); "" when there is none.
    static const char* Pick(std::span<const char* const> messages);
};

} // namespace qt
