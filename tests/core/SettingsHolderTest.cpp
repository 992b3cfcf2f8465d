// The settings panel and vibration: changes apply at once, are saved a frame later with input
// blocked, and come back after a relaunch; values read out of range are clamped.
#include <gtest/gtest.h>

#include <memory>

#include "core/SettingsHolder.h"
#include "core/SwitchToggleVibrate.h"
#include "core/VibrationButton.h"
#include "core/VibrationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalVibration.h"
#include "platform/sdk/SdkHost.h"
#include "platform/tasks/MainThread.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/AudioManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "platform/vn/ui/LanguageDropdown.h"
#include "platform/vn/ui/SettingsSlider.h"

namespace orvane {
namespace {

// Runs the engine with the settings panel over a local SDK. The constructor only registers things,
// so a test can put a settings file into the save folder before Start() loads it.
class SettingsTest : public testing::EngineFixture {
protected:
    SettingsTest() {
        auto sdk = SdkServices::CreateLocal(data.Path());
        // The fixture keeps its own share of the vibration service, so its records can still be
        // read after the SDK set has been moved into the host.
        sdk.vibration = vibration;
        SdkHost::Replace(std::move(sdk));
        RegisterEngineServices(ContentRoot());
        Engine::AddService<VibrationManager, SdkHost>();
        UIManager::AddUI<SettingsHolder>(SettingsHolder::kName);
    }
    ~SettingsTest() override {
        Settle();
        Engine::Destroy();
    }
    void Start() {
        Run(Engine::InitializeAsync());
        // Fetched anew at every start, because Restart() destroys the engine that the previous
        // panel belonged to.
        panel = Engine::GetService<UIManager>().GetUI<SettingsHolder>();
        // A fatal assertion in a helper leaves only the helper, not the test that called it; here
        // it keeps Show() from being called on null.
        ASSERT_NE(panel, nullptr);
        panel->Show();
    }
    // Stands for closing and reopening the game. The save folder is left alone, so kept values can
    // be loaded again by the new engine. References to services or panel controls taken before
    // this call must be fetched again.
    void Restart() {
        Settle();
        Engine::Destroy();
        Start();
    }
    // As the player changes a control of the panel.
    void Set(const char* widget, const char* value) {
        // Goes through the UI manager as input does, so a blocked panel or a value the widget
        // rejects comes back as not clicked and fails the test with the reason.
        auto result = Engine::GetService<UIManager>().SetWidgetValue(SettingsHolder::kName, widget, value);
        ASSERT_TRUE(result.clicked) << widget << ": " << result.reason;
    }
    nlohmann::json StoredRecord(const char* type) {
        // Exceptions are switched off: text that does not parse gives a discarded value, on which
        // contains() is false. The result is then null, the same as for a type that has no record.
        auto json = nlohmann::json::parse(ReadFile(SaveFolder() / "Settings.json"), nullptr, false);
        if (!json.contains("records") || !json["records"].contains(type)) return nullptr;
        return json["records"][type][""];
    }
    static VibrationManager& Vibration() { return Engine::GetService<VibrationManager>(); }
    static AudioManager& Audio() { return Engine::GetService<AudioManager>(); }
    static TextPrinterManager& Printers() { return Engine::GetService<TextPrinterManager>(); }
    static InteractionBlocker& Blocker() { return Engine::GetService<UIManager>().Blocker(); }

    std::shared_ptr<LocalVibration> vibration = std::make_shared<LocalVibration>();
    SettingsHolder* panel = nullptr;
};

TEST_F(SettingsTest, EveryChangeAppliesAtOnceAndComesBackAfterARelaunch) {
    Start();
    Set("_musicSlider", "0.25");
    Set("_soundSlider", "0.5");
    Set("_voiceSlider", "0");
    Set("_textSpeedSlider", "80");
    Set("_vibrate", "off");
    Set("_language", "ru");
    Settle();
    // At once, before any save.
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Printers().RevealSpeed(), 80);
    // The printer that exists already must take the new speed too, not just the manager that hands
    // it to later ones.
    EXPECT_FLOAT_EQ(Printers().DefaultPrinter().RevealSpeed(), 80);
    EXPECT_FALSE(Vibration().Enable());
    // The save starts a frame after the change, so frames have to pass before Settle() can wait
    // for its write. Restarting without them would not test the ordinary save.
    loop.Advance(5);
    Settle();

    Restart();
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio().SfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(), 0);
    EXPECT_FLOAT_EQ(Printers().RevealSpeed(), 80);
    EXPECT_FALSE(Vibration().Enable());
    EXPECT_EQ(Engine::GetService<LocalizationManager>().SelectedLocale(), "ru");
    // The panel shows the kept values.
    EXPECT_FLOAT_EQ(panel->Sliders()[0]->Value(), 0.25f);
    // The sliders are indexed in panel order: 0 is the music volume and 3 the text speed.
    EXPECT_FLOAT_EQ(panel->Sliders()[3]->Value(), 80);
    EXPECT_FALSE(panel->VibrateToggle().IsOn());
    EXPECT_EQ(panel->Language().SelectedText(), "ru");
}

