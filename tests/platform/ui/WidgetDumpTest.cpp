/*
 * Builds small widget trees in memory and compares the lines DumpVisible returns with a complete
 * expected list, so a missing, extra or reordered line fails. One test dumps a whole canvas that
 * mixes shown, hidden and empty widgets; the other starts the dump at a single label and changes
 * its ancestors between calls.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetDump.h"

namespace orvane {
namespace {

TEST(WidgetDumpTest, ListsWhatIsVisibleInDrawingOrder) {
    Canvas canvas("MainMenuUI");
    canvas.AddChild<Label>("Title", "<b>Orvane</b>");
    canvas.AddChild<Image>("Logo", "ui/logo");  // nothing to say
    auto& play = canvas.AddChild<Button>("Play");
    play.AddChild<Label>("Caption", "Play <sprite=0>");
    canvas.AddChild<Button>("Shop").SetInteractable(false);
    // The group gets no line of its own, but its setting reaches Extras, which is expected as not
    // interactable although nothing was set on that button.
    auto& locked = canvas.AddChild<CanvasGroup>("Locked");
    locked.SetInteractable(false);
    locked.AddChild<Button>("Extras");
    auto& hidden = canvas.AddChild("Hidden");
    hidden.SetActive(false);
    hidden.AddChild<Label>("Secret", "secret");
    // Alpha 0 on the group alone must drop Ghost, which is itself active and has text.
    canvas.AddChild<CanvasGroup>("Faded").SetAlpha(0);
    canvas.Find("Faded")->AddChild<Label>("Ghost", "boo");
    canvas.AddChild<Label>("Empty", "");
    canvas.AddChild<Toggle>("Sound", true);
    canvas.AddChild<Slider>("Volume", 0, 1, 0.5f);
    canvas.AddChild<Dropdown>("Language").SetOptions({"English", "Deutsch"});
    canvas.AddChild<InputField>("Name").SetText("Ada");

    EXPECT_EQ(DumpVisible(canvas), (std::vector<std::string>{
                                       "label Title: Orvane",
                                       "button Play",
                                       "  label Caption: Play [sprite=0]",
                                       "button Shop (not interactable)",
                                       "button Extras (not interactable)",
                                       "toggle Sound on",
                                       "slider Volume 0.5",
                                       "dropdown Language: English",
                                       "input Name: Ada",
                                   }));
}

TEST(WidgetDumpTest, ARootJudgedByTheTreeItHangsIn) {
    Canvas canvas("Canvas");
    auto& group = canvas.AddChild<CanvasGroup>("Group");
    auto& label = group.AddChild<Label>("Label", "hello");
    EXPECT_EQ(DumpVisible(label), (std::vector<std::string>{"label Label: hello"}));
    group.SetAlpha(0);
    EXPECT_TRUE(DumpVisible(label).empty());
    // Alpha goes back to 1 first, so the empty result below can come only from the inactive
    // canvas.
    group.SetAlpha(1);
    canvas.SetActive(false);
    EXPECT_TRUE(DumpVisible(label).empty());
}

}  // namespace
}  // namespace orvane
