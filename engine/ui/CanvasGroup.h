#pragma once
// Settings shared by a UI subtree: an alpha multiplying every graphic under it, whether its
// buttons and toggles respond, and whether its graphics catch the pointer.

#include "engine/Behaviour.h"
#include "engine/Fadeable.h"
#include "engine/ui/UiStamp.h"

namespace qt {

/// Alpha, interactivity and raycast blocking for its object and all children. The fade tweens
/// drive its alpha through Fadeable (the colour's RGB is always white).
class CanvasGroup final : public Behaviour, public Fadeable {
public:
    /// False makes every selectable under it non-interactable.
    Watched<bool> interactable{true};
    /// False lets the pointer pass through every graphic under it.
    bool blocksRaycasts = true;
    /// True stops the groups above from affecting this subtree.
    Watched<bool> ignoreParentGroups{false};

    /// White with the group's alpha.
    Color color() const override { return Color::white().WithAlpha(alpha_); }
    /// Only the alpha is kept, clamped to [0, 1].
    void SetColor(Color c) override {
        if (Mathf::Clamp01(c.a) == alpha_) return;
        alpha_ = Mathf::Clamp01(c.a);
        UiStamp::Bump();
    }

    /// True when the groups on and above `object` allow interaction.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1;
};

} // namespace qt
