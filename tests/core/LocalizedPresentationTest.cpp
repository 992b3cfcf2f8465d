// The picture that follows the language and the printer that follows the speaker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "core/LocalizationImage.h"
#include "core/PrinterChanger.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/actors/CharacterManager.h"

namespace orvane::dialogtest {
namespace {

// A picture for the exact locale wins before any fallback. "uk" goes on to Russian and then
// English, while "de" goes to English only: with nothing but a Russian picture, "de" ends with an
// empty path.
TEST(LocalizationImageTest, ALocaleWithoutItsOwnPictureFallsBackThroughRussianToEnglish) {
    struct Case {
        std::vector<LanguageSprite> sprites;
        const char* locale;
        const char* shown;
    };
    const std::vector<LanguageSprite> enRu = {{"en", "logo.en"}, {"ru", "logo.ru"}};
    const std::vector<Case> cases = {
        {enRu, "ru", "logo.ru"},
        {enRu, "uk", "logo.ru"},
        {enRu, "de", "logo.en"},
        {{{"en", "logo.en"}}, "uk", "logo.en"},  // no Russian picture: on to English, not to nothing
        {{{"uk", "logo.uk"}, {"en", "logo.en"}}, "uk", "logo.uk"},
        {{{"ru", "logo.ru"}}, "de", ""},
        {{}, "en", ""},
    };
    for (const auto& c : cases) {
        LocalizationImage image("Logo", c.sprites);
        // A path is set beforehand so that the cases expecting an empty path show that Localize()
        // clears the picture. If it merely left the old one in place, "template" would remain.
        image.SetSpritePath("template");
        image.Localize(c.locale);
        EXPECT_EQ(image.SpritePath(), c.shown) << c.locale << " of " << c.sprites.size() << " pictures";
    }
}

class LocalizationImageLocaleTest : public DialogFixture {};

TEST_F(LocalizationImageLocaleTest, FollowsALanguageChangeAtOnceUntilDetached) {
    StartEngine(false);
    LocalizationImage image("Logo", {{"en", "logo.en"}, {"ru", "logo.ru"}});
    // Attaching is enough to pick the picture for the current locale; no Localize() call follows
    // before the first check.
    image.Attach(&Engine::GetService<LocalizationManager>());
    EXPECT_EQ(image.SpritePath(), "logo.en");
    SelectLocale("ru");
    EXPECT_EQ(image.SpritePath(), "logo.ru");
    // Detaching keeps the last picture. The change back to "en" must no longer reach the image, so
    // "logo.ru" stays.
    image.Detach();
    SelectLocale("en");
    EXPECT_EQ(image.SpritePath(), "logo.ru");
}

class PrinterChangerTest : public ::testing::Test {
protected:
    PrinterChangerTest() {
        for (auto* group : {&generic, &tovren, &closedTovren, &mira, &label}) group->SetAlpha(0);
        characters.GetOrAddActor("Stranger").SetDisplayName("???");
    }

    // The changer gets addresses of fixture members, which outlive it. The label is passed apart
    // from the printers because it is not a variant that a speaker can select.
    PrinterChanger Make() {
        return PrinterChanger({{"Null", &generic}, {"Tovren", &tovren}, {"ClosedTovren", &closedTovren}, {"Mira", &mira}},
                              &label, variables, &characters);
    }

    // Which printers show, and whether the name label does.
    std::string Shown() const {
        std::string shown;
        const std::vector<std::pair<const char*, const CanvasGroup*>> all = {
            {"Null", &generic}, {"Tovren", &tovren}, {"ClosedTovren", &closedTovren}, {"Mira", &mira}};
        for (const auto& [name, group] : all) {
            // A printer counts only when it is both fully opaque and interactable. Two at once
            // would give a text such as "Null,Tovren", so comparing with a single name also proves
            // that the others are hidden.
            if (group->Alpha() == 1 && group->Interactable()) shown += std::string(shown.empty() ? "" : ",") + name;
        }
        return shown + (label.Alpha() == 1 ? "+label" : "");
    }

    CanvasGroup generic{"Generic"}, tovren{"Tovren"}, closedTovren{"ClosedTovren"}, mira{"Mira"}, label{"Author"};
    ScriptVariables variables;
    CharacterManager characters;
};

TEST_F(PrinterChangerTest, EachSpeakerGetsTheirVariant) {
    struct Case {
        const char* name;
        const char* variable;  // value of g_Open<id>Name, or null for none
        const char* author;
        const char* variant;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"a learnt name with a printer", "true", "Tovren", "Tovren", "Tovren"},
        {"a name not learnt yet with a closed variant", "false", "Tovren", "ClosedTovren", "ClosedTovren"},
        {"a name not learnt yet without a closed variant", "false", "Mira", "Null", "Null+label"},
        {"no name variable, a printer of their own", nullptr, "Mira", "Mira", "Mira"},
        {"no name variable and no printer", nullptr, "Guard", "Null", "Null+label"},
        {"an unknown display name", "true", "Stranger", "???", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Variables outlive a case. The third case sets g_OpenMiraName to "false", and the fourth
        // needs Mira with no such variable at all.
        variables.ResetAll();
        if (c.variable) variables.Set(std::string("g_Open") + c.author + "Name", ScriptValue(std::string(c.variable)));
        // The groups are shared by the cases, so an alpha of 1 left by the previous one would be
        // counted by Shown().
        for (auto* group : {&generic, &tovren, &closedTovren, &mira, &label}) group->SetAlpha(0);
        auto changer = Make();
        changer.ChangePrinter(c.author);
        EXPECT_EQ(changer.LastCharacter(), c.variant);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(PrinterChangerTest, ASpeakerChangeHidesThePreviousPrinter) {
    variables.Set("g_OpenTovrenName", ScriptValue(true));
    auto changer = Make();
    changer.ChangePrinter("Tovren");
    changer.ChangePrinter("Mira");
    EXPECT_EQ(Shown(), "Mira");
    changer.ChangePrinter("Guard");
    EXPECT_EQ(Shown(), "Null+label");
    changer.ChangePrinter("Tovren");
    EXPECT_EQ(Shown(), "Tovren");
    // Shown() skips a group at alpha 0 even if it still takes input, so the generic printer's
    // input is checked separately.
    EXPECT_FALSE(generic.Interactable());
}

}  // namespace
}  // namespace orvane::dialogtest
