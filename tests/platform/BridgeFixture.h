#pragma once
// The bridge over the real kit in a fresh world: the bridge's process-wide state is put back as
// a new process has it before and after each test, and the kit is destroyed after it.

#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "korvat/korvat.h"
#include "platform/AdsProxy.h"
#include "platform/AppDelegate.h"
#include "platform/InPromotion.h"
#include "platform/KVApp.h"
#include "platform/KVAppInfo.h"
#include "platform/KVGlobal.h"
#include "platform/KVLog.h"
#include "platform/KVLoom.h"
#include "platform/StringHelper.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qt::test {

class BridgeFixture : public ::testing::Test {
protected:
    // The bridge is tested over the kit's own first-run defaults, ads and all.
    BridgeFixture() {
        std::filesystem::remove(w.dataDir() / "korvat" / "settings.json");
        ResetBridge();
    }
    ~BridgeFixture() override {
        KVApp_destroy();
        ResetBridge();
        Application::ClearQuitRequest();
    }

    /// The game's start-up of the bridge, and the frame in which the kit's answers arrive.
    void Initialize(int channelId = 30000) {
        KVApp::initialize(4242, 1, channelId, "");
        w.Frames(1);
    }
    /// Settings the kit finds on its next start.
    void WriteKitSettings(const std::string& json) { w.WriteKitSettings(json); }

    static void ResetBridge() {
        KVApp::initialized = false;
        KVApp::_destroied = false;
        KVApp::mainThreadId = std::thread::id();
        KVApp::pauseFunc = KVApp::resumeFunc = nullptr;
        KVAppInfo::serviceId = KVAppInfo::serviceVersion = KVAppInfo::channelId = 0;
        KVAppInfo::prop.clear();
        KVAppInfo::_state = KVAppInfo::State::unset;
        KVAppInfo::DebugColorCounter = 0;
        InPromotion::inPromotions.clear();
        KVLog::_level = KVLog::Level::Debug;
        KVGlobal::platform = KVPlatform::Unkonw;
        StringHelper::registered = false;
        KVLoom::numThreads = 0;
        KVApplication::_OnApplicationEntered = KVApplication::_OnApplicationStageEntered = false;
        KVApplication::avatarObj = nullptr;
        AppDelegate::isDomestic = AppDelegate::isShowads = false;
        AdsProxy::ADSggkz = false;
        AdsProxy::m_videoType = AdsProxy::VideoType::VideoToGetRuby;
        AdsProxy::m_T_num = 0;
        GameState::playingTimes = 0;
        GameState::is5StarsDialogTrue = GameState::allowEvaluate = false;
        Time::SetTimeScale(1);
    }

    TestWorld w;
};

} // namespace qt::test
