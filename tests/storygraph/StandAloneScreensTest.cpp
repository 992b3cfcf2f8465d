/*
 * Drives a main menu, an options menu and an end screen on their own: each test puts real buttons,
 * sliders or toggles into the component's fields, activates its object, runs a frame and then acts
 * as the player. Scene loads are observed through two registered scenes whose callbacks only raise
 * a counter, so a load is checked by counting. Option values are checked in both directions, from
 * the stored options to the controls and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/vn/EngineTestFixture.h"
#include "storygraph/ScenaraGameOptions.h"
#include "storygraph/Scenara_EndScreen.h"
#include "storygraph/Scenara_MainMenu.h"
#include "storygraph/Scenara_OptionsMenu.h"

namespace orvane {
namespace {

class StandAloneScreensTest : public testing::EngineFixture {
protected:
    StandAloneScreensTest() {
        PlayerPrefs::Reload();
        world.Scenes().RegisterScene("Play", [this](Scene&) { ++plays; });
        world.Scenes().RegisterScene("Bootstrap", [this](Scene&) { ++menus; });
    }
    // Gives a scene load asked for by a click five frames to reach its counting callback.
    void Frames() {
        for (int i = 0; i < 5; ++i) loop.Advance();
    }

    World world{loop};
    Canvas canvas{"Screens"};
    int plays = 0;
    int menus = 0;
};

TEST_F(StandAloneScreensTest, ContinueOpensOnlyOnceTheGameWasStartedAndBothLoadThePlayScene) {
    // The order matters: the key set in the second round stays set, so the round without it has to
    // come first.
    for (bool started : {false, true}) {
        if (started) PlayerPrefs::SetInt(Scenara_MainMenu::kContinueKey, 1);
        auto& object = GameObject::Create("Menu");
        // The fields are filled in while the object is inactive, so the component first becomes
        // active with its button and scene name in place.
        object.SetActive(false);
        auto& menu = object.AddComponent<Scenara_MainMenu>();
        auto& continueBtn = canvas.AddChild<Button>("Continue");
        menu.continueBtn = continueBtn;
        menu.playScene = "Play";
        object.SetActive(true);
        loop.Advance();
        EXPECT_EQ(continueBtn.IsInteractable(), started);
        // One fixture serves both rounds and plays is not set back, so each round is measured as a
        // difference.
        const int before = plays;
        continueBtn.Click();
        Frames();
        EXPECT_EQ(plays - before, started ? 1 : 0);
    }
}

TEST_F(StandAloneScreensTest, TheOptionsShowTheStoredValuesAndWriteChangesBack) {
    // Stored before the screen is activated, so the slider can show 0.8 only by reading the
    // options; 0.3 then travels the other way.
    scenara::GameOptions::SetReadingSpeed(0.8f);
    auto& object = GameObject::Create("Options");
    object.SetActive(false);
    auto& options = object.AddComponent<Scenara_OptionsMenu>();
    auto& speed = canvas.AddChild<Slider>("Speed");
    auto& instant = canvas.AddChild<Toggle>("Instant");
    options.readSpeedSlider = speed;
    options.instantTextToggle = instant;
    object.SetActive(true);
    loop.Advance();
    EXPECT_FLOAT_EQ(speed.Value(), 0.8f);
    speed.SetValue(0.3f);
    // Flipping whatever the toggle shows makes this a real change for either stored value.
    instant.SetIsOn(!instant.IsOn());
    EXPECT_FLOAT_EQ(scenara::GameOptions::readSpeed(), 0.3f);
    EXPECT_EQ(scenara::GameOptions::isInstantText(), instant.IsOn());
}

TEST_F(StandAloneScreensTest, TheEndScreensMenuButtonLoadsTheMenuScene) {
    auto& object = GameObject::Create("End");
    object.SetActive(false);
    auto& end = object.AddComponent<Scenara_EndScreen>();
    auto& toMenu = canvas.AddChild<Button>("Menu");
    end.mainMenuButton = toMenu;
    end.mainMenu = "";
    object.SetActive(true);
    loop.Advance();
    toMenu.Click();
    Frames();
    EXPECT_EQ(menus, 1);
}

}  // namespace
}  // namespace orvane
