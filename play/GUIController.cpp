/*
 * Runs the level's HUD: Update copies score and coins into the texts, while the buttons drive the
 * sprint and the in-level menu. Flags on the shared Common object (isHoldSprint, isGamePause,
 * isCantMove, isGateTurning) connect these parts, and the "Snake" and "Root" clocks carry out the
 * speed changes. Opening the menu pauses play, brings a backdrop and highlights from the object
 * pool and shows the boosters; closing reverses this. Pooled objects are found again by tag, not
 * remembered in fields, so their tags must equal their pool names.
 */
#include "play/GUIController.h"

#include "core/Common.h"
#include "core/GameHelper.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/ReverseFoodController.h"
#include "meta/InsufficientType.h"
#include "meta/PopupManager.h"
#include "platform/InsAdEvaluate.h"
#include "play/CameraCanvas.h"
#include "play/GameManager.h"
#include "play/ToolkitManager.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"
#include "snake/ObjectPool.h"

#include <string>

namespace qt {

namespace {
constexpr float ToolkitTutorialDelay = 0.2f;

// Null when there is no Timekeeper; callers check the result and then skip just the clock change,
// while their flags are still set.
GlobalClock* Clock(const char* key) {
    Timekeeper* keeper = Timekeeper::instance();
    return keeper ? keeper->Clock(key) : nullptr;
}

/// Fingers still on the screen: a touch in its ended phase has been lifted already.
int FingersDown() {
    int down = 0;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const TouchPhase phase = Input::GetTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) ++down;
    }
    return down;
}

/// The backdrop's picture: the sprite of its first child.
SpriteRenderer* BackdropImage(GameObject* backdrop) {
    // GetChild(0) needs at least one child, so a bare backdrop yields null and its callers skip
    // the fade.
    if (backdrop->transform()->childCount() == 0) return nullptr;
    return backdrop->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
}

/// The pickups that get a highlight while the menu is open, by tag, with the highlight's pool
/// (whose template carries the pool's name as its tag).
struct HighlightKind {
    const char* pickupTag;
    const char* pool;
};
constexpr HighlightKind HighlightKinds[] = {
    {Settings::StarTag, Settings::StarHighlightPool},
    {Settings::ReverseFoodTag, Settings::ReverseHighlightPool},
    {Settings::StarFragmentTag, Settings::StarFragmentHighlightPool},
    {Settings::HelmetTag, Settings::ShieldHighlightPool},
};
} // namespace

void GUIController::Start() {
    if (!scoreText)
        if (GameObject* found = GameObject::Find("ScoreText")) scoreText = Ref<Text>(found->GetComponent<Text>());
    if (!scoinText)
        if (GameObject* found = GameObject::Find("ScoinText")) scoinText = Ref<Text>(found->GetComponent<Text>());
    if (!menuImage)
        if (GameObject* found = GameObject::Find("MenuButton")) menuImage = Ref<UIImage>(found->GetComponent<UIImage>());
    Common* common = Common::ForPlay();
    // Leaving here keeps both buttons visible and usable in the tutorial; the text lookups above
    // still apply.
    if (common && common->isFreeStyleTutorial) return;
    for (const Ref<GameObject>& hidden : {exitButton, mapButton}) {
        if (!hidden) continue;
        if (auto* button = hidden->GetComponent<Button>()) button->interactable = false;
        // A CanvasGroup is preferred because its alpha covers the button's children too. Without
        // one, only the button's own image is made transparent, and interactable = false is what
        // stops clicks.
        if (auto* group = hidden->GetComponent<CanvasGroup>())
            group->SetAlpha(0), group->blocksRaycasts = false;
        else if (auto* image = hidden->GetComponent<UIImage>())
            image->SetAlpha(0);
    }
    isMenuShowed = false;
}

void GUIController::Update() {
    Common* common = Common::ForPlay();
    if (!common) return;
    if (scoreText) scoreText->text = std::to_string(common->score);
    if (scoinText) scoinText->text = std::to_string(UserData::Instance().Scoin());
    // Lifting the finger anywhere ends the sprint, also where the control does not hear it.
    if (common->isHoldSprint && FingersDown() == 0) Slower();
}

// Pausing does not clear isHoldSprint, so without the pause check a held sprint would go on
// scoring behind the menu.
void GUIController::FixedUpdate() {
    Common* common = Common::ForPlay();
    if (!common || !common->isHoldSprint || common->isCantMove || common->isGamePause) return;
    // The factor is the engine's time scale, not the "Snake" clock: 10 points a step at scale 1
    // and 5 at 0.5.
    common->score += Mathf::RoundToInt(Time::timeScale() * 10);
}

