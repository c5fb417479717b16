#pragma once
// The shop, opened on its skins tab. The skin tab lists every skin the game's art holds (skin n exists while "Snake/Skin{n}/dau"
// does), previews the selected one's head and body, and applies it when owned or buys it with
// coins. Choosing inside the popup changes nothing until the apply/buy button is pressed; the
// level and the main menu dress the snake in SelectedSkinIndex.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class ButtonSkin;
class Sprite;
class Text;
class ToggleManager;
class Transform;
class UIImage;

class PopupChangeSkin : public PopupAnim {
public:
    /// The game holds at most as many skins as this table has prices.
    static constexpr std::array<int, 9> Prices{0, 400, 400, 400, 700, 700, 1500, 4000, 4000};
    static constexpr const char* UsedText = "已应用";
    static constexpr const char* ChooseText = "应用";
    static constexpr const char* PriceSuffix = " 金币";
    /// The shop's tab of skins, the one it opens on (coins are tab 0, boosters tab 2).
    static constexpr int CharacterTab = 1;

    /// The resource path of a skin's part ("dau", "than", "skin_snake").
    static std::string SkinPart(int index, const char* part);

    /// The list container and the template name of one entry.
    Ref<Transform> content;
    std::string buttonSkinPref = "ButtonSkin";
    /// The preview: head and three body segments.
    Ref<UIImage> dau, than0, than1, than2;
    /// The entries, by skin index.
    std::vector<Ref<ButtonSkin>> buttonList;
    /// The apply/buy button's picture and its label.
    Ref<UIImage> selectBtn;
    Ref<Text> selectBtnText;
    std::shared_ptr<Sprite> chooseSprite, usedSprite, buySprite;
    std::array<int, 9> cost = Prices;
    /// The shop's tabs, and the coin balance on the coins tab, kept up to date while open.
    Ref<ToggleManager> tabs;
    Ref<Text> scoinText;
    bool isLoadSkin = false;
    bool isPurchased = false;

    /// Opening: builds the list once, opens, previews the skin in use.
    void OnShowPopup();
    /// Adds one entry per skin found, stopping at the first without a head picture.
    void LoadSkin();
    /// Previews skin `buttonIndex` and sets the apply/buy button for it.
    void OnSkinSelected(int buttonIndex);
    /// Applies the previewed skin when owned, else buys it (or asks for the missing coins).
    void OnUsedSkin();
    /// Gives the previewed skin without coins (the reward for its videos).
    void UnlockNewSkin();
    /// The video offer: a rewarded video toward the previewed skin, or a message when none is ready.
    void OnVideoOffer();
    /// Once per opening: un-highlights and closes. Also the back key.
    void OnExit();
    void OnButtonPress();

    int selectedButtonIndex() const { return _selectedButtonIndex; }

    void Update() override;

private:
    ButtonSkin* Entry(int index) const;
    /// The apply/buy button's look and label.
    void ShowButton(const std::shared_ptr<Sprite>& sprite, const std::string& label);
    /// Owns and applies skin i, saved.
    void Own(int i);
    void LogSkinEvent(const char* label, int value);

    int _selectedButtonIndex = 0;
};

} // namespace qt
