/*
 * Runs the level map: which buttons can be pressed, their stars, the scroll position, friends'
 * faces and the chapter unlocks. Start locks the buttons, then SettingLevelBtn rebuilds the map
 * from the user record and from what MapManager keeps of the level just played; it runs again
 * after a sign-in and a chapter purchase. LightStars animates star gains and starts the coin
 * count, and UnlockLevel waits for the stars before opening the next level. Scrolling also moves
 * the camera through CameraMovement, because the buttons are world sprites and do not follow the
 * UI content.
 */
#include "meta/MapSelectionController.h"

#include "core/GameHelper.h"
#include "core/Global.h"
#include "core/LevelEntry.h"
#include "core/Settings.h"
#include "core/StringConstrain.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/CameraMovement.h"
#include "meta/InsufficientType.h"
#include "meta/NonCanvasButton.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "online/AvatarPicture.h"
#include "platform/Analytics.h"
#include "play/MapManager.h"
#include "play/StatsManager.h"
#include "presentation/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
// Slots are numbered from 1 in the code below, so slot n is entry n - 1.
constexpr const char* StarSlots[] = {Settings::MapStar1, Settings::MapStar2, Settings::MapStar3};
constexpr const char* FriendSlots[] = {Settings::MapFriend1, Settings::MapFriend2, Settings::MapFriend3};
constexpr SoundID StarSounds[] = {SoundID::Star1, SoundID::Star2, SoundID::Star3};
// Shared by GoToBtn and Update, so that a drag or the wheel can stop a running scroll.
constexpr const char* ScrollTweenId = "MapScroll";
constexpr const char* LeaveTitle = "离开游戏";
constexpr const char* LeaveMessage = "确定要离开游戏吗？";

void PlayButtonOpen() { SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace); }
} // namespace

// --- start ---------------------------------------------------------------------------------------

void MapSelectionController::Start() {
    // Everything starts locked; SettingLevelBtn then opens just what the record allows.
    for (const Ref<GameObject>& level : _mapsBtnList)
        if (NonCanvasButton* button = level ? level->GetComponentInChildren<NonCanvasButton>(true) : nullptr)
            button->SetInteractable(false);
    for (const Ref<GameObject>& chapter : {unlockChapter2, unlockChapter3})
        if (auto* button = chapter ? chapter->GetComponent<NonCanvasButton>() : nullptr) button->SetInteractable(false);
    // Found before SettingLevelBtn runs, since that may already scroll the map and must take the
    // camera along.
    cameraMovement_ = Ref<CameraMovement>(FindObjectOfType<CameraMovement>());
    if (mapScroll) {
        Ref<MapSelectionController> self(this);
        mapScroll->onValueChanged.AddListener([self](Vector2) {
            if (self && self->cameraMovement_) self->cameraMovement_->CameraPosUpdate();
        });
    }
    if (cameraMovement_) cameraMovement_->CameraPosUpdate();
    SettingLevelBtn();
    GetFriendHightestLevel();
    GameHelper::ShowBannerAd();
}

// Levels count from 1, the list from 0. A level outside the list gives nullptr, so callers may ask
// for the level after the highest without checking the end.
NonCanvasButton* MapSelectionController::MapButtonOf(int level) const {
    if (level < 1 || level > static_cast<int>(_mapsBtnList.size()) || !_mapsBtnList[level - 1]) return nullptr;
    GameObject* button = Global::FindChild(_mapsBtnList[level - 1].get(), Settings::MapButton);
    return button ? button->GetComponent<NonCanvasButton>() : nullptr;
}

