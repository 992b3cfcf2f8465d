/*
 * Runs the costume commands the way a story does: a test writes a small script into a temporary
 * folder, plays it through the real ScriptPlayer and then asks WardrobeSlotsService which story
 * costume is set. The service's two events are recorded in changed and resets, so the tests also
 * see what was announced. Story costumes are kept apart from the outfit in the worn slot, but that
 * outfit and the character's default set names decide whether @changeCostume may set one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "wardrobe/WardrobeConfiguration.h"
#include "wardrobe/WardrobeSlotsService.h"
#include "wardrobe/commands/WardrobeCommands.h"

namespace orvane::costumecommandstest {

using Sets = std::optional<std::string>;

class CostumeCommandsTest : public testing::EngineFixture {
protected:
    CostumeCommandsTest() {
        std::filesystem::create_directories(scripts.Path() / "scripts");
        // The factory keeps its own copy of the folder path, so the player looks for scripts where
        // Play writes them.
        Engine::AddBuiltInService<ScriptPlayer>([root = scripts.Path()](ServiceLocator& services) {
            return std::make_unique<ScriptPlayer>(services.Get<ScriptVariables>(), nullptr, nullptr, root);
        });
        Engine::AddService<GameSlotsService>();
        Engine::AddService<WardrobeSlotsService, GameSlotsService>();
        RegisterWardrobeCommands();
        Run(Engine::InitializeAsync());
        // Nika gets a default for NKClothSet only. NKHairSet and the character Rin stay without
        // one, and the tests for missing defaults depend on that.
        Engine::GetConfiguration<WardrobeConfiguration>().DefaultSetNames = {
            {"Nika", DefaultSetNames(std::map<std::string, std::string>{{"NKClothSet", "NKCloth_Casual"}})}};
        onChanged = wardrobe().CostumeChangedEvent().Subscribe([this](const std::string& character) { changed.push_back(character); });
        onReset = wardrobe().CostumesResetEvent().Subscribe([this] { ++resets; });
    }

    static WardrobeSlotsService& wardrobe() { return Engine::GetService<WardrobeSlotsService>(); }
    static Sets Story(const std::string& character, const std::string& type = "NKClothSet") {
        return wardrobe().TryLoadStoryOutfitSetID(character, type);
    }

    // Writes the text as name.script and plays it to the end with skipping on. The script must be
    // over within the five extra frames, or the caller's checks would look at a half-played
    // script.
    void Play(const std::string& name, const std::string& text) {
        std::ofstream(scripts.Path() / "scripts" / (name + ".script")) << text;
        auto& player = Engine::GetService<ScriptPlayer>();
        player.SetSkipActive(true);
        Run(player.PreloadAndPlayAsync(name));
        loop.Advance(5);
        EXPECT_FALSE(player.IsPlaying());
    }

    testing::TempDir scripts;
    std::vector<std::string> changed;
    int resets = 0;
    // Declared after changed and resets, which the callbacks write to, so the subscriptions are
    // destroyed before them.
    Subscription onChanged;
    Subscription onReset;
};

TEST_F(CostumeCommandsTest, ChangeCostumeCoversOnlyTheDefaultSetUnlessTold) {
    struct CostumeCase {
        const char* name;
        Sets worn;  // the set in the worn-outfit slot
        const char* line;
        // The story costume expected afterwards; empty when the command has to leave things as
        // they are.
        Sets costume;
    };
    // Leaving out onlyDefaultSet acts like true: the costume is set when nothing is worn or when
    // the worn set is the default NKCloth_Casual, while the chosen NKCloth_Suit blocks it. Passing
    // false lifts that rule. A type without a default is refused even when nothing is worn.
    const std::vector<CostumeCase> cases = {
        {"nothing worn", std::nullopt, "@changeCostume char:Nika type:NKClothSet setName:Gala", "Gala"},
        {"default worn", "NKCloth_Casual", "@changeCostume char:Nika type:NKClothSet setName:Gala", "Gala"},
        {"own choice worn", "NKCloth_Suit", "@changeCostume char:Nika type:NKClothSet setName:Gala", std::nullopt},
        {"own choice, told to cover it", "NKCloth_Suit",
         "@changeCostume char:Nika type:NKClothSet setName:Gala onlyDefaultSet:false", "Gala"},
        {"default asked for explicitly", std::nullopt,
         "@changeCostume char:Nika type:NKClothSet setName:Gala onlyDefaultSet:true", "Gala"},
        {"type without a default", std::nullopt, "@changeCostume char:Nika type:NKHairSet setName:Braid", std::nullopt},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(wardrobe().ApplySlotToSlot(-50, WardrobeSlotsService::kWornSlot));  // nothing worn
        if (c.worn) Run(wardrobe().SaveOutfitSetID("NKClothSet", "Nika", WardrobeSlotsService::kWornSlot, *c.worn));
        // The worn slot and the story costumes outlive a row, so both are put back before the next
        // one.
        wardrobe().ResetCostumes();
        // Cleared after the set-up steps, so that only what the script line announces is compared.
        changed.clear();

        // Each row gets a script name of its own, case0, case1 and so on, so no row plays the file
        // of an earlier one.
        Play("case" + std::to_string(index++), std::string(c.line) + "\n");
        // The hair row has to be looked up under its own type; under NKClothSet it would find
        // nothing whether or not the command had worked.
        const std::string type = std::string(c.line).find("NKHairSet") != std::string::npos ? "NKHairSet" : "NKClothSet";
        EXPECT_EQ(Story("Nika", type), c.costume);
        // A refused command must not announce a change either.
        EXPECT_EQ(changed, c.costume ? std::vector<std::string>{"Nika"} : std::vector<std::string>{});
        EXPECT_EQ(wardrobe().TryLoadOutfitSetID("NKClothSet", "Nika", WardrobeSlotsService::kWornSlot), c.worn)
            << "a story costume never touches the worn outfit";
    }
}

TEST_F(CostumeCommandsTest, ACharacterWithoutDefaultNamesIsLeftAsItIs) {
    ScopedLogCapture capture;
    // Without default names there is nothing to compare the worn set with, so the command sets no
    // costume and leaves a warning.
    Play("stranger", "@changeCostume char:Rin type:RNClothSet setName:Coat\n");
    EXPECT_EQ(Story("Rin", "RNClothSet"), std::nullopt);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Character Rin has no default set names"));

    // With onlyDefaultSet:false the default names are not needed, so the same costume now goes on.
    Play("stranger_forced", "@changeCostume char:Rin type:RNClothSet setName:Coat onlyDefaultSet:false\n");
    EXPECT_EQ(Story("Rin", "RNClothSet"), "Coat");
}

TEST_F(CostumeCommandsTest, ResetCommandsTakeStoryCostumesOff) {
    Play("dress",
         "@changeCostume char:Nika type:NKClothSet setName:Gala\n"
         "@changeCostume char:Rin type:RNClothSet setName:Coat onlyDefaultSet:false\n"
         "@ResetCostume Nika\n"
         "@ResetCostume Mira\n");
    EXPECT_EQ(Story("Nika"), std::nullopt);
    EXPECT_EQ(Story("Rin", "RNClothSet"), "Coat");
    // Two entries come from dressing and two from @ResetCostume. Mira is announced although no
    // costume was ever set for that character.
    EXPECT_EQ(changed, (std::vector<std::string>{"Nika", "Rin", "Nika", "Mira"}));
    // Taking off one character's costume does not raise the event for a full reset.
    EXPECT_EQ(resets, 0);

    Play("undress", "@resetCostumes\n");
    EXPECT_EQ(Story("Rin", "RNClothSet"), std::nullopt);
    EXPECT_EQ(resets, 1);
    // @resetCostumes raises its own event once and names no character, so the list stays at the
    // four earlier entries.
    EXPECT_EQ(changed.size(), 4u);
}

}  // namespace orvane::costumecommandstest
