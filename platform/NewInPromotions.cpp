/*
 * Drives the promotions of a scene from the kit's list and two remote settings. Start loads the
 * list, offers the start-up picture and then the icon; Update hides that picture, builds the
 * carousel after a short delay and asks for the banner ad. The icon, the panel and the page dots
 * share GameState::index as the current promotion, while the start-up picture has its own
 * Picture_Value. LoadPicture is the common last step that sets a sprite and may reveal the icon.
 */
#include "platform/NewInPromotions.h"

#include "core/GameHelper.h"
#include "core/GameState.h"
#include "core/Global.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefabs.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"
#include "platform/Drag.h"
#include "platform/KVAds.h"
#include "platform/KVAppInfo.h"
#include "platform/KVLog.h"
#include "platform/LocalPicture.h"

#include <random>

namespace qt {

namespace {
Ref<NewInPromotions> instance;

int Kpntj() { return KVAppInfo::getSetting("kpntj", 0, 1); }
int Tcntj() { return KVAppInfo::getSetting("tcntj", 0, 1); }
double Now() { return Time::realtimeSinceStartupAsDouble(); }
} // namespace

NewInPromotions* NewInPromotions::Instance() { return instance.get(); }

// A later object replaces the earlier one, so Instance follows the newest scene's promotions.
void NewInPromotions::Awake() { instance = Ref<NewInPromotions>(this); }

void NewInPromotions::Show(const Ref<UIImage>& image, bool visible) {
    if (image) image->gameObject()->SetActive(visible);
}

bool NewInPromotions::Visible(const Ref<UIImage>& image) { return image && image->gameObject()->activeSelf(); }

void NewInPromotions::Start() {
    // The spacing of the carousel pictures: at 640, picture 2 sits at x = 1280.
    pictureInterval = GameState::InpStyle == static_cast<int>(InPromotion::Style::FullLandscape) ? 1280 : 640;
    InPromotionList = InPromotion::getInPromotions();
    Debug::Log(std::to_string(InPromotionList.size()) + "*-*-*-*-*-*");
    // Both start hidden; the calls below show only what the settings allow.
    Show(mInpromotions_Icon, false);
    Show(mInpromotions_Picture, false);
    waitdt = Now();
    // The flag is in GameState, not in this object, so a later scene does not repeat the picture.
    // It is set even if the call returned early, which uses up the run's one chance.
    if (!GameState::isStartJoin) {
        GetInPromotions_KP();
        GameState::isStartJoin = true;
    }
    GetInPromotions_GD();
}

// Does not check the list for a random pick, which needs at least one promotion.
int NewInPromotions::Choose(int setting, int current) const {
    if (setting == 2) return 0;
    if (setting == 1) {
        static std::mt19937 random{std::random_device{}()};
        // Both bounds are inclusive, hence size - 1: three promotions give 0, 1 or 2.
        return std::uniform_int_distribution<int>(0, static_cast<int>(InPromotionList.size()) - 1)(random);
    }
    return current;
}

void NewInPromotions::GetInPromotions_KP() {
    const int k = Kpntj();
    if (k == 0 || InPromotionList.empty()) return;
    // 3 replaces the in-house picture with an interstitial ad, so the timer and picture flags stay
    // untouched.
    if (k == 3) {
        KVLog::debug(" Show Google Ads*-*-*-*-*-*-*-*-*-*-*-*-*");
        KVAds::showAd(KVAds::Type::interstitial);
        return;
    }
    // Only 1 draws at random; the other settings that get this far take the first promotion.
    Picture_Value = k == 1 ? Choose(1, 0) : 0;
    Show(blackBack, true);
    Show(mInpromotions_Picture, true);
    dt = Now();
    // Arms the timed hiding in Update, which counts from dt.
    getImageKP = true;
    GameState::isPictureReady = true;
    LoadPicture(InPromotionList[static_cast<std::size_t>(Picture_Value)].Banner(), mInpromotions_Picture);
}

void NewInPromotions::GetInPromotions_GD() {
    const int t = Tcntj();
    if (t == 0 || InPromotionList.empty()) return;
    GameState::isPictureReady = true;
    GameState::inpType = InpType::GD;
    // Opened from the icon, the panel has a close button and no quit / stay pair;
    // GetInPromotions_TC sets the reverse.
    if (Judge) Judge->SetActive(false);
    Show(Cancel_GD, true);
    // Settings other than 1 and 2 keep the index, so the rotation made by CancelGD carries over.
    GameState::index = Choose(t, GameState::index);
    Icon_Value = GameState::index;
    LoadIcon();
}

void NewInPromotions::LoadIcon() {
    // The index outlives this object while the list is loaded anew, so it may not fit; then the
    // icon is left alone.
    if (GameState::index >= 0 && GameState::index < static_cast<int>(InPromotionList.size()))
        LoadPicture(InPromotionList[static_cast<std::size_t>(GameState::index)].Icon(), mInpromotions_Icon);
}

void NewInPromotions::GetInPromotions_TC() {
    GameHelper::CloseBannerAd();
    const int t = Tcntj();
    if (t == 0 || InPromotionList.empty()) return;
    GameState::inpType = InpType::TC;
    if (mInpromotions_TC) mInpromotions_TC->SetActive(true);
    GameState::index = Choose(t, GameState::index);
    LoadIcon();
    if (Judge) Judge->SetActive(true);
    Show(Cancel_GD, false);
    GameState::isPictureReady = true;
}

void NewInPromotions::Update() {
    // After 5 seconds the picture goes at the first frame where the pointer is not over the UI.
    // pointBool makes this happen once.
    if (!pointBool && getImageKP && !EventSystem::IsPointerOverGameObject() && Now() - dt >= PictureSeconds) {
        pointBool = true;
        Show(mInpromotions_Picture, false);
    }
    UpdateIndicators();
    // load is set before building, so the carousel is built a single time.
    if (!load && Now() - waitdt >= CarouselDelay) {
        load = true;
        BuildCarousel();
    }
    const bool panelUp = mInpromotions_TC && mInpromotions_TC->activeSelf();
    // Runs after the timed hiding above, so the banner can be asked for in the very frame the
    // picture goes.
    if (!bannerBool && !panelUp && !Visible(mInpromotions_Picture)) {
        bannerBool = true;
        GameHelper::ShowBannerAd();
    }
    if (Input::GetKeyDown(KeyCode::Q)) GetInPromotions_TC();
}

void NewInPromotions::UpdateIndicators() {
    for (std::size_t i = 0; i < indicators.size(); ++i)
        if (indicators[i]) indicators[i]->SetActive(static_cast<int>(i) == GameState::index);
}

// A picture that cannot be read leaves the target's old sprite in place, yet the backdrop is still
// hidden and the icon still considered.
void NewInPromotions::LoadPicture(const std::string& path, const Ref<UIImage>& target) {
    // The kit's pictures are local files, so the picture is there at once.
    if (std::shared_ptr<Sprite> picture = LocalPicture::Load(path); picture && target) target->sprite = picture;
    Show(blackBack, false);
    if (Tcntj() != 0 && Kpntj() != 0 && mInpromotions_Icon && mInpromotions_Icon->sprite) Show(mInpromotions_Icon, true);
}

void NewInPromotions::BuildCarousel() {
    if (!content) return;
    Drag* drag = content->GetComponent<Drag>();
    GameObject* unactive = Global::FindChild(gameObject(), "unactive");
    GameObject* active = Global::FindChild(gameObject(), "active");
    for (std::size_t i = 0; i < InPromotionList.size(); ++i) {
        const std::string n = std::to_string(i);
        if (GameObject* picture = Prefabs::Instantiate("Picture", content->transform())) {
            picture->name = "Picture" + n;
            picture->transform()->SetLocalPosition({pictureInterval * static_cast<float>(i), 0});
            picture->transform()->SetLocalScale(pictureRate);
            auto* image = picture->GetComponent<UIImage>();
            LoadPicture(InPromotionList[i].Banner(), Ref<UIImage>(image));
            if (drag) {
                drag->imageList.emplace_back(image);
                // World positions, recorded in list order; IconToggleEvent later moves the strip
                // to one of them.
                drag->slotPositions.push_back(picture->transform()->position());
            }
        }
        // Each promotion gets a dot in both rows at the same offset. With 3 promotions the dots
        // sit at -40, 0 and 40; with 4 at -60, -20, 20 and 60.
        for (auto [holder, name] : {std::pair{unactive, "UnActive"}, std::pair{active, "Active"}}) {
            if (!holder) continue;
            GameObject* dot = Prefabs::Instantiate(name, holder->transform());
            if (!dot) continue;
            dot->name = name + n;
            dot->transform()->SetLocalScale(1);
            // A row centred on its holder.
            dot->transform()->SetLocalPosition(
                {DotSpacing * (static_cast<float>(i) - static_cast<float>(InPromotionList.size() - 1) / 2), 0});
            // Only the active dots are collected, so UpdateIndicators switches those and leaves
            // the other row standing.
            if (holder == active) indicators.emplace_back(dot);
        }
    }
}

void NewInPromotions::IconToggleEvent() {
    GameHelper::CloseBannerAd();
    const Drag* drag = content ? content->GetComponent<Drag>() : nullptr;
    const int count = static_cast<int>(InPromotionList.size());
    // The slots number as many as the promotions only once the carousel is built; before that the
    // strip stays put. The slot runs against the index: with 4 promotions, index 1 gives slot 3
    // and index 0 gives slot 0. Adding count before the last % keeps an index above count from
    // giving a negative slot.
    if (drag && count > 0 && drag->slotPositions.size() == InPromotionList.size())
        content->transform()->SetPosition(
            drag->slotPositions[static_cast<std::size_t>(((count - GameState::index) % count + count) % count)]);
    GameState::inpType = InpType::GD;
    if (Judge) Judge->SetActive(false);
    Show(Cancel_GD, true);
    if (GameState::index >= 0 && GameState::index < count)
        LoadPicture(InPromotionList[static_cast<std::size_t>(GameState::index)].Banner(), mInpromotions_Picture);
    if (mInpromotions_TC) mInpromotions_TC->SetActive(true);
}

void NewInPromotions::PictureEvent(int index) {
    // An index outside the list makes the click do nothing.
    if (index >= 0 && index < static_cast<int>(InPromotionList.size())) InPromotionList[static_cast<std::size_t>(index)].click();
}

void NewInPromotions::OpenCurrent() { PictureEvent(GameState::index); }

void NewInPromotions::TCPictureEvent() { OpenCurrent(); }

void NewInPromotions::KPPictureEvent() { OpenCurrent(); }

void NewInPromotions::HidePicture() {
    Show(mInpromotions_Picture, false);
    GameHelper::ShowBannerAd();
}

void NewInPromotions::CancelGD() {
    GameHelper::ShowBannerAd();
    if (mInpromotions_TC) mInpromotions_TC->SetActive(false);
    // An empty list would make the % below divide by zero.
    if (InPromotionList.empty()) return;
    // Wraps at the end: with 3 promotions, index 2 goes back to 0.
    GameState::index = (GameState::index + 1) % static_cast<int>(InPromotionList.size());
    LoadIcon();
}

void NewInPromotions::OKEvent() { Application::Quit(); }

void NewInPromotions::NOEvent() {
    // Unlike CancelGD this does not step on: 1 draws again, 2 returns to the first and other
    // settings keep the current one.
    GameState::index = Choose(Tcntj(), GameState::index);
    if (mInpromotions_TC) mInpromotions_TC->SetActive(false);
    LoadIcon();
}

void NewInPromotions::OnApplicationPause(bool paused) {
    // Coming back to the application removes the start-up picture, even before its time is up.
    if (!paused) Show(mInpromotions_Picture, false);
}

} // namespace qt