// Brings the whole map in line with the record. It also uses up the news of the level just played
// (isNewLevelUnlock, currentLevelPlayed), so a later call in the same visit draws the stars
// without animating them again.
void MapSelectionController::SettingLevelBtn() {
    UserData& user = UserData::Instance();
    MapManager* maps = MapManager::Instance();
    const auto& entries = user.MapsData();
    const int buttons = static_cast<int>(_mapsBtnList.size());

    // 1. A fresh record: level 1 only.
    if (entries.empty()) {
        _passedLevels = 0;
        if (NonCanvasButton* first = MapButtonOf(1)) first->SetInteractable(true);
        if (unlockChapter3) unlockChapter3->SetActive(false);
        ShowPrices();
        return;
    }
    // 2.
    _passedLevels = static_cast<int>(entries.size());
    const int h = user.HightestLevel();
    for (int level = 1; level <= std::min(h, buttons); ++level)
        if (NonCanvasButton* button = MapButtonOf(level)) button->SetInteractable(true);

    // 3. Stars, animated for the level just played.
    const int played = maps->currentLevelPlayed;
    int oldLevelStars = 0;
    for (const LevelEntry& entry : entries) {
        const int level = entry.GetInt(Settings::MapLevelKey).value_or(0);
        const int star = entry.GetInt(Settings::MapStarKey).value_or(0);
        NonCanvasButton* button = MapButtonOf(level);
        if (!button) continue;
        // A level passed for the first time shows no stars yet; UnlockLevel lights them one by
        // one.
        if (maps->isNewLevelUnlock && level == played)
            oldLevelStars = star;
        else if (level == played && maps->currentLevelStar < star)
            AppendStarAnim(button, maps->currentLevelStar, star);
        else
            SetStar(button, star, starUI);
    }

    // 4. Arriving without a level (from the menu) the map goes to the highest level's next one.
    const int p = played <= 0 ? h : played;
    // Puts the map back where the last scroll was heading, so that GoToBtn glides on from there. A
    // zero position means that none is stored.
    if (p > ScrollFromLevel && maps->lastLevelPos != Vector2{})
        SetContentY(maps->lastLevelPos.y);
    else
        maps->lastLevelPos = {};

    // 5. Scrolling and unlocking.
    auto levelObject = [this](int level) { return _mapsBtnList[level - 1].get(); };
    // With the highest level at or beyond the last button there is no next level to open, so the
    // map just goes to the last one.
    if (h >= buttons) {
        if (buttons > 0) GoToBtn(levelObject(buttons));
    } else if (maps->isNewLevelUnlock) {
        if (p > ScrollFromLevel && p + 1 <= buttons) GoToBtn(levelObject(p + 1));
        // The next level's button stays locked here; the coroutine opens it after the stars of the
        // level just passed.
        StartCoroutine(UnlockLevel(Ref<NonCanvasButton>(MapButtonOf(played)), oldLevelStars,
                                   Ref<NonCanvasButton>(MapButtonOf(h + 1)), h));
        maps->isNewLevelUnlock = false;
    } else {
        if (NonCanvasButton* next = MapButtonOf(h + 1)) next->SetInteractable(true);
        if (p > ScrollFromLevel && p + 1 <= buttons) GoToBtn(levelObject(p + 1));
    }

    // 6. The chapter unlocks follow the highest level; a shown one can be pressed.
    if (unlockChapter2 && h >= Settings::Chapter2Level) unlockChapter2->SetActive(false);
    if (unlockChapter3) unlockChapter3->SetActive(h >= Settings::Chapter2Level - 1 && h < Settings::Chapter3Level);
    for (const Ref<GameObject>& chapter : {unlockChapter2, unlockChapter3})
        if (auto* button = chapter ? chapter->GetComponent<NonCanvasButton>() : nullptr)
            button->SetInteractable(chapter->activeSelf());
    ShowPrices();

    // 7-9.
    maps->currentLevelPlayed = -1;
    CompleteTutorials(h);
    user.Save();
}

void MapSelectionController::ShowPrices() {
    const std::pair<Ref<GameObject>, Ref<GameObject>> pairs[] = {{unlockChapter2, unlockChapter2Price},
                                                                  {unlockChapter3, unlockChapter3Price}};
    for (const auto& [button, price] : pairs)
        if (button && price) price->SetActive(button->activeSelf());
}

// Marks lessons as done from the highest level alone, which also covers progress that came from a
// sign-in or a bought chapter. Flags are only set, never cleared. With h = 11, phases 1 and 2 and
// the toolkit lesson are complete, while phases 3 and 4 are left as they are. The caller saves the
// record.
void MapSelectionController::CompleteTutorials(int h) {
    UserData& user = UserData::Instance();
    // Each step only when the one before applied.
    if (h <= 2) return;
    user.SetCompleteTutorialPhase1(true);
    user.SetWasPlayedTutorial(true);
    if (h <= 4) return;
    user.SetCompleteTutorialPhase2(true);
    // The booster lesson sits in level 10, where the first beetle walks.
    if (h <= 10) return;
    user.SetCompleteToolkitTutorial(true);
    if (h <= 19) return;
    user.SetCompleteTutorialPhase3(true);
    if (h <= 25) return;
    user.SetCompleteTutorialPhase4(true);
}

