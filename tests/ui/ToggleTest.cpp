// Toggles: a click flips the value and reports it, the check mark follows, and a group keeps at
// most one on (exactly one unless switching off is allowed).

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

#include <vector>

namespace qt::test {
namespace {

class ToggleTest : public UiFixture {
protected:
    /// A 100 x 100 toggle with a check mark child, off, recording its reported values.
    Toggle* MakeToggle(const std::string& name, Vector2 position, std::vector<bool>& reports) {
        UIImage* background = Panel(name, root(), position, {100, 100}, Color::white());
        auto* toggle = background->gameObject()->AddComponent<Toggle>();
        toggle->graphic = Panel("Checkmark", background->transform(), {0, 0}, {60, 60}, Color::black());
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.AddListener([&reports](bool on) { reports.push_back(on); });
        return toggle;
    }
};

TEST_F(ToggleTest, ClickFlipsTheValueAndTheCheckMark) {
    std::vector<bool> reports;
    Toggle* toggle = MakeToggle("Sound", {0, 0}, reports);
    w.Frames(1);
    EXPECT_FALSE(toggle->graphic->enabled());

    Tap({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled());
    Tap({0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    toggle->interactable = false;
    Tap({0, 0});
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    std::vector<bool> coins, character;
    Toggle* a = MakeToggle("Coins", {-150, 0}, coins);
    Toggle* b = MakeToggle("Character", {150, 0}, character);
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    a->SetIsOnWithoutNotify(true);
    a->SetGroup(group);
    b->SetGroup(group);
    w.Frames(1);

    Tap({150, 0});
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(coins, (std::vector<bool>{false}));
    EXPECT_EQ(character, (std::vector<bool>{true}));

    Tap({150, 0}); // the only one on stays on
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));

    group->allowSwitchOff = true;
    Tap({150, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
} // namespace qt::test
