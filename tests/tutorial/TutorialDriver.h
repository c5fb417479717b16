#pragma once
// Drives the real game scenes the way a player does: taps mid-screen, taps on a named button
// where it is drawn, and waits for what shows up; and level 1 played through its lessons.

#include "core/Common.h"
#include "core/NrbfReader.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qt::test {

struct TutorialDriver {
    /// A spot of the lawn with no button over it.
    static constexpr Vector2 Lawn{200, 200};

    TestWorld& w;

    void TapAt(Vector2 point) {
        w.world().input().PressTouch(0, point);
        w.Frames(1);
        w.world().input().ReleaseTouch(0, point);
        w.Frames(1);
    }
    void Tap() { TapAt({375, 667}); }
    /// Taps the middle of the named UI object; false when it is not shown.
    bool Click(const std::string& name) { return Click(GameObject::Find(name)); }
    bool Click(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        TapAt((corners[0] + corners[2]) / 2);
        return true;
    }
    static bool Shown(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    /// Runs until the named object is shown (or hidden), at most `seconds`.
    bool WaitShown(const std::string& name, double seconds = 60) {
        return WaitFor([&] { return Shown(name); }, seconds);
    }
    bool WaitHidden(const std::string& name, double seconds = 20) {
        return WaitFor([&] { return !Shown(name); }, seconds);
    }
    bool WaitScene(const std::string& scene, double seconds = 3) {
        return WaitFor([&] { return SceneManager::GetActiveScene().name == scene; }, seconds);
    }
    template <class Condition>
    bool WaitFor(Condition done, double seconds) {
        const double end = w.world().time().realtime + seconds;
        while (!done()) {
            if (w.world().time().realtime >= end) return false;
            w.Frames(1);
        }
        return true;
    }

    /// Expects every text under `canvas` to fit its box (wrapped texts in height, the others in
    /// width too); gives how many texts it looked at.
    static int ExpectWordsFit(GameObject* canvas) {
        int texts = 0;
        for (Text* text : canvas->GetComponentsInChildren<Text>(true)) {
            if (text->text.value().empty()) continue;
            ++texts;
            const Rect box = text->GetComponent<RectTransform>()->rect();
            EXPECT_LE(text->preferredHeight(), box.height) << text->text;
            if (text->horizontalOverflow == HorizontalWrapMode::Overflow) {
                EXPECT_LE(text->preferredWidth(), box.width) << text->text;
            }
        }
        return texts;
    }

    /// The record as the file holds it now.
    static std::optional<UserData> SavedRecord() {
        std::ifstream in(Application::persistentDataPath() + "/" + UserData::UserDataFile, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto stream = NrbfReader::Read(bytes);
        if (!stream.ok) return std::nullopt;
        std::string error;
        return UserData::FromNrbf(stream.document, error);
    }
};

/// Level 1 by a new player's taps: every prompt read, each turn tapped where its prompt waits.
inline void PlayLevelOneLessons(TutorialDriver& p) {
    p.Tap(); // start
    ASSERT_TRUE(p.WaitShown("Level1Tutorial2", 3)) << "the hint shows while the snake runs";
    EXPECT_FALSE(Common::ShareInstance()->isGamePause);
    ASSERT_TRUE(p.WaitShown("Level1Tutorial4"));
    p.w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    // The tap prompt waits at the first bend: a tap on a button does not let the snake go.
    ASSERT_TRUE(p.WaitShown("Level1Tutorial41"));
    ASSERT_TRUE(p.Click("SprintButton"));
    p.w.Seconds(0.5);
    EXPECT_TRUE(TutorialDriver::Shown("Level1Tutorial41"));
    EXPECT_TRUE(Common::ShareInstance()->isGamePause);
    p.TapAt(TutorialDriver::Lawn);
    EXPECT_FALSE(TutorialDriver::Shown("Level1Tutorial41"));
    ASSERT_TRUE(p.WaitShown("Level1Tutorial3"));
    p.w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitShown("Level1Tutorial31"));
    p.TapAt(TutorialDriver::Lawn);
    ASSERT_TRUE(p.WaitShown("Level1Tutorial"));
    for (UIImage* image : GameObject::FindWithTag("MenuButton")->GetComponentsInChildren<UIImage>(true))
        EXPECT_FALSE(image->enabled()) << "the pause button is hidden while the lesson shows";
    p.w.Seconds(1.1);
    ASSERT_TRUE(p.Click("Btn"));
    ASSERT_TRUE(p.WaitFor([] { return Common::ShareInstance()->isMapCompleted; }, 30));
}

} // namespace qt::test
