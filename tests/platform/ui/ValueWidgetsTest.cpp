/*
 * Covers the widgets that hold a value: toggles and their groups, sliders, dropdowns, input fields
 * and images. The common rule is that a setter first brings the input into the allowed range and
 * raises its event only if the stored value then differs. Recorder collects the raised values, so
 * the tests compare whole sequences, and a missing or extra event shows up as well as a wrong one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace orvane {
namespace {

// Subscribes to an event on construction and keeps what it raises. The listener captures this, so
// a Recorder must not be copied or moved.
template <class T>
struct Recorder {
    template <class E>
    explicit Recorder(E& event) : subscription(event.Subscribe([this](T value) { values.push_back(value); })) {}
    // Declared ahead of the subscription, so the vector exists before the listener can run and is
    // destroyed only after the listener is gone.
    std::vector<T> values;
    Subscription subscription;
};

TEST(ToggleTest, RaisesOnlyWhenTheValueChanges) {
    Toggle toggle("Music");
    Recorder<bool> changes(toggle.OnValueChanged());
    // A new toggle is off, so this changes nothing and raises nothing.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes.values, (std::vector<bool>{true, false}));
}

class ToggleGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* name : {"A", "B", "C"}) {
            auto& toggle = root.AddChild<Toggle>(name);
            toggle.SetGroup(&group);
            toggles.push_back(&toggle);
            subscriptions.Add(toggle.OnValueChanged().Subscribe(
                [this, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); }));
        }
    }
    Widget root{"Root"};
    ToggleGroup& group = root.AddChild<ToggleGroup>("Group");
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    SubscriptionBag subscriptions;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffFirst) {
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    // The old toggle goes off before the new one reports on, so a listener never hears of two
    // toggles being on.
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "C on"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
}

TEST_F(ToggleGroupTest, TheOneOnStaysOnUnlessSwitchOffIsAllowed) {
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[1]->Click());  // the tap gets through, the value stays
    // The group refuses this because B is the only one on. The log shows that no event is raised
    // for the refusal either.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    group.SetAllowSwitchOff(true);
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"B on", "B off"}));
}

TEST_F(ToggleGroupTest, JoiningWhileOnTurnsTheGroupsToggleOffAndDeadMembersDropOut) {
    toggles[0]->SetIsOn(true);
    // Created already on and outside the group, so the conflict with A only arises on joining. The
    // newcomer wins.
    auto& late = root.AddChild<Toggle>("Late", true);
    late.SetGroup(&group);
    EXPECT_FALSE(toggles[0]->IsOn());
    // From here on toggles[1] is a dangling pointer, and the test does not use it again.
    toggles[1]->Destroy();
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{toggles[0], toggles[2], &late}));
    late.SetGroup(nullptr);
    EXPECT_EQ(group.Toggles().size(), 2u);
    // Destroying the group has to clear the pointer its members hold to it. The group reference
    // itself must not be used after this.
    group.Destroy();
    EXPECT_EQ(late.Group(), nullptr);
    EXPECT_EQ(toggles[0]->Group(), nullptr);
}

TEST(SliderTest, KeepsTheValueInRangeAndRaisesOnlyOnChange) {
    Slider slider("Volume", 0, 10, 5);
    Recorder<float> changes(slider.OnValueChanged());
    slider.SetValue(5);                                          // same
    slider.SetValue(12);                                         // clamped to 10
    slider.SetValue(11);                                         // clamped to 10 again: no change
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());    // ignored
    slider.SetValue(-3);                                         // clamped to 0
    // The value is 0 at this point, below the new minimum, so changing the range raises an event
    // of its own.
    slider.SetRange(2, 8);                                       // moves the value to 2
    slider.SetValue(3.4f);
    slider.SetWholeNumbers(true);                                // rounds to 3
    slider.SetValue(3.2f);                                       // rounds to 3: no change
    slider.SetValue(7.6f);                                       // rounds to 8
    // Six events from ten setter calls: the repeat of 5, the second clamp to 10, the NaN and the
    // 3.2 that rounds to 3 are silent.
    EXPECT_EQ(changes.values, (std::vector<float>{10, 0, 2, 3.4f, 3, 8}));
}

TEST(SliderTest, ReversedBoundsAndRangesWithoutWholeNumbers) {
    Slider reversed("Reversed", 10, 0, 20);
    // Bounds given high to low still make a usable range, and the start value 20 is clamped to its
    // upper end, 10.
    EXPECT_EQ(reversed.Value(), 10);
    Slider narrow("Narrow", 0.2f, 0.4f, 0.3f);
    narrow.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(narrow.Value(), 0.3f);  // no whole number inside: left as it was
    Slider whole("Whole", 0.4f, 3);
    whole.SetWholeNumbers(true);
    whole.SetValue(0.45f);
    // 0.45 would round to 0, which is under the minimum 0.4, so the value becomes 1, the lowest
    // whole number in range.
    EXPECT_EQ(whole.Value(), 1);  // rounds into the range, not below it
}

TEST(DropdownTest, ValueStaysWithinTheOptionsAndRaisesOnlyOnChange) {
    Dropdown dropdown("Language");
    Recorder<int> changes(dropdown.OnValueChanged());
    dropdown.SetValue(3);  // no options: stays 0
    EXPECT_EQ(dropdown.SelectedText(), "");
    dropdown.SetOptions({"English", "Deutsch", "Español"});
    dropdown.SetValue(2);
    dropdown.SetValue(7);  // clamped to 2: no change
    EXPECT_EQ(dropdown.SelectedText(), "Español");
    // Index 2 no longer exists, so it falls back to 0. A listener that needs to know has to be
    // told by whoever replaced the options.
    dropdown.SetOptions({"English"});  // shrinks the index without an event
    EXPECT_EQ(dropdown.Value(), 0);
    dropdown.AddOptions({"Français"});
    // Clamped to 0, which is already the value, so 2 remains the only change reported.
    dropdown.SetValue(-1);
    EXPECT_EQ(changes.values, (std::vector<int>{2}));
}

TEST(InputFieldTest, CutsToTheLimitByCharactersAndRaisesOnlyOnChange) {
    InputField field("Name");
    Recorder<std::string> changes(field.OnValueChanged());
    Recorder<std::string> ends(field.OnEndEdit());
    field.SetCharacterLimit(4);
    // Cut after four letters, which is eight bytes. Counting bytes instead would keep only two
    // letters.
    field.SetText("Алиса");  // five Cyrillic letters of two bytes each
    field.SetText("Алиса!");  // cut to the same text: no change
    field.SetText("日本");
    // A lower limit applies to the text already there, so this call itself cuts it to one
    // character and raises an event.
    field.SetCharacterLimit(1);
    // A negative limit is stored as 0, meaning no limit, so the three letters of "Ann" fit
    // afterwards.
    field.SetCharacterLimit(-5);  // none
    field.SetText("Ann");
    field.EndEdit();
    EXPECT_EQ(changes.values, (std::vector<std::string>{"Алис", "日本", "日", "Ann"}));
    EXPECT_EQ(ends.values, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(field.CharacterLimit(), 0);
}

TEST(ImageTest, FillAmountIsClampedAndNaNIgnored) {
    Image image("Ring", "ui/ring");
    image.SetFillAmount(0.25f);
    // NaN compares false with both bounds, so plain clamping could let it through. The earlier
    // 0.25 has to survive.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0.25f);
    image.SetFillAmount(3);
    EXPECT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.FillAmount(), 0);
}

}  // namespace
}  // namespace orvane