// --- stars ---------------------------------------------------------------------------------------

void MapSelectionController::SetStar(NonCanvasButton* mapBtn, int star, const std::shared_ptr<Sprite>& starUI) {
    // A level with an entry can be played even if it has no stars, so this comes before the range
    // check.
    mapBtn->SetInteractable(true);
    if (star < 1 || star > 3) return;
    for (int slot = 0; slot < star; ++slot)
        if (auto* renderer = Global::FindChild<SpriteRenderer>(mapBtn->gameObject(), StarSlots[slot]))
            renderer->SetSprite(starUI);
}

// The slot picks the star, the rank picks the sound. Going from 1 star to 3 lights slot 2 with
// Star1 and slot 3 with Star2, so the sounds start from the first whatever was lit before.
void MapSelectionController::LightStar(GameObject* mapBtn, int slot, int rank) {
    auto* renderer = Global::FindChild<SpriteRenderer>(mapBtn, StarSlots[slot - 1]);
    if (!renderer) return;
    renderer->SetSprite(starUI);
    Transform* star = renderer->transform();
    // Ends a tween still running on this star, so that two do not drive its scale at once.
    Tweens::Kill(star);
    const Vector2 punch = transform()->localScale() * 1.5f;
    TweenExt::DOPunchScale(star, punch, 0.5f, 0, 0);
    if (!starMapSelectionEffect.empty()) Prefabs::Instantiate(starMapSelectionEffect, star->position(), 0);
    SoundManager::Instance()->PlaySound(StarSounds[rank - 1], SoundType::Replace);
}

// Lights the slots from first to last, one per StarStep after the lead, and returns the seconds
// until the last one lights. For slots 2 and 3 they light at lead + StarStep and lead + 2 ×
// StarStep, and the latter is returned.
float MapSelectionController::LightStars(GameObject* mapBtn, int first, int last, float lead) {
    Ref<MapSelectionController> self(this);
    Ref<GameObject> button(mapBtn);
    auto sequence = Tweens::Sequence(this);
    sequence->AppendInterval(lead);
    for (int slot = first, rank = 1; slot <= last; ++slot, ++rank) {
        // Queued one step before the last star. The coin display grows for 0.2 s and then waits
        // StarStep - 0.2 s, so the coins begin to count just as that star lights.
        if (slot == last) {
            const int amount = last - first + 1;
            sequence->AppendCallback([self, amount] {
                if (self) self->AddScoinAnim(amount, StarStep - 0.2f);
            });
        }
        sequence->AppendInterval(StarStep);
        sequence->AppendCallback([self, button, slot, rank] {
            if (self && button) self->LightStar(button.get(), slot, rank);
        });
    }
    return lead + StarStep * (last - first + 1);
}

// Lights all the stars from the first slot on. The result is how long that takes, 0 when there is
// nothing to light, and UnlockLevel uses it as its wait.
float MapSelectionController::SetStarAnimForPassedLevel(NonCanvasButton* mapBtn, int star) {
    mapBtn->SetInteractable(true);
    if (star < 1 || star > 3) return 0;
    return LightStars(mapBtn->gameObject(), 1, star, 0);
}

// Draws the stars already held at once and animates just the gain, after GainDelay. A count that
// did not rise animates nothing, so no coins are added.
void MapSelectionController::AppendStarAnim(NonCanvasButton* mapBtn, int oldStar, int newStar) {
    SetStar(mapBtn, oldStar, starUI);
    if (newStar < 1 || newStar > 3 || oldStar >= newStar) return;
    if (oldStar == 0) {
        Ref<MapSelectionController> self(this);
        Ref<NonCanvasButton> button(mapBtn);
        Tweens::DelayedCall(this, GainDelay, [self, button, newStar] {
            if (self && button) self->SetStarAnimForPassedLevel(button.get(), newStar);
        }, false);
        return;
    }
    LightStars(mapBtn->gameObject(), oldStar + 1, newStar, GainDelay);
}