TEST_F(SettingsTest, ASliderMoveIsSavedOneFrameLaterWithInputBlockedUntilTheSaveEnds) {
    Start();
    Settle();
    Set("_musicSlider", "0.4");
    EXPECT_FALSE(Blocker().IsBlocked()) << "the slider applies its value first";
    // The volume already applies, but the stored record must not exist until the next frame starts
    // the save.
    EXPECT_EQ(StoredRecord("orvane::AudioManager.Volumes"), nullptr);
    loop.Advance();  // the save starts; its write runs on a worker
    EXPECT_TRUE(Blocker().IsBlocked());
    // Calls the UI manager directly because Set() would fail the test on a refusal, which is the
    // expected outcome here.
    EXPECT_FALSE(Engine::GetService<UIManager>().SetWidgetValue(SettingsHolder::kName, "_soundSlider", "0.1").clicked)
        << "no input while the settings are saved";
    // Waits for the worker's write; after it the block must be lifted and the new volume be in the
    // file.
    Settle();
    EXPECT_FALSE(Blocker().IsBlocked());
    EXPECT_FLOAT_EQ(StoredRecord("orvane::AudioManager.Volumes")["music"].get<float>(), 0.4f);
}

TEST_F(SettingsTest, AFailedSaveStillReleasesTheInput) {
    Start();
    Settle();
    // The save folder is taken by a file: nothing can be written there.
    std::filesystem::remove_all(SaveFolder());
    // A plain file now sits at the folder's path, so Settings.json cannot be created beneath it
    // and the save has to fail.
    WriteFile(SaveFolder(), "not a folder");
    ScopedLogCapture capture;
    Set("_textSpeedSlider", "100");
    loop.Advance();
    Settle();
    loop.Advance(3);
    // If the block were lifted only after a successful save, one failed write would leave the
    // player unable to use the interface.
    EXPECT_FALSE(Blocker().IsBlocked());
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Warning, "could not be saved"));
}

TEST_F(SettingsTest, AQuitRightAfterAChangeStillSavesIt) {
    Start();
    Settle();
    Set("_voiceSlider", "0.75");
    // No frame runs between the change and the quit, so the save planned for the next frame cannot
    // have started. The value must reach the file through the quit and the flush; the check below
    // reads it without advancing the loop.
    Application::Quit();  // before the panel's frame has come
    Engine::GetService<StateManager>().FlushNow();
    EXPECT_FLOAT_EQ(StoredRecord("orvane::AudioManager.Volumes")["voice"].get<float>(), 0.75f);
}

