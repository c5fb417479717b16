/*
 * Both ways of choosing a tab end in ShowTab: a click arrives through the listeners added in Start
 * and is matched by object name, while Select takes the index from code.
 */
#include "meta/ToggleManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

#include <string>

namespace qt {

namespace {
constexpr const char* TabNames[] = {"Coins", "Character", "Prop"};

UIImage* TabImage(Toggle* toggle) { return toggle ? toggle->gameObject()->GetComponent<UIImage>() : nullptr; }
} // namespace

int ToggleManager::TabOf(const std::string& toggleName) {
    for (int tab = 0; tab < static_cast<int>(std::size(TabNames)); ++tab)
        if (toggleName == TabNames[tab]) return tab;
    return -1;
}

void ToggleManager::Start() {
    // The listener may outlive the manager or the toggle, so it holds Refs and tests them before
    // use.
    Ref<ToggleManager> self(this);
    for (const Ref<Toggle>& toggle : toggles) {
        if (!toggle) continue;
        toggle->onValueChanged.AddListener([self, toggle](bool on) {
            // A toggle turned off is ignored; only the one turned on changes the tab.
            if (!self || !toggle || !on) return;
            if (const int tab = TabOf(toggle->gameObject()->name); tab >= 0) self->ShowTab(tab);
        });
    }
}

void ToggleManager::Select(int tab) {
    // Set silently, as the listener would otherwise run ShowTab once more for the same tab.
    if (tab >= 0 && tab < static_cast<int>(toggles.size()) && toggles[tab]) toggles[tab]->SetIsOnWithoutNotify(true);
    ShowTab(tab);
}

void ToggleManager::ShowTab(int tab) {
    for (const Ref<GameObject>& section : shopClass)
        if (section) section->SetActive(false);
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (UIImage* image = TabImage(toggles[i].get()); image && i < InitSprites.size()) image->sprite = InitSprites[i];
    const auto n = static_cast<std::size_t>(tab);
    // A tab of -1 stops here, with the sections hidden and the tabs in their normal look.
    if (tab < 0) return;
    if (n < toggles.size() && n < ClickSprites.size())
        if (UIImage* image = TabImage(toggles[n].get())) image->sprite = ClickSprites[n];
    if (n < shopClass.size() && shopClass[n]) shopClass[n]->SetActive(true);
}

} // namespace qt
