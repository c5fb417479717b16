#pragma once
// The player's lifetime statistics: the sums of best scores and stars over the levels, the food,
// reverse food and helmets eaten and the deaths; the name (and a request for the picture) when
// signed in.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

namespace qt {

class Text;
class UIImage;

class PopupUserStats : public PopupAnim {
public:
    Ref<UIImage> avatar;
    /// Hidden until a name is known.
    Ref<Text> username;
    /// Each may be absent.
    Ref<Text> scores, stars, food, reverseFood, shield, died;

    /// Once: closes. Also the back key.
    void ClosePopup();

    /// Opens and fills the figures.
    void OnEnable() override;
    void Update() override;

private:
    /// The picture request and the name, while the record says signed in.
    void ShowPlayer();
};

} // namespace qt
