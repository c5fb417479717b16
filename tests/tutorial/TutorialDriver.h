#pragma once
// Drives the real game scenes the way a player does: taps mid-screen, taps on a named button
// where it is drawn, and waits for what shows up.

#include "core/NrbfReader.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qt::test {

struct TutorialDriver {
    TestWorld& w;

    void TapAt(Vector2 point) {
        w.world().input().PressTouch(0, point);
        w.Frames(1);
        w.world().input().ReleaseTouch(0, point);
        w.Frames(1);
    }
    void Tap() { TapAt({375, 667}); }
    /// Taps the middle of the named UI object; false when it is not shown.
    bool Click(const std::string& name) {
        GameObject* go = GameObject::Find(name);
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

} // namespace qt::test