// Adds CoinsPerStar for each star by counting the earned coins up, 0.2 s per star: 2 stars take
// 0.4 s. The tween itself writes the new amount, so the credit is complete only when it reaches
// its end.
void MapSelectionController::AddScoinAnim(int amount, float delay) {
    // The start of the count is taken now, before the delay, and the target is built on it.
    const float earned = static_cast<float>(UserData::Instance().EarnScoin());
    auto sequence = Tweens::Sequence(this);
    Transform* display = coinText ? coinText->transform() : nullptr;
    if (display) sequence->Append(TweenExt::DOScale(display, display->localScale() + Vector2{0.5f, 0.5f}, 0.2f));
    sequence->AppendInterval(delay);
    sequence->Append(Tweens::Float(this, earned, earned + amount * CoinsPerStar, amount * 0.2f, [](float value) {
        // Rounded rather than cut off, so that a float just below the target still ends on the
        // full amount.
        StatsManager::Instance()->SetEarnScoin(static_cast<int>(std::lround(value)));
    }));
    // The scale is read while the sequence is being built, before the display has grown, so this
    // returns it to its normal size.
    if (display) sequence->Append(TweenExt::DOScale(display, display->localScale(), 0.2f));
}

// Plays the stars of the passed level, then opens the next one. The buttons are held as Refs
// because the coroutine runs over many frames, and the new one is tested again after the last
// wait.
Coroutine MapSelectionController::UnlockLevel(Ref<NonCanvasButton> oldLevel, int starOldLevel,
                                              Ref<NonCanvasButton> levelBtn, int hightestLevel) {
    // Gives the scroll started by GoToBtn its 1 s to finish, so that the stars light in view.
    if (hightestLevel > ScrollFromLevel) co_await WaitForSeconds(1);
    if (oldLevel) co_await WaitForSeconds(SetStarAnimForPassedLevel(oldLevel.get(), starOldLevel));
    if (!levelBtn) co_return;
    levelBtn->SetInteractable(true);
    // Chosen by the level before the new one: at exactly Chapter2Level the button being opened is
    // the first of chapter 2 and gets that chapter's effect.
    const std::string& effect = hightestLevel < Settings::Chapter2Level   ? chapter1UnlockPref
                                : hightestLevel < Settings::Chapter3Level ? chapter2UnlockPref
                                                                          : chapter3UnlockPref;
    if (!effect.empty()) Prefabs::Instantiate(effect, levelBtn->transform()->position(), 0);
    co_await WaitForSecondsRealtime(PressDelay);
    // Unless a level was started meanwhile, the new level is pressed for the player.
    if (levelBtn && MapManager::Instance()->currentLevelPlayed == -1) levelBtn->OnTouchRelease();
}

// --- scrolling -----------------------------------------------------------------------------------

std::pair<float, float> MapSelectionController::ScrollRange() const {
    if (!mapContentPanel || !mapScroll) return {0, 0};
    const float view = mapScroll->viewRect()->rect().height;
    return {0, std::max(0.0f, mapContentPanel->rect().height - view)};
}

void MapSelectionController::SetContentY(float y) {
    if (!mapContentPanel) return;
    const auto [top, bottom] = ScrollRange();
    mapContentPanel->SetAnchoredPosition({mapContentPanel->anchoredPosition().x, std::clamp(y, top, bottom)});
    if (cameraMovement_) cameraMovement_->CameraPosUpdate();
}

