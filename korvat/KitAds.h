#pragma once
// The ads the kit simulates: a splash, a banner, interstitials and rewarded videos, each with its
// own state machine.
//
//   initialised   initialized, then a request: requestStart, requestEnd, ready
//                 (an ad kind switched off: requestStart, requestEndWithError)
//   shown         full screen (splash, interstitial, video): the game is paused, display, displayed,
//                 and the countdown runs; a banner: display, displayed, and it stays until hidden
//   closed        closed, then a full-screen ad gives the screen back with returned (or
//                 returnedWithTap after a click, or returnedWithViewCompleted for a video watched
//                 to the end) and the game is resumed; then the next request
//
// A splash may be skipped at once and closes itself when its countdown runs out; an
// interstitial offers its close button when the countdown has run out; a video may be closed at
// any time, and closed before its countdown has run out it pays nothing.

#include "korvat/KitSettings.h"
#include "korvat/korvat.h"

#include <array>
#include <functional>
#include <string>

namespace korvat {

class KitAds {
public:
    /// What the ads tell the kit: an ad event, and the game's screen covered (true) or given back.
    struct Listener {
        std::function<void(int type, int event)> event;
        std::function<void(bool covered)> screen;
        std::function<void(const std::string& line)> log;
    };

    static constexpr int kBanner = 1, kInterstitial = 2, kVideo = 3, kSplash = 4, kNative = 5;

    /// Loads every kind with the settings' behaviour; `pictures` are the house pictures the ads show.
    void Initialize(const KitSettings& settings, std::vector<std::string> pictures, Listener listener);
    bool initialized() const { return initialized_; }
    bool IsReady(int type) const;
    void Show(int type, int position);
    /// The game takes the ad down.
    void Hide(int type);
    /// The player pressed the close button.
    void Close(int type);
    void Click(int type);
    void Advance(float seconds);
    bool View(int type, KVAdView& view) const;
    /// The kinds showing, as bit type - 1.
    unsigned Showing() const;

private:
    /// A log line; before Initialize there is no one to tell, and the line is dropped.
    void Note(const std::string& line) const {
        if (listener_.log) listener_.log(line);
    }
    enum class Phase { Uninitialized, Failed, Ready, Showing };
    struct Slot {
        AdKind kind;
        Phase phase = Phase::Uninitialized;
        int position = 0;
        float secondsLeft = 0;
        bool clicked = false;
        std::string picture;
    };
    static bool IsFullScreen(int type) { return type != kBanner; }
    Slot* Find(int type);
    const Slot* Find(int type) const;
    void Request(int type);
    void Finish(int type);
    bool Closable(int type, const Slot& slot) const;

    bool initialized_ = false;
    std::array<Slot, 5> slots_; // by type - 1
    std::vector<std::string> pictures_;
    std::size_t nextPicture_ = 0;
    Listener listener_;
};

} // namespace korvat