// --- sprint -----------------------------------------------------------------------------------

void GUIController::Sprint() {
    Common* common = Common::ForPlay();
    if (!common || !common->isGameStart || common->isCantMove || common->isGateTurning) return;
    SoundManager::Instance()->PlaySound(SoundID::RunFast, SoundType::Replace);
    // The duration is per unit of change, so going from 1 to 2 takes 1.5 s.
    if (GlobalClock* snake = Clock("Snake")) snake->LerpTimeScale(SprintTimeScale, SprintUpSeconds, true);
    common->isHoldSprint = true;
    SetSprintEffect(true);
}

// Has none of Sprint's guards, so a sprint can be ended even when the snake is dead or a gate is
// turning.
void GUIController::Slower() {
    // A sprint released early at 1.5 is back at 1 after 0.25 s, since half a unit takes half of
    // SprintDownSeconds.
    if (GlobalClock* snake = Clock("Snake")) snake->LerpTimeScale(1, SprintDownSeconds, true);
    if (Common* common = Common::ForPlay()) common->isHoldSprint = false;
    SetSprintEffect(false);
}

// The head is looked up by tag on each call, so no reference can go stale when the snake is
// replaced; with no head the effect is skipped.
void GUIController::SetSprintEffect(bool on) {
    GameObject* head = GameObject::FindWithTag(Settings::SnakeHead);
    MySnake* snake = head ? head->GetComponent<MySnake>() : nullptr;
    if (!snake) return;
    if (on)
        snake->ShowSprintEffect();
    else
        snake->HideSprintEffect();
}

// --- the in-level menu --------------------------------------------------------------------------

void GUIController::OnButtonMenu() {
    Common* common = Common::ForPlay();
    // This also blocks closing, so a menu already open stays open until the gate has finished.
    if (!common || common->isGateTurning) return;
    ToolkitManager* toolkits = ToolkitManager::Instance();
    // The branches mirror each other apart from the tutorial step. Anything added to the opening
    // side needs its counterpart on the closing side, or it outlasts the menu.
    if (!isMenuShowed) {
        ShowBackdrop();
        PauseGame();
        ShowHighlights();
        ShowMenuPanel(true);
        if (toolkits) toolkits->ShowToolkits();
        if (menuImage) menuImage->sprite = menuClicked;
        isMenuShowed = true;
        SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
        AdvanceToolkitTutorial();
    } else {
        HideBackdrop();
        ResumeGame();
        RemoveHighlights();
        ShowMenuPanel(false);
        if (toolkits) toolkits->HideToolkits();
        if (menuImage) menuImage->sprite = menuDefault;
        isMenuShowed = false;
        SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
    }
}

void GUIController::ShowMenuPanel(bool show) {
    if (!menuPanel) return;
    menuPanel->SetActive(show);
    if (!show) return;
    Transform* panel = menuPanel->transform();
    // Reopening within 0.3 s could find the previous pop-in still running, and two tweens would
    // then fight over the same scale.
    Tweens::Kill(panel);
    panel->SetLocalScale(MenuPopInScale);
    // OutBack overshoots the full size slightly before settling at 1.
    TweenExt::DOScale(panel, 1, MenuPopInSeconds)->SetEase(Ease::OutBack);
}

// Stopping the clock and setting the flag belong together: the clock halts what runs on it, while
// the flag stops the sprint score and switches CameraController from following to dragging.
void GUIController::PauseGame() {
    if (GlobalClock* root = Clock("Root")) root->SetLocalTimeScale(0);
    if (Common* common = Common::ForPlay()) common->isGamePause = true;
}

void GUIController::ResumeGame() {
    if (GlobalClock* root = Clock("Root")) root->SetLocalTimeScale(1);
    if (Common* common = Common::ForPlay()) common->isGamePause = false;
}

// --- the HUD's other buttons -------------------------------------------------------------------------

void GUIController::OpenSetting() {
    InsAdEvaluate::Instance()->OnlyShowInterstitialAd();
    PopupManager::Instance()->OpenPopupSetting();
}

void GUIController::OpenPopupXcoin() {
    PauseGame();
    PopupManager::Instance()->OpenPopupSuggestScoin(0, true, InsufficientType::None);
}

void GUIController::AddLife() {
    // A life count of 2 becomes 3 and 3 stays, so this button cannot raise it further.
    if (Common* common = Common::ShareInstance(); common && common->life <= 2) common->life += 1;
}

void GUIController::FinishThisLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->OnMapCompleted();
}