// Glides the content to a button within 1 s. The button's world y is divided by ScrollFactor and
// shifted by ScrollOffset to get the content's anchored y.
void MapSelectionController::GoToBtn(GameObject* btn) {
    if (!mapContentPanel || !btn) return;
    const auto [top, bottom] = ScrollRange();
    // Kept inside the map's ends, so the scroll view does not pull it back.
    const Vector2 target{mapContentPanel->anchoredPosition().x,
                         std::clamp(btn->transform()->position().y / ScrollFactor + ScrollOffset, top, bottom)};
    // The view's own momentum and an earlier glide are stopped first, as either would go on moving
    // the content against the new tween.
    if (mapScroll) mapScroll->StopMovement();
    Tweens::Kill(TweenId(ScrollTweenId));
    Ref<RectTransform> content = mapContentPanel;
    Ref<MapSelectionController> self(this);
    Tweens::To(
        this, [content] { return content ? content->anchoredPosition() : Vector2{}; },
        [content, self](Vector2 position) {
            if (content) content->SetAnchoredPosition(position);
            if (self && self->cameraMovement_) self->cameraMovement_->CameraPosUpdate();
        },
        target, 1)
        ->SetEase(Ease::OutSine)
        ->SetId(ScrollTweenId);
    // Stores the goal rather than the current place, so a glide cut short still counts as having
    // arrived on the next visit.
    MapManager::Instance()->lastLevelPos = target;
}

void MapSelectionController::Update() {
    // A drag takes over from the map's own scrolling.
    if (mapScroll && mapScroll->isDragging()) Tweens::Kill(TweenId(ScrollTweenId));
    if (const float wheel = Input::mouseScrollDelta().y; wheel != 0 && mapContentPanel) {
        // The wheel takes over like a drag: the glide and the momentum end before the step is
        // applied, or they would override it. A positive wheel value lowers the content's y.
        Tweens::Kill(TweenId(ScrollTweenId));
        if (mapScroll) mapScroll->StopMovement();
        SetContentY(mapContentPanel->anchoredPosition().y - wheel * WheelStep);
    }
    // The back key closes the top popup; with none open it asks before leaving the game.
    PopupManager* popups = PopupManager::Instance();
    if (Input::GetKeyDown(KeyCode::Escape) && popups->OpenPopupNames().empty())
        popups->OpenPopupNotificationConfirm(LeaveTitle, LeaveMessage, [] { Application::Quit(); }, {});
}

// --- friends -------------------------------------------------------------------------------------

void MapSelectionController::GetFriendHightestLevel() {
    Ref<MapSelectionController> self(this);
    StartCoroutine(ApiManager::Instance()->GetFriendHightestLevel(
        [self](std::unique_ptr<ApiFriendHightestLevelResult> result) {
            if (!self || !result || result->Code != Settings::SuccessCode || !result->Data) return;
            for (const ApiFriendHightestLevelHashtable& row : *result->Data) {
                std::vector<FriendOnMap> friends;
                for (const ApiFriendHightestLevel& f : row.Friends) friends.push_back({f.FriendName, f.FriendAvatar});
                self->ShowFriends(row.Level, friends);
            }
        }));
}

void MapSelectionController::ShowFriends(int level, const std::vector<FriendOnMap>& friends) {
    NonCanvasButton* button = MapButtonOf(level);
    // Keeps the index below within the three slots; a longer list is not drawn at all.
    if (!button || friends.empty() || friends.size() > std::size(FriendSlots)) return;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        GameObject* slot = Global::FindChild(button->gameObject(), FriendSlots[i]);
        auto* face = slot ? slot->GetComponent<SpriteRenderer>() : nullptr;
        if (!face) continue;
        slot->SetActive(true);
        // The friend's picture replaces the default face at the face's size; without one the default stays.
        Ref<SpriteRenderer> target(face);
        AvatarPicture::Load(
            friends[i].avatar,
            [target](std::shared_ptr<Sprite> picture) {
                if (target && picture) target->SetSprite(FittedTo(picture, target->sprite()));
            },
            face);
    }
}

// Gives the picture a pixel density at which its longer side spans the larger side of the default
// face. A 200 × 100 picture on a face 0.5 units wide gets 200 / 0.5 = 400 pixels per unit and
// shows as 0.5 × 0.25. Without usable sizes the picture is returned unchanged, which also avoids
// dividing by zero.
std::shared_ptr<Sprite> MapSelectionController::FittedTo(const std::shared_ptr<Sprite>& picture,
                                                         const std::shared_ptr<Sprite>& place) {
    if (!place) return picture;
    const Rect r = picture->rect();
    const float side = std::max(r.width, r.height);
    const float width = std::max(place->size().x, place->size().y);
    if (side <= 0 || width <= 0) return picture;
    return Sprite::Create(picture->texture(), r, {0.5f, 0.5f}, side / width);
}

