#pragma once
// Shortcut tweens over engine types, named as DOTween's: each targets the transform (or the fading
// component), so it dies with its object and Tweens::Kill(target) finds it.
//
//   TweenExt::DOPunchScale(child, {0.5f, 0.5f}, 0.5f, 0, 0);
//   TweenExt::DOMove(transform(), goal, 0.3f)->SetEase(Ease::OutBack)->OnComplete([this] { Land(); });

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace qt {

class Fadeable;
class Transform;

/// How a rotation tween reaches its end angle.
enum class RotateMode {
    Fast,          ///< the shorter way round, never more than 180 degrees
    FastBeyond360, ///< the whole difference, so 720 turns twice
};

/// The shortcuts. A null transform or fadeable logs an error and gives an inert tween.
class TweenExt {
public:
    /// World position.
    static TweenPtr DOMove(Transform* transform, Vector2 endValue, float duration);
    /// The world x only; y stays free for other code.
    static TweenPtr DOMoveX(Transform* transform, float endValue, float duration);
    /// The world y only.
    static TweenPtr DOMoveY(Transform* transform, float endValue, float duration);
    /// Local position.
    static TweenPtr DOLocalMove(Transform* transform, Vector2 endValue, float duration);
    /// World angle in degrees.
    static TweenPtr DORotate(Transform* transform, float endAngle, float duration, RotateMode mode = RotateMode::Fast);
    /// Local angle in degrees.
    static TweenPtr DOLocalRotate(Transform* transform, float endAngle, float duration,
                                  RotateMode mode = RotateMode::Fast);
    /// Local scale, the same on both axes.
    static TweenPtr DOScale(Transform* transform, float endValue, float duration);
    /// Local scale.
    static TweenPtr DOScale(Transform* transform, Vector2 endValue, float duration);

    /// Local scale punched by `punch` and back: `vibrato` swings a second, each one back past the start
    /// by `elasticity` (0..1) of the last.
    static TweenPtr DOPunchScale(Transform* transform, Vector2 punch, float duration, int vibrato = 10,
                                 float elasticity = 1);
    /// Local position.
    static TweenPtr DOPunchPosition(Transform* transform, Vector2 punch, float duration, int vibrato = 10,
                                    float elasticity = 1);
    /// Local angle, by `punch` degrees.
    static TweenPtr DOPunchRotation(Transform* transform, float punch, float duration, int vibrato = 10,
                                    float elasticity = 1);

    /// Local position shaken within `strength` (per axis): `vibrato` moves a second, each about opposite
    /// the last, `randomness` (0..180) degrees off; fadeOut shrinks them. Ends on the start.
    static TweenPtr DOShakePosition(Transform* transform, float duration, Vector2 strength, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);
    /// The same strength on both axes.
    static TweenPtr DOShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);
    /// Local scale.
    static TweenPtr DOShakeScale(Transform* transform, float duration, Vector2 strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    /// The same strength on both axes.
    static TweenPtr DOShakeScale(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    /// Local angle, within `strength` degrees.
    static TweenPtr DOShakeRotation(Transform* transform, float duration, float strength = 90, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true);

    /// The alpha of a sprite, image, text or group.
    static TweenPtr DOFade(Fadeable* fadeable, float endAlpha, float duration);
    /// The whole tint, alpha included.
    static TweenPtr DOColor(Fadeable* fadeable, Color endValue, float duration);
};

} // namespace qt