void GUIController::RecheckHighlight() {
    // Removal comes first, otherwise each remaining pickup would get a second highlight on top of
    // its old one.
    RemoveHighlights();
    ShowHighlights();
}

void GUIController::ShowBackdrop() {
    // A backdrop keeps its tag until its fade-out ends and it returns to the pool, so this also
    // finds one that is still closing.
    GameObject* backdrop = GameObject::FindWithTag(Settings::BGCanvasPool);
    if (backdrop) {
        // Still fading out from the last close: stop that (and its return to the pool), fade back.
        if (SpriteRenderer* image = BackdropImage(backdrop)) {
            Tweens::Kill(image);
            TweenExt::DOFade(image, BackdropAlpha, BackdropFadeTime);
        }
        return;
    }
    ObjectPool* pool = ObjectPool::instance();
    backdrop = pool ? pool->GetObjectForType(Settings::BGCanvasPool, false, -1) : nullptr;
    if (!backdrop) {
        Debug::LogWarning("GUIController: no backdrop template in the pool; the level is not darkened");
        return;
    }
    if (auto* canvas = backdrop->GetComponent<CameraCanvas>()) {
        // The camera has to be set before Cover, which does nothing without one. Covering now
        // avoids a first frame at the backdrop's old place.
        canvas->worldCamera = Ref<Camera>(Camera::main());
        canvas->Cover();
    }
    if (SpriteRenderer* image = BackdropImage(backdrop)) {
        // A backdrop from the pool may hold some other alpha; starting at 0 makes it fade in from
        // clear.
        image->SetAlpha(0);
        TweenExt::DOFade(image, BackdropAlpha, BackdropFadeTime);
    }
}

void GUIController::HideBackdrop() {
    GameObject* backdrop = GameObject::FindWithTag(Settings::BGCanvasPool);
    if (!backdrop) return;
    SpriteRenderer* image = BackdropImage(backdrop);
    if (!image) return;
    // Stops a fade-in still under way, so that it cannot work against the fade-out.
    Tweens::Kill(image);
    // The callback runs half a second later, when the backdrop or the pool may be gone, so it
    // holds a Ref and looks the pool up again.
    TweenExt::DOFade(image, 0, BackdropFadeTime)->OnComplete([backdrop = Ref<GameObject>(backdrop)] {
        if (ObjectPool* pool = ObjectPool::instance(); pool && backdrop) pool->PoolObject(backdrop.get());
    });
}

void GUIController::ShowHighlights() {
    ObjectPool* pool = ObjectPool::instance();
    if (!pool) return;
    for (const HighlightKind& kind : HighlightKinds)
        for (GameObject* pickup : GameObject::FindGameObjectsWithTag(kind.pickupTag)) {
            auto* reverseFood = pickup->GetComponent<ReverseFoodController>();
            // Eaten reverse food may still be found by its tag, so its flag decides. The other
            // pickups lack this component and pass.
            if (reverseFood && reverseFood->isEaten) continue;
            // The position is copied once: a highlight does not follow its pickup or vanish with
            // it, and RecheckHighlight is the way to bring them up to date.
            if (GameObject* highlight = pool->GetObjectForType(kind.pool, false, -1))
                highlight->transform()->SetPosition(pickup->transform()->position());
        }
}

void GUIController::RemoveHighlights() {
    ObjectPool* pool = ObjectPool::instance();
    if (!pool) return;
    // Searches by pool name, since that is the tag a highlight carries; the pickups have their own
    // tags and are left alone.
    for (const HighlightKind& kind : HighlightKinds)
        for (GameObject* highlight : GameObject::FindGameObjectsWithTag(kind.pool)) pool->PoolObject(highlight);
}

void GUIController::AdvanceToolkitTutorial() {
    // Once the tutorial is complete, opening the menu skips the object lookups altogether.
    if (UserData::Instance().CompleteToolkitTutorial()) return;
    GameObject* tutorial = GameObject::Find("ToolkitTutorial");
    GameObject* arrow = GameObject::Find("ArrowToolkitTutorial");
    if (!tutorial || !arrow) return;
    arrow->SetActive(false);
    // The second arrow appears 0.2 s after the first one goes. The tutorial object is held by Ref
    // and checked again because it may be destroyed in between.
    Tweens::DelayedCall(this, ToolkitTutorialDelay, [tutorial = Ref<GameObject>(tutorial)] {
        if (GameObject* next = tutorial ? Global::FindChild(tutorial.get(), "ArrowToolkitTutorial2") : nullptr)
            next->SetActive(true);
    });
}

} // namespace qt
