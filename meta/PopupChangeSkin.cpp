/*
 * Runs the skin shop: a list of skins, a snake preview, and one button that buys or equips the
 * previewed skin. OnShowPopup builds the list once and previews the equipped skin; a press on an
 * entry goes to OnSkinSelected, which sets _selectedButtonIndex and isPurchased. OnUsedSkin,
 * UnlockNewSkin and OnVideoOffer then act on that preview, so a selection has to come before them.
 * Ownership and the equipped index are kept in UserData.
 */
#include "meta/PopupChangeSkin.h"

#include "core/GameHelper.h"
#include "core/Global.h"
#include "core/StringConstrain.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/ButtonSkin.h"
#include "meta/InsufficientType.h"
#include "meta/PopupCommon.h"
#include "meta/PopupManager.h"
#include "meta/ToggleManager.h"
#include "platform/AdsProxy.h"
#include "platform/Analytics.h"
#include "play/StatsManager.h"
#include "presentation/SoundManager.h"

#include <algorithm>
#include <cstdio>

namespace qt {

// Builds a resource path: index 3 and part "dau" give "Snake/Skin3/dau".
std::string PopupChangeSkin::SkinPart(int index, const char* part) {
    return "Snake/Skin" + std::to_string(index) + "/" + part;
}

void PopupChangeSkin::OnShowPopup() {
    if (tabs) tabs->Select(CharacterTab);
    // The list must exist before OnSkinSelected below, which looks up the entry to highlight and
    // to read a price from.
    LoadSkin();
    if (!gameObject()->activeSelf()) OpenPopup(gameObject());
    // Goes through the same path as a press on an entry, so each opening logs "Select Skin" before
    // "Open".
    OnSkinSelected(UserData::Instance().SelectedSkinIndex());
    Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupTypeSkin, "Open", 0);
}

void PopupChangeSkin::LoadSkin() {
    // The list survives closing, so a later opening must not add the entries a second time.
    if (isLoadSkin) return;
    isLoadSkin = true;
    // The price table bounds the list as much as the art does.
    for (int n = 0; n < static_cast<int>(cost.size()) && Resources::Exists(SkinPart(n, "dau")); ++n) {
        GameObject* entry = Prefabs::Instantiate(buttonSkinPref, content.get());
        if (!entry) break;
        entry->name = "ButtonSkin" + std::to_string(n);
        if (auto* image = Global::FindChild<UIImage>(entry, "Image"))
            image->sprite = Resources::LoadSprite(SkinPart(n, "skin_snake"));
        auto* button = entry->GetComponent<ButtonSkin>();
        if (!button) button = entry->AddComponent<ButtonSkin>();
        button->skinIndex = n;
        button->price = cost[n];
        button->SetSelected(false);
        buttonList.emplace_back(button);
    }
    for (const Ref<ButtonSkin>& entry : buttonList) {
        auto* click = entry->GetComponent<Button>();
        if (!click) continue;
        // Captures the index by value and the popup as a Ref, so a click after the popup is gone
        // does nothing.
        click->onClick.AddListener([popup = Ref<PopupChangeSkin>(this), index = entry->skinIndex] {
            if (popup) popup->OnSkinSelected(index);
        });
    }
}

ButtonSkin* PopupChangeSkin::Entry(int index) const {
    if (index < 0 || index >= static_cast<int>(buttonList.size())) return nullptr;
    return buttonList[static_cast<std::size_t>(index)].get();
}

void PopupChangeSkin::OnSkinSelected(int buttonIndex) {
    // A skin lacking a picture leaves the previous one in the preview; head and body are checked
    // separately.
    if (Resources::Exists(SkinPart(buttonIndex, "dau")) && dau) dau->sprite = Resources::LoadSprite(SkinPart(buttonIndex, "dau"));
    if (Resources::Exists(SkinPart(buttonIndex, "than"))) {
        const auto body = Resources::LoadSprite(SkinPart(buttonIndex, "than"));
        for (const Ref<UIImage>& segment : {than0, than1, than2})
            if (segment) segment->sprite = body;
    }
    const UserData& data = UserData::Instance();
    const auto& owned = data.SkinPurchasedIndexList();
    isPurchased = std::find(owned.begin(), owned.end(), buttonIndex) != owned.end();
    // Three cases: owned and equipped shows UsedText, owned but not equipped shows ChooseText, and
    // not owned shows the price, so a price of 500 reads "500" followed by PriceSuffix. An unowned
    // index without an entry leaves the button as it was.
    if (isPurchased && data.SelectedSkinIndex() == buttonIndex)
        ShowButton(usedSprite, UsedText);
    else if (isPurchased)
        ShowButton(chooseSprite, ChooseText);
    else if (ButtonSkin* entry = Entry(buttonIndex))
        ShowButton(buySprite, std::to_string(entry->price) + PriceSuffix);

    // The old entry is cleared before the new one is marked; in the reverse order, selecting the
    // same skin twice would end with its mark removed.
    if (ButtonSkin* previous = Entry(_selectedButtonIndex)) previous->SetSelected(false);
    _selectedButtonIndex = buttonIndex;
    if (ButtonSkin* entry = Entry(buttonIndex)) entry->SetSelected(true);
    LogSkinEvent("Select Skin", buttonIndex);
}

