#pragma once
// The game's front to the kit's ads: start-up and the ad gate, rewarded videos and what a video
// watched to the end pays.

#include "platform/KVAds.h"

#include <string>

namespace qt {

class AdsProxy {
public:
    enum class VideoType { VideoToGetRuby = 0, VideoToResurgence = 1, VideoToReduceTimes = 2 };

    /// The reward of the video being shown; stays until the next request.
    static VideoType m_videoType;
    static std::string m_Key;
    /// The skin index of a skin video.
    static int m_T_num;
    /// Ads are switched off for this installation.
    static bool ADSggkz;

    /// Wires the ad events, decides the gate and asks for the splash when the game opens at its menu.
    static void init();
    /// Ads are off: no splash, banner or interstitial, and rewards come without a video.
    static bool AdsSwitchedOff();

    static void PlayVideoByType(VideoType videoType);
    static void PlayVideoByType(VideoType videoType, const std::string& key);
    static void PlayVideoByType(VideoType videoType, int t_num);

    static void adCallback(KVAds::Type type, KVAds::Event event);

    /// The preference counting the videos watched toward skin `skin`.
    static std::string SkinVideoTimesKey(int skin);
    /// Videos needed to unlock a skin.
    static constexpr int SkinVideosToUnlock = 20;
    static constexpr int VideoCoins = 30;
};

} // namespace qt
