// The staging commands: the background position a `char` line assigns, who stands on stage when
// a line prints, and the pan keyframes of `animateBack`.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/GenericWindowUI.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CameraManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/UIManager.h"
#include "story/ParallaxService.h"
#include "story/RelationshipEffectUI.h"
#include "story/commands/StagingCommands.h"

namespace orvane {
namespace {

// The result is a background position in percent, as text. Left and right mirror each other around
// 50: 87 is 37 above it and 13 is 37 below. Without a known side the three positions are joined
// with '|' in the order left, right, centre. A texture narrower than the camera has no overhang,
// and its left edge falls below the centre, at 46. A texture size of zero gives the plain centre,
// even when a side is asked for.
TEST(AnimateBackgroundKeyframesTest, EdgesOfTheOverhangByTheSide) {
    struct Case {
        const char* name;
        int width, height, textureWidth, textureHeight;
        std::optional<std::string> side;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"left", 1080, 2340, 3840, 2160, "left", "87"},
        {"right", 1080, 2340, 3840, 2160, "right", "13"},
        {"center", 1080, 2340, 3840, 2160, "center", "50"},
        {"no side", 1080, 2340, 3840, 2160, std::nullopt, "87|13|50"},
        {"another word", 1080, 2340, 3840, 2160, "up", "87|13|50"},
        {"sides compare exactly", 1080, 2340, 3840, 2160, "Left", "87|13|50"},
        {"a texture narrower than the camera", 1080, 1920, 1000, 2000, "left", "46"},
        {"no texture", 1080, 2340, 0, 0, std::nullopt, "50"},
        {"a texture of no height", 1080, 2340, 3840, 0, "left", "50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnimateBackgroundCommand::Keyframes(c.width, c.height, c.textureWidth, c.textureHeight, c.side), c.expected)
            << c.name;
    }
}

// A word outside the three sides, or an empty one, gives no value, so the caller has to choose the
// fallback. The side names the part of the background to be seen, hence the inverted numbers: Left
// is 72 and Right is 28, each 22 away from the centre.
TEST(BackgroundPositionTest, ParsedWithoutRegardToCase) {
    struct Case {
        const char* text;
        std::optional<BackgroundPositionEnum> expected;
    };
    const std::vector<Case> cases = {
        {"left", BackgroundPositionEnum::Left},   {"LEFT", BackgroundPositionEnum::Left},
        {"Right", BackgroundPositionEnum::Right}, {"center", BackgroundPositionEnum::Center},
        {"top", std::nullopt},                    {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ModifyCharacterOverride::ParseBackgroundPosition(c.text), c.expected) << c.text;
    EXPECT_EQ(BackgroundX(BackgroundPositionEnum::Center), 50);
    EXPECT_EQ(BackgroundX(BackgroundPositionEnum::Left), 72);
    EXPECT_EQ(BackgroundX(BackgroundPositionEnum::Right), 28);
}

// Plays short scripts on the full set of engine services. Play and Next stop where the script
// waits for the reader, so the checks between them see the stage as it is for one printed line.
class StagingCommandsTest : public testing::EngineFixture {
protected:
    // The services, commands and windows are registered before the engine is initialized, and the
    // script folder exists before a test writes to it.
    StagingCommandsTest() {
        RegisterEngineServices(scripts.Path());
        Engine::AddService<ParallaxService, BackgroundManager>();
        RegisterStagingCommands();
        UIManager::AddUI<LoveEffectUI>("LoveEffectUI");
        UIManager::AddUI<DecreaseLoveEffectUI>("DecreaseLoveEffectUI");
        UIManager::AddUI<GenericWindowUI>("GenericWindowUI");
        std::filesystem::create_directories(scripts.Path() / "scripts");
        Run(Engine::InitializeAsync());
    }

    // Plays the script until it waits for the reader or ends.
    void Play(const std::string& text) {
        // A new name each time: a played script is kept by the player.
        const std::string name = "Stage" + std::to_string(++plays);
        // The stream is a temporary, so the file is closed and flushed at the end of this
        // statement, before the player reads it.
        std::ofstream(scripts.Path() / "scripts" / (name + ".script")) << text;
        Run(player().PreloadAndPlayAsync(name));
        // A script held by a command is neither waiting for input nor finished, so the loop then
        // runs through its 300 frames and returns with the script still held.
        for (int frame = 0; frame < 300 && player().IsPlaying() && !player().IsWaitingForInput(); ++frame) loop.Advance();
    }
    // Lets the script go on from a printed line to the next wait or to its end. A frame is
    // advanced before the wait is tested, so the script gets to move before the loop can stop.
    void Next() {
        player().Continue();
        for (int frame = 0; frame < 300 && player().IsPlaying(); ++frame) {
            loop.Advance();
            if (player().IsWaitingForInput()) break;
        }
    }
    // Lists the ids of the visible actors in the manager's own order. Hidden actors still exist
    // and are skipped.
    std::vector<std::string> OnStage() {
        std::vector<std::string> visible;
        for (auto* actor : characters().GetAllActors()) {
            if (actor->Visible()) visible.push_back(actor->Id());
        }
        return visible;
    }
    float BackgroundXNow() { return Engine::GetService<BackgroundManager>().GetMainBackground().Position().x; }

    static ScriptPlayer& player() { return Engine::GetService<ScriptPlayer>(); }
    static CharacterManager& characters() { return Engine::GetService<CharacterManager>(); }

    testing::TempDir scripts;
    int plays = 0;
};

TEST_F(StagingCommandsTest, ALineShowsOnlyItsSpeakerAndSlidesTheBackgroundToTheirSide) {
    Play("@back Corridor pos:50,50 time:0\n"
         "@char Tovren pos:30,50 backpos:left time:0\n"
         "@char Miral pos:70,50 backpos:RIGHT time:0\n"
         "@hide Miral time:0\n"
         "Tovren: One.\n"
         "Miral: Two.\n"
         "Tovren: Three.\n"
         "Narration.\n");
    // Tovren on stage already: Miral is hidden, the background stays.
    EXPECT_EQ(OnStage(), std::vector<std::string>{"Tovren"});
    // Tovren's side would be 72, but the line did not have to bring him on stage, so the
    // background keeps the 50 given by the script.
    EXPECT_EQ(BackgroundXNow(), 50);
    Next();  // Miral was hidden: the background goes right of centre... to her side, and she shows
    EXPECT_EQ(OnStage(), std::vector<std::string>{"Miral"});
    EXPECT_EQ(BackgroundXNow(), 28);
    // Miral's line has hidden Tovren in the meantime, so his next line brings him back and now
    // slides the background from 28 to 72.
    Next();
    EXPECT_EQ(OnStage(), std::vector<std::string>{"Tovren"});
    EXPECT_EQ(BackgroundXNow(), 72);
    // The narration line has no speaker to stage, so the character from the line before stays
    // visible.
    Next();  // no author: nobody moves
    EXPECT_EQ(OnStage(), std::vector<std::string>{"Tovren"});
}

// The side is assigned anew by each `char` line and not remembered: Tovren's second line drops the
// left given by the first. A word that is not a side logs an error, falls back to the centre and
// does not stop the script.
TEST_F(StagingCommandsTest, ACharLineWithoutBackposPutsTheCharacterBackToTheCentre) {
    ScopedLogCapture capture;
    Play("@char Tovren backpos:left time:0\n"
         "@char Tovren time:0\n"
         "@char Miral backpos:top time:0\n"
         "Done.\n");
    EXPECT_EQ(characters().TryGetActor("Tovren")->BackgroundPosition(), static_cast<int>(BackgroundPositionEnum::Center));
    EXPECT_EQ(characters().TryGetActor("Miral")->BackgroundPosition(), static_cast<int>(BackgroundPositionEnum::Center));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "`top` is not a valid value for a character background position;"));
}

// The line is still printed and waits for the reader. Tovren stays visible, because hiding the
// others is part of staging a speaker and there is none to stage here.
TEST_F(StagingCommandsTest, AnAuthorWithoutACharacterPrintsUnstagedWithAWarning) {
    ScopedLogCapture capture;
    Play("@char Tovren time:0\n"
         "Stranger: Hello.\n");
    EXPECT_TRUE(player().IsWaitingForInput());
    EXPECT_EQ(OnStage(), std::vector<std::string>{"Tovren"});
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Warning, "No character 'Stranger' to stage"));
}