void PopupChangeSkin::OnUsedSkin() {
    const int i = _selectedButtonIndex;
    // An owned skin is equipped without charge, and this relies on OnSkinSelected or Own having
    // updated isPurchased for the current preview.
    if (isPurchased) {
        UserData::Instance().SetSelectedSkinIndex(i);
        UserData::Instance().Save();
        ShowButton(usedSprite, UsedText);
        LogSkinEvent("Switch Skin", i);
        SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
        return;
    }
    ButtonSkin* entry = Entry(i);
    if (!entry) return;
    const int price = entry->price;
    const int balance = UserData::Instance().Scoin();
    if (balance < price) {
        // Passes on the missing amount: a price of 300 with a balance of 120 gives 180. A balance
        // equal to the price goes on to the purchase.
        PopupManager::Instance()->OpenPopupSuggestScoin(price - balance, false, InsufficientType::Skin);
        return;
    }
    // The price is taken first because Own ends by saving the record.
    StatsManager::Instance()->DecreaseScoin(price);
    Own(i);
    char label[32];
    std::snprintf(label, sizeof label, "Skin index %02d", i);
    Analytics::Instance()->LogEvent(Analytics::Purchase, Analytics::PurchaseTypeSkin, label, price);
    LogSkinEvent("Buy Skin", i);
    SoundManager::Instance()->PlaySound(SoundID::Wrong, SoundType::Replace);
}

// Grants whichever skin is previewed at the time of the call and takes no coins.
void PopupChangeSkin::UnlockNewSkin() { Own(_selectedButtonIndex); }

void PopupChangeSkin::Own(int i) {
    UserData& data = UserData::Instance();
    data.SetSelectedSkinIndex(i);
    auto& owned = data.SkinPurchasedIndexList();
    // A second unlock of the same skin must not list it twice.
    if (std::find(owned.begin(), owned.end(), i) == owned.end()) owned.push_back(i);
    data.Save();
    ShowButton(usedSprite, UsedText);
    // Makes the next press of the button take the equip branch instead of paying again.
    isPurchased = true;
}

void PopupChangeSkin::OnVideoOffer() {
    // Twenty videos watched to the end unlock the previewed skin.
    if (GameHelper::IsVideoReady()) {
        // Only starts the video for the previewed skin; nothing is unlocked at this point.
        AdsProxy::PlayVideoByType(AdsProxy::VideoType::VideoToReduceTimes, _selectedButtonIndex);
    } else {
        PopupManager::Instance()->OpenCommon();
        if (PopupCommon* message = PopupCommon::Instance()) message->SetText(StringConstrain::NoVideoMsg);
    }
    OnButtonPress();
}

void PopupChangeSkin::OnExit() {
    // The close button's handler and the back key in Update share this path, and Update can still
    // run while the close animation plays, so the guard lets only the first call through.
    if (!TakeClick()) return;
    if (ButtonSkin* entry = Entry(_selectedButtonIndex)) entry->SetSelected(false);
    DeactivePopupAnim(gameObject());
    SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupChangeSkin::OnButtonPress() { SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace); }

void PopupChangeSkin::ShowButton(const std::shared_ptr<Sprite>& sprite, const std::string& label) {
    if (selectBtn && sprite) selectBtn->sprite = sprite;
    if (selectBtnText) selectBtnText->text = label;
}

void PopupChangeSkin::LogSkinEvent(const char* label, int value) {
    Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupTypeSkin, label, value);
}

void PopupChangeSkin::Update() {
    if (BackKeyPressed()) OnExit();
    // The coin popup opened over the shop may pay coins.
    if (scoinText) {
        const std::string balance = std::to_string(UserData::Instance().Scoin());
        // Comparing each frame picks up a balance changed from anywhere, while the text is written
        // only when it differs.
        if (scoinText->text != balance) scoinText->text = balance;
    }
}

} // namespace qt
