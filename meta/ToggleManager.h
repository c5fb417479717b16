#pragma once
// The tabs of the shop: one toggle per tab ("Coins", "Character", "Prop" by object name), one
// section per tab; selecting a toggle shows its section alone and gives its tab the selected look.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace qt {

class GameObject;
class Sprite;
class Toggle;

class ToggleManager : public Behaviour {
public:
    /// The tab toggles.
    std::vector<Ref<Toggle>> toggles;
    /// One section per tab, by tab.
    std::vector<Ref<GameObject>> shopClass;
    /// The selected and the normal tab pictures, by tab.
    std::vector<std::shared_ptr<Sprite>> ClickSprites, InitSprites;

    /// The tab a toggle's object name stands for, or -1.
    static int TabOf(const std::string& toggleName);
    /// Shows section `tab` alone and marks its toggle.
    void ShowTab(int tab);
    /// Turns tab `tab`'s toggle on (its group turns the others off) and shows the tab.
    void Select(int tab);

    /// Listens to every toggle.
    void Start() override;
};

} // namespace qt