TEST_F(StagingCommandsTest, APanTurnsTheParallaxOffForItsRunAndOnAfter) {
    auto& parallax = Engine::GetService<ParallaxService>();
    // These sizes give the left edge at 87, as in the first row of the keyframes table, which is
    // the position the pan must reach.
    Engine::GetService<CameraManager>().SetPixelSize(1080, 2340);
    Engine::GetService<BackgroundManager>().GetMainBackground().SetTextureSize(3840, 2160);
    // Parallax starts off, so the true at the end can come only from the pan and not from the
    // state before it.
    parallax.SetParalaxed(false);
    // With wait:false the script moves on while the pan runs. The half second of waiting brings it
    // to the printed line with about half of the one-second pan still to go.
    Play("@animateBack MainBackground side:left time:1 wait:false\n"
         "@wait 0.5\n"
         "Done.\n");
    EXPECT_FALSE(parallax.IsParalaxed()) << "off while it runs";
    // One more second is longer than what is left of the pan, so it has ended by the checks below.
    loop.AdvanceSeconds(1);
    EXPECT_EQ(BackgroundXNow(), 87);
    EXPECT_TRUE(parallax.IsParalaxed());
}

// No background is called Nobody, so the pan fails. The parallax must be restored on that path
// too, or a mistyped name would leave it off for the rest of the game.
TEST_F(StagingCommandsTest, AFailedPanStillTurnsTheParallaxBackOn) {
    auto& parallax = Engine::GetService<ParallaxService>();
    parallax.SetParalaxed(false);
    ScopedLogCapture capture;
    Play("@animateBack Nobody side:left time:1\n"
         "Done.\n");
    EXPECT_TRUE(parallax.IsParalaxed()) << "on again after a failed pan";
}

