/*
 * Runs the wardrobe's slot service in the engine fixture, beside the game-slot service it hooks
 * into and a second service that registers slot steps later. The tests set story costumes, create,
 * save or load game slots, then compare the costume in force with the copy kept under the slot's
 * key. Restarting the engine in the middle of a test separates what reached the settings store
 * from what was only in memory. The first game slot created has ID 0, so its copy sits at -100 and
 * the next one's at -101.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "wardrobe/WardrobeSlotsService.h"

namespace orvane::wardrobetest {

using Sets = std::optional<std::string>;

// A story service that registers its slot steps while initializing, after the wardrobe's.
class LateRegistrant : public EngineService {
public:
    // Written by the two steps below. An empty value means that the step found no set or has not
    // run, so the ordering test expects a named set in each.
    Sets copyWhenCommitted;
    Sets costumeWhenLoaded;

    Task<> InitializeAsync() override {
        auto& slots = Engine::GetService<GameSlotsService>();
        // The read is staged too, because the wardrobe writes its copy only in a commit callback.
        // Read directly in the step, the key would still have no entry; read on commit, it has one
        // only if the wardrobe's callback was staged earlier.
        slots.AddSaveSlotTask({this, "Save"}, [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
            // The key is worked out now and captured by value, so the callback does not use the
            // slot reference after the step has returned.
            transaction.OnCommit([this, key = WardrobeSlotsService::GameSlotKey(slot.ID())] {
                copyWhenCommitted = Wardrobe().TryLoadOutfitSetID("NKClothSet", "Nika", key);
            });
            return CompletedTask();
        });
        // Loading has no commit phase, so this step reads at once and sees the slot's costume only
        // if the wardrobe's step has already run. Both steps are registered with 0, so that number
        // cannot put either of them first.
        slots.AddLoadSlotTask({this, "Load"}, [this](const IReadOnlyGameSlot&) {
            costumeWhenLoaded = Wardrobe().TryLoadStoryOutfitSetID("Nika", "NKClothSet");
            return CompletedTask();
        }, 0);
        co_return;
    }

private:
    static WardrobeSlotsService& Wardrobe() { return Engine::GetService<WardrobeSlotsService>(); }
};

class WardrobeSlotsServiceTest : public testing::EngineFixture {
protected:
    WardrobeSlotsServiceTest() {
        Engine::AddService<GameSlotsService>();
        Engine::AddService<WardrobeSlotsService, GameSlotsService>();
        Engine::AddService<LateRegistrant>();
        Run(Engine::InitializeAsync());
    }
    // Builds the services anew from the registrations made in the constructor. References to
    // services or slots taken before the call must not be used after it, which is why the tests
    // fetch slots again through AllSlots.
    void Restart() {
        Engine::Destroy();
        Run(Engine::InitializeAsync());
    }
    static GameSlotsService& slots() { return Engine::GetService<GameSlotsService>(); }
    static WardrobeSlotsService& wardrobe() { return Engine::GetService<WardrobeSlotsService>(); }
    static Sets Story(const std::string& character = "Nika") {
        return wardrobe().TryLoadStoryOutfitSetID(character, "NKClothSet");
    }
    // The slot lookup takes the type before the character, the story lookup the character before
    // the type. All are strings, so swapped arguments compile and just find nothing.
    static Sets InSlot(int slot, const std::string& character = "Nika") {
        return wardrobe().TryLoadOutfitSetID("NKClothSet", character, slot);
    }
    // Runs the creation to its end, commit callbacks included, so the wardrobe's copy can be read
    // as soon as this returns.
    const IReadOnlyGameSlot& Create() {
        const IReadOnlyGameSlot* slot = Run(slots().CreateSlot("Slot", "CH1"));
        EXPECT_NE(slot, nullptr);
        return *slot;
    }
};

TEST_F(WardrobeSlotsServiceTest, ItsGameSlotStepsRunFirst) {
    wardrobe().ChangeCostume("Nika", "NKClothSet", "Gala");
    const IReadOnlyGameSlot& slot = Create();
    EXPECT_EQ(Engine::GetService<LateRegistrant>().copyWhenCommitted, "Gala");

    // Rain is in force when the load begins, so a late step that ran ahead of the wardrobe's would
    // record Rain instead of Gala.
    wardrobe().ChangeCostume("Nika", "NKClothSet", "Rain");
    Run(slots().LoadSlot(slot));
    EXPECT_EQ(Engine::GetService<LateRegistrant>().costumeWhenLoaded, "Gala");
}

TEST_F(WardrobeSlotsServiceTest, StoryCostumeCopiesAreIndependent) {
    wardrobe().ChangeCostume("Nika", "NKClothSet", "Gala");
    const IReadOnlyGameSlot& first = Create();
    EXPECT_EQ(first.ID(), 0);
    EXPECT_EQ(InSlot(-100), "Gala");

    wardrobe().ChangeCostume("Nika", "NKClothSet", "Rain");
    EXPECT_EQ(InSlot(-100), "Gala") << "a later change leaves the slot's copy";
    Run(slots().LoadSlot(first));
    EXPECT_EQ(Story(), "Gala");

    // The load copied the entry into the story costumes, so this write must not show through at
    // -100.
    wardrobe().ChangeCostume("Nika", "NKClothSet", "Coat");
    EXPECT_EQ(InSlot(-100), "Gala") << "a change after a load leaves the entry it came from";
    const IReadOnlyGameSlot& second = Create();
    EXPECT_EQ(InSlot(-101), "Coat");
    Run(slots().LoadSlot(first));
    EXPECT_EQ(Story(), "Gala");
    EXPECT_EQ(InSlot(-101), "Coat");
    (void)second;

    // ID 7 gives key -107, where nothing was stored. The load then replaces Gala with an empty
    // state instead of leaving it in force.
    const GameSlot neverSaved(7, "Other", "", "");
    Run(slots().LoadSlot(neverSaved));
    EXPECT_EQ(Story(), std::nullopt) << "a slot without a copy has no story costumes";
}

TEST_F(WardrobeSlotsServiceTest, CostumeChangesRaiseTheirEvents) {
    std::vector<std::string> changed;
    int resets = 0;
    auto onChanged = wardrobe().CostumeChangedEvent().Subscribe([&](const std::string& character) { changed.push_back(character); });
    auto onReset = wardrobe().CostumesResetEvent().Subscribe([&] { ++resets; });

    wardrobe().ResetCostume("Nika");
    EXPECT_EQ(changed, std::vector<std::string>{"Nika"}) << "raised even without story costumes";

    wardrobe().ChangeCostume("Nika", "NKClothSet", "Gala");
    wardrobe().ChangeCostume("Nika", "NKHairSet", "Braid");
    wardrobe().ChangeCostume("Rin", "NKClothSet", "Coat");
    wardrobe().ResetCostume("Nika");
    // One entry for each call so far, in call order: a reset, three changes and another reset.
    // Changing a second type for Nika is reported again.
    EXPECT_EQ(changed, (std::vector<std::string>{"Nika", "Nika", "Nika", "Rin", "Nika"}));
    EXPECT_EQ(Story(), std::nullopt);
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Nika", "NKHairSet"), std::nullopt);
    EXPECT_EQ(Story("Rin"), "Coat");
    // Rin has an outfit at this point, so the result does not come from a missing character.
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Rin", ""), std::nullopt) << "no type, no set";

    wardrobe().ResetCostumes();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Story("Rin"), std::nullopt);
    // Still five: resetting all costumes raises its own event and none for single characters.
    EXPECT_EQ(changed.size(), 5u);
}

TEST_F(WardrobeSlotsServiceTest, ApplySlotToSlotCopiesWholeSlotsOrOneCharacter) {
    Settle();
    Run(wardrobe().SaveOutfitSetID("NKClothSet", "Nika", -1, "Dress"));
    Run(wardrobe().SaveOutfitSetID("NKClothSet", "Rin", -1, "Coat"));

    EXPECT_TRUE(Run(wardrobe().ApplySlotToSlot(-1, -2)));
    EXPECT_EQ(InSlot(-2), "Dress");
    EXPECT_EQ(InSlot(-2, "Rin"), "Coat");
    Run(wardrobe().SaveOutfitSetID("NKClothSet", "Nika", -1, "Suit"));
    EXPECT_EQ(InSlot(-2), "Dress") << "the copy is independent of its source";

    Run(wardrobe().SaveOutfitSetID("NKClothSet", "Rin", -1, "Jacket"));
    // Slot -1 now holds Suit and Jacket, slot -2 Dress and Coat. Copying Nika alone gives Suit and
    // Coat; a copy of the whole slot would have brought Jacket along.
    Run(wardrobe().ApplySlotToSlot("Nika", -1, -2));
    EXPECT_EQ(InSlot(-2), "Suit");
    EXPECT_EQ(InSlot(-2, "Rin"), "Coat") << "only that character changes";

    // Slot 5 was never written, so slot 3 gains an entry for Rin that holds no sets.
    Run(wardrobe().ApplySlotToSlot("Rin", 5, 3));
    EXPECT_EQ(InSlot(3, "Rin"), std::nullopt) << "a missing source gives an empty outfit";
    Run(wardrobe().ApplySlotToSlot(-5, -1));
    EXPECT_EQ(InSlot(-1), std::nullopt) << "a missing source empties the whole slot";
    EXPECT_EQ(InSlot(-1, "Rin"), std::nullopt);

    Restart();
    EXPECT_EQ(InSlot(-2), "Suit") << "each copy saves the settings store";
    EXPECT_EQ(InSlot(-2, "Rin"), "Coat");
    EXPECT_EQ(InSlot(-1), std::nullopt);
}

TEST_F(WardrobeSlotsServiceTest, StoryCostumesReachStorageWithTheirGameSlot) {
    wardrobe().ChangeCostume("Nika", "NKClothSet", "Gala");
    Create();
    Restart();
    EXPECT_EQ(InSlot(-100), "Gala") << "creating a slot saves the settings store";
    EXPECT_EQ(Story(), "Gala");

    wardrobe().ChangeCostume("Nika", "NKClothSet", "Rain");
    // Saving the existing slot again keeps its ID, so the entry at -100 is overwritten: Gala
    // becomes Rain.
    Run(slots().SaveSlot(*slots().AllSlots().at(0), "CH2"));
    wardrobe().ChangeCostume("Nika", "NKClothSet", "Coat");
    Restart();
    EXPECT_EQ(InSlot(-100), "Rain") << "saving a slot saves the settings store";

    wardrobe().ChangeCostume("Nika", "NKClothSet", "Coat");
    Run(slots().LoadSlot(*slots().AllSlots().at(0)));
    Restart();
    EXPECT_EQ(Story(), "Rain") << "loading a slot saves the costumes it brought back";
}

}  // namespace orvane::wardrobetest
