/*
 * Checks which locales are offered, how one is selected, and how the selection reaches string
 * variables and the settings file. The fixture registers three strings as localized fields with
 * defaults, and starting the engine or switching the locale fills them from the text records.
 * Title has text in the locales used here, Blank is empty in some of them, and Missing has no
 * record. The tests also cover restarts and locales that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/LocalizedStaticField.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"

namespace orvane::localetest {

// These live as long as the process and keep their content between tests, so no test may rely on
// what they hold before the engine has started.
std::string CardTitle;
std::string CardBlank;
std::string CardMissing;

class LocaleTest : public testing::EngineFixture {
protected:
    // Register is given the addresses of the strings, and this happens before the engine starts
    // because the start already fills them.
    LocaleTest() {
        LocalizedStaticField::Register("Card", "Title", &CardTitle, "Title default");
        LocalizedStaticField::Register("Card", "Blank", &CardBlank, "Blank default");
        LocalizedStaticField::Register("Card", "Missing", &CardMissing, "Missing default");
    }
    LocalizationManager& Start() {
        Run(Engine::InitializeAsync());
        return Engine::GetService<LocalizationManager>();
    }
    // Settle lets outstanding work finish before the engine is destroyed. The new engine then has
    // to read the selection from disk.
    void Restart() {
        Settle();
        Engine::Destroy();
        Run(Engine::InitializeAsync());
    }
};

TEST_F(LocaleTest, TheSourceLocaleIsAlwaysAvailableAndOthersNeedTheirTextFolder) {
    struct Case {
        const char* name;
        std::filesystem::path textRoot;
        std::vector<std::string> available;
        std::string selection;
    };
    // Without a text folder only the source locale "ru" is left, so the selection cannot be "en"
    // and becomes "ru".
    const std::vector<Case> cases = {
        {"fixture content", ContentRoot() / "text", {"en", "ru", "de"}, "en"},
        {"no text at all", data.Path() / "no-text", {"ru"}, "ru"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Builds the managers by hand, without the engine, so each case can have its own text
        // folder. The LocalizationManager comes last because it takes the other two.
        ServiceLocator services;
        StateManager state(services, SaveFolder());
        TextManager text(test.textRoot);
        LocalizationManager locales(state, text);
        EXPECT_EQ(locales.AvailableLocales(), test.available);
        EXPECT_EQ(locales.SelectedLocale(), test.selection);
        EXPECT_EQ(locales.SourceLocale(), "ru");
        EXPECT_FALSE(locales.IsLocaleAvailable("xx"));
        // A tag that contains a path is refused, even though it ends in the name of an available
        // locale.
        EXPECT_FALSE(locales.IsLocaleAvailable("../en"));
    }
    // The full list is static and does not depend on which text folders exist.
    EXPECT_EQ(LocalizationManager::AllLocales().size(), 10u);
}

TEST_F(LocaleTest, AFreshInstallationSelectsEnglishAndFillsTheStaticFields) {
    auto& locales = Start();
    EXPECT_EQ(locales.SelectedLocale(), "en");
    EXPECT_EQ(Engine::GetService<TextManager>().Locale(), "en");
    // The three fields show the three outcomes: a record with text, a blank record, and no record
    // at all.
    EXPECT_EQ(CardTitle, "Chapter");
    EXPECT_EQ(CardBlank, "Blank default") << "a blank record keeps the default";
    EXPECT_EQ(CardMissing, "Missing default");
}

TEST_F(LocaleTest, SwitchingRefillsTheFieldsRaisesTheEventAndPersists) {
    auto& locales = Start();
    std::vector<std::string> changes;
    auto subscription = locales.LocaleChanged().Subscribe([&](const std::string& tag) {
        changes.push_back(tag + ":" + CardTitle);  // the records are in place when it is raised
    });

    Run(locales.SelectLocaleAsync("de"));
    EXPECT_EQ(locales.SelectedLocale(), "de");
    EXPECT_EQ(CardTitle, "Kapitel");
    EXPECT_EQ(CardBlank, "Leer");
    EXPECT_EQ(CardMissing, "Missing default");
    // The file is read as soon as the switch has completed, without settling first, so the
    // selection must have been written by then.
    const std::string settings = ReadFile(SaveFolder() / "Settings.json");
    EXPECT_NE(settings.find("\"SelectedLocale\": \"de\""), std::string::npos) << settings;

    Run(locales.SelectLocaleAsync("de"));  // already selected: nothing happens
    Run(locales.SelectLocaleAsync("ru"));
    EXPECT_EQ(CardTitle, "Глава");
    // The German "Leer" does not linger: a field without text in the new locale goes back to its
    // default.
    EXPECT_EQ(CardBlank, "Blank default");
    // Two entries for three calls, as selecting "de" again raised no event. Each entry already has
    // the new title.
    EXPECT_EQ(changes, (std::vector<std::string>{"de:Kapitel", "ru:Глава"}));
    auto record = Engine::GetService<StateManager>().SettingsState().TryGetRecord<LocalizationManager::Settings>();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->SelectedLocale, "ru");

    LocalizedStaticField::RestoreDefaults();
    EXPECT_EQ(CardTitle, "Title default");
}

TEST_F(LocaleTest, TheSavedSelectionIsRestoredAtTheNextStart) {
    Run(Start().SelectLocaleAsync("de"));
    // Clears the German title first. Otherwise "Kapitel" could be left over from before the
    // restart, since the strings outlive the engine.
    LocalizedStaticField::RestoreDefaults();
    Restart();
    EXPECT_EQ(Engine::GetService<LocalizationManager>().SelectedLocale(), "de");
    EXPECT_EQ(CardTitle, "Kapitel");
}

TEST_F(LocaleTest, AnUnavailableLocaleIsRefused) {
    auto& locales = Start();
    ScopedLogCapture capture;
    int changes = 0;
    auto subscription = locales.LocaleChanged().Subscribe([&](const std::string&) { ++changes; });
    // The refusal is a logged warning and not an exception: the task completes and the selection
    // stays as it was.
    Run(locales.SelectLocaleAsync("fr"));
    EXPECT_EQ(locales.SelectedLocale(), "en");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Locale fr is not available"));
    // Neither the first start nor the refused switch writes a settings file.
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "Settings.json"));
}

TEST_F(LocaleTest, ASavedLocaleThatIsNoLongerAvailableFallsBackToEnglish) {
    // Written before the engine starts, because the saved selection is read during the start.
    WriteFile(SaveFolder() / "Settings.json",
              R"({"records": {"orvane::LocalizationManager::Settings": {"": {"SelectedLocale": "fr"}}}})");
    // Must exist before Start, which is when the warning is logged.
    ScopedLogCapture capture;
    auto& locales = Start();
    EXPECT_EQ(locales.SelectedLocale(), "en");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Saved locale fr is not available; using en"));
}

}  // namespace orvane::localetest