// The sign picks the popup: a count above zero opens the gain one with a plus, and zero or less
// opens the loss one with a minus, so 0 reads "-0". A missing count means 1. The name shown is the
// character's display name, not the id.
TEST_F(StagingCommandsTest, ALoveChangeShowsTheGainOrTheLossPopupWithItsSize) {
    struct Case {
        const char* line;
        const char* popup;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"@loveEffect Tovren count:2 duration:1\n", "LoveEffectUI", "+2"},
        {"@loveEffect Tovren duration:1\n", "LoveEffectUI", "+1"},
        {"@loveEffect Tovren count:-2 duration:1\n", "DecreaseLoveEffectUI", "-2"},
        {"@loveEffect Tovren count:0 duration:1\n", "DecreaseLoveEffectUI", "-0"},
    };
    auto& ui = Engine::GetService<UIManager>();
    for (const auto& c : cases) {
        Play(std::string("@char Tovren name:Товрен time:0\n") + c.line + "Done.\n");
        // Played to its end only after the popup closed; what it showed stays in its labels.
        auto* popup = dynamic_cast<RelationshipEffectUI*>(ui.GetUI(c.popup));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->NameLabel().Text(), "Товрен") << c.line;
        EXPECT_EQ(popup->CountLabel().Text(), c.count) << c.line;
        EXPECT_FALSE(popup->IsVisible()) << c.line;
        // The popups are reused between rows, so the name is cleared to keep an old text from
        // satisfying the next check.
        popup->NameLabel().SetText("");
    }
}

// The rating command finds no dialog, logs a warning and lets the script go on to the next
// command. The congratulation then holds it, so the last line is not reached until the window is
// cancelled.
TEST_F(StagingCommandsTest, CongratulationHoldsTheScriptUntilTheWindowIsCancelledAndRatingWarnsWithoutItsDialog) {
    ScopedLogCapture capture;
    Play("@rating\n"
         "@congratulation\n"
         "Done.\n");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "RatingUI is null!"));
    auto* window = Engine::GetService<UIManager>().GetUI<GenericWindowUI>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    // The window is open but the script is not at a printed line: it is the command that holds it.
    EXPECT_FALSE(player().IsWaitingForInput());
    window->CancelEvent().Raise();
    // The cancel event is handled over the following frames, so the script gets up to ten of them
    // to close the window and reach its last line.
    for (int frame = 0; frame < 10 && !player().IsWaitingForInput(); ++frame) loop.Advance();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(player().IsWaitingForInput());
}

}  // namespace
}  // namespace orvane