void MapSelectionController::LoginFB(std::function<void()> callback) {
    PopupManager::Instance()->ShowActivityIndicator();
    ApiManager::Instance()->LoginSync([callback = std::move(callback)](std::unique_ptr<ApiLoginResult> result) {
        // Hidden before the result is looked at, so that a failed sign-in does not leave the
        // indicator up. The callback runs only after a success.
        PopupManager::Instance()->HideActivityIndicator();
        if (!result) return;
        if (result->Code != Settings::SuccessCode) {
            Debug::Log(result->Message);
            Debug::Log(result->ResultMessage);
            return;
        }
        Debug::Log(result->Message);
        // The sign-in replaced the progress in the record: the map and the figures follow.
        if (auto* map = FindObjectOfType<MapSelectionController>()) {
            map->SettingLevelBtn();
            map->GetFriendHightestLevel();
        }
        StatsManager::Instance()->UpdateStats();
        if (callback) callback();
    });
}

// --- the map's buttons ---------------------------------------------------------------------------

void MapSelectionController::ShowScoresLeaderboard() {
    PopupManager::Instance()->OpenPopupScoreLeaderboard();
    PlayButtonOpen();
}

void MapSelectionController::OpenPopupShowSkin() {
    PopupManager::Instance()->OpenPopupChangeSkin();
    PlayButtonOpen();
}

void MapSelectionController::OpenPopupStats() {
    PopupManager::Instance()->OpenPopupUserStats();
    PlayButtonOpen();
}

void MapSelectionController::OpenPopupSuggestCoin() {
    // Opened by the player's own choice: no coins are missing, hence 0 and None.
    PopupManager::Instance()->OpenPopupSuggestScoin(0, true, InsufficientType::None);
    PlayButtonOpen();
}

void MapSelectionController::OpenPopupSuggestEnergy() {
    PopupManager::Instance()->OpenPopupSuggestEnergy(true);
    PlayButtonOpen();
}

void MapSelectionController::OpenSetting() { PopupManager::Instance()->OpenPopupMapSetting(); }

void MapSelectionController::UnlockChapter2() { UnlockChapter(2); }
void MapSelectionController::UnlockChapter3() { UnlockChapter(3); }

// Sells a chapter by making the last level before it count as reached; SettingLevelBtn then opens
// the level after it. Nothing is charged until the player confirms.
void MapSelectionController::UnlockChapter(int chapter) {
    const int lastOfPrevious = chapter == 2 ? Settings::Chapter2Level : Settings::Chapter3Level;
    const int price = Settings::UnlockChapterPrice;
    const int balance = UserData::Instance().Scoin();
    PopupManager* popups = PopupManager::Instance();
    if (balance < price) {
        // The popup is told the missing amount: a balance of 120 against a price of 500 would give
        // 380.
        popups->OpenPopupSuggestScoin(price - balance, false, InsufficientType::UnlockMap);
        return;
    }
    Ref<MapSelectionController> self(this);
    popups->OpenPopupNotificationConfirm(
        StringConstrain::UnlockMapConfirmTitleFormat(chapter), StringConstrain::UnlockMapConfirmMsgFormat(price),
        [self, chapter, lastOfPrevious, price] {
            StatsManager::Instance()->DecreaseScoin(price);
            MapManager* maps = MapManager::Instance();
            UserData& user = UserData::Instance();
            // A level that CheckLevel already confirms is not finished again with zeros.
            if (!maps->CheckLevel(lastOfPrevious)) maps->FinishLevel(0, 0, lastOfPrevious);
            // Never lowers the highest level reached.
            user.SetHightestLevel(std::max(user.HightestLevel(), lastOfPrevious));
            user.Save();
            // The purchase is charged and saved even if the map has gone meanwhile; only the
            // redraw depends on it.
            if (self) self->SettingLevelBtn();
            Analytics::Instance()->LogEvent(Analytics::Purchase, Analytics::PurchaseTypeChapter,
                                            StringConstrain::Format("Chapter 0{0}", {std::to_string(chapter)}), price);
        },
        {});
}

} // namespace qt