TEST_F(SettingsTest, StoredValuesOutOfRangeAreClampedNotUsed) {
    struct Case {
        const char* name;
        nlohmann::json volumes;
        nlohmann::json textSpeed;
        float music, sound, speed;
    };
    // Volumes are held between 0 and 1, so 7 becomes 1 and -0.5 becomes 0. A value of the wrong
    // type is not converted but leaves the default, which is 1 for both volumes. A stored 0 is in
    // range and must not be taken for a missing value.
    const std::vector<Case> cases = {
        {"a volume of 7 and a negative speed", {{"music", 7}, {"sfx", 0.5}}, {{"revealSpeed", -5}}, 1, 0.5f,
         TextPrinterManager::kMinRevealSpeed},
        {"a negative volume and a huge speed", {{"music", -0.5}, {"sfx", 2}}, {{"revealSpeed", 1e9}}, 0, 1,
         TextPrinterManager::kMaxRevealSpeed},
        {"values of another type keep the defaults", {{"music", "loud"}, {"sfx", nullptr}}, {{"revealSpeed", "fast"}}, 1, 1,
         TextPrinterActor::kDefaultRevealSpeed},
        {"values in range are kept", {{"music", 0.3}, {"sfx", 0}}, {{"revealSpeed", 55}}, 0.3f, 0, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built in the layout that StoredRecord() reads: records by type name, then the record
        // itself.
        nlohmann::json store = {{"records",
                                 {{"orvane::AudioManager.Volumes", {{"", c.volumes}}},
                                  {"orvane::TextPrinterManager.Settings", {{"", c.textSpeed}}}}}};
        // The file has to be there before Start(), since the values are loaded while the engine
        // initializes.
        WriteFile(SaveFolder() / "Settings.json", store.dump());
        Start();
        EXPECT_FLOAT_EQ(Audio().MusicVolume(), c.music);
        EXPECT_FLOAT_EQ(Audio().SfxVolume(), c.sound);
        EXPECT_FLOAT_EQ(Printers().RevealSpeed(), c.speed);
        // The slider must show the clamped speed as well, not the number found in the file.
        EXPECT_FLOAT_EQ(panel->Sliders()[3]->Value(), c.speed);
        Settle();
        // Each case needs a fresh engine and an empty save folder; otherwise the values of one
        // case could carry over into the next.
        Engine::Destroy();
        std::filesystem::remove_all(SaveFolder());
    }
}

TEST_F(SettingsTest, TheRevealFollowsTheTextSpeed) {
    Start();
    Set("_textSpeedSlider", "20");
    auto& printer = Printers().GetOrAddActor("Chat");  // a printer made after the change
    EXPECT_FLOAT_EQ(printer.RevealSpeed(), 20);
    auto print = Printers().PrintOnAsync("Chat", "", "0123456789");
    loop.Advance(29, 1.0 / 60);  // 10 characters at 20 a second: half a second
    EXPECT_FALSE(print.IsCompleted());
    // The half second falls on frame 30. 29 frames are about 0.483 s and 31 about 0.517 s, so
    // neither check depends on how 1/60 rounds.
    loop.Advance(2, 1.0 / 60);
    EXPECT_TRUE(print.IsCompleted());
}

TEST_F(SettingsTest, VibrationIsOnAtFirstLaunchAndOffUntilTheSettingsHaveLoaded) {
    SdkHost sdk;
    // A manager made outside the engine, for which no settings are ever loaded: it must report
    // off, although the first launch turns vibration on once loading is done.
    VibrationManager beforeLoad(sdk);
    EXPECT_FALSE(beforeLoad.Enable());
    Start();
    EXPECT_TRUE(Vibration().Enable());
    EXPECT_TRUE(vibration->IsInitialized());
    Vibration().VibratePeek();
    Vibration().VibratePop();
    // The explicit int64_t selects the overload taking a number; Vibrate() also accepts a
    // function, as the next test shows.
    Vibration().Vibrate(int64_t{250});
    EXPECT_EQ(vibration->Records(), (std::vector<LocalVibration::Record>{{"peek", {100}}, {"pop", {50}}, {"vibrate", {250}}}));
}

TEST_F(SettingsTest, VibrationSwitchedOffVibratesNothingAndStaysOffAfterARelaunch) {
    Start();
    Set("_vibrate", "off");
    // Lets the frame come in which the save starts; Restart() then settles before it destroys the
    // engine.
    loop.Advance(3);
    Restart();
    EXPECT_FALSE(Vibration().Enable());
    bool actionRan = false;
    Vibration().VibratePeek();
    Vibration().VibratePop();
    Vibration().Vibrate(int64_t{250});
    // The overload with an action is silenced too: while vibration is off, the action itself must
    // not run.
    Vibration().Vibrate([&] { actionRan = true; });
    auto& button = panel->Root().AddChild<VibrationButton>("Buzz");
    button.Click();
    EXPECT_TRUE(vibration->Records().empty());
    EXPECT_FALSE(actionRan);

    Set("_vibrate", "on");
    button.Click();
    Vibration().Vibrate([&] { actionRan = true; });
    // The single record comes from the button. The action runs without adding one, and the calls
    // made while vibration was off have not been kept and replayed.
    EXPECT_EQ(vibration->Records(), (std::vector<LocalVibration::Record>{{"peek", {100}}}));
    EXPECT_TRUE(actionRan);
}

TEST_F(SettingsTest, TheSwitchHandleSitsRightWhenOnAndLeftWhenOff) {
    Start();
    auto& toggle = panel->VibrateToggle();
    // The constant is the handle's place when off. When on, both coordinates change sign and the
    // anchor's x goes from 0 to 1, from the left edge to the right.
    const Vector2 p = SwitchToggleVibrate::kHandlePosition;
    struct Case {
        const char* value;
        Vector2 position;
        Vector2 anchor;
        bool enabled;
    };
    // "off" comes twice so that the way back from "on" is covered as well; a handle that only ever
    // moved right would fail the last case.
    const std::vector<Case> cases = {
        {"off", p, {0, 0.5f}, false},
        {"on", {-p.x, -p.y}, {1, 0.5f}, true},
        {"off", p, {0, 0.5f}, false},
    };
    EXPECT_TRUE(toggle.IsOn()) << "made while vibration is on";
    // No value has been set yet, so the toggle has to take its position from the vibration setting
    // when it is made.
    EXPECT_EQ(toggle.HandleRect().Rect().anchoredPosition, (Vector2{-p.x, -p.y}));
    for (const auto& c : cases) {
        Set("_vibrate", c.value);
        EXPECT_EQ(toggle.HandleRect().Rect().anchoredPosition, c.position) << c.value;
        EXPECT_EQ(toggle.HandleAnchor(), c.anchor) << c.value;
        EXPECT_EQ(Vibration().Enable(), c.enabled) << c.value;
    }
}

TEST_F(SettingsTest, TheLanguageListsTheContentsLocalesAndSwitchesTheTexts) {
    Start();
    EXPECT_EQ(panel->Language().Options(), (std::vector<std::string>{"en", "ru", "de"}));
    EXPECT_EQ(panel->Language().SelectedText(), "en");
    Set("_language", "de");
    Settle();
    EXPECT_EQ(Engine::GetService<LocalizationManager>().SelectedLocale(), "de");
    // A locale that is not among the options is refused by the dropdown, so it never gets as far
    // as a language change.
    EXPECT_FALSE(Engine::GetService<UIManager>().SetWidgetValue(SettingsHolder::kName, "_language", "xx").clicked);
}

}  // namespace
}  // namespace orvane
