#pragma once
// Process-wide flags of the ad, rating and promotion logic and of the tap-to-play prompt. Never saved.

namespace qt {

/// Which promotion source is showing.
enum class InpType { None = 0, TC = 1, GD = 2 };

struct GameState {
    static inline int playingTimes = 0;
    static inline bool is5StarsDialogTrue = false;
    static inline bool allowEvaluate = false;
    static inline bool isStartJoin = false;
    static inline bool isPictureReady = false;
    static inline InpType inpType = InpType::None;
    /// Style of the in-house promotion.
    static inline int InpStyle = 0;
    static inline int index = 0;
    static inline bool isJoinNewer = false;
};

} // namespace qt
