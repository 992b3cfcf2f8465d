// The relationship cards: which gauges a card shows, their shares, and the revealed or hidden look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/actors/CharacterManager.h"
#include "story/CharacterParametersCard.h"

namespace orvane {
namespace {

// With both gauges, a slider holds its value's part of the sum: 3 and 1 give 3/4 = 0.75 and 1/4 =
// 0.25. A sum of zero has no shares, so both sliders stand at 0.5. With one gauge the other block
// fades to alpha 0 and the sliders are left as they were.
TEST(CharacterParameterTest, TheSlidersShowTheShareOfLoveOnlyForBoth) {
    struct Case {
        RelationshipType type;
        int romantic, friendship;
        float loveAlpha, friendAlpha;
        float loveSlider, friendSlider;  // -1: never set
    };
    const std::vector<Case> cases = {
        {RelationshipType::Both, 3, 1, 1, 1, 0.75f, 0.25f},
        {RelationshipType::Both, 0, 0, 1, 1, 0.5f, 0.5f},
        {RelationshipType::Both, -2, 2, 1, 1, 0.5f, 0.5f},  // a sum of 0 by whole numbers
        {RelationshipType::Romantic, 3, 1, 1, 0, -1, -1},
        {RelationshipType::Friend, 3, 1, 0, 1, -1, -1},
    };
    for (const auto& c : cases) {
        CharacterParameter gauges("Gauges");
        // Both sliders start from a known 0, so a row marked -1 can tell an untouched slider from
        // one that was written.
        gauges.LoveSlider().SetValue(0);
        gauges.FriendSlider().SetValue(0);
        // The type is set before the values, since it decides whether SetValues moves the sliders.
        gauges.SetRelationshipType(c.type);
        gauges.SetValues(c.romantic, c.friendship);
        const auto row = std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.romantic);
        // Both texts are written whatever the type, even for the gauge whose alpha is 0.
        EXPECT_EQ(gauges.LoveValue().Text(), std::to_string(c.romantic)) << row;
        EXPECT_EQ(gauges.FriendValue().Text(), std::to_string(c.friendship)) << row;
        EXPECT_EQ(gauges.Love().Alpha(), c.loveAlpha) << row;
        EXPECT_EQ(gauges.Friend().Alpha(), c.friendAlpha) << row;
        EXPECT_FLOAT_EQ(gauges.LoveSlider().Value(), c.loveSlider < 0 ? 0 : c.loveSlider) << row;
        EXPECT_FLOAT_EQ(gauges.FriendSlider().Value(), c.friendSlider < 0 ? 0 : c.friendSlider) << row;
    }
}

// Runs the cards on an engine with a character manager. The actor's display name is in Cyrillic
// while its id is in Latin letters, so a label that showed the id by mistake would not match.
class RelationshipCardsTest : public testing::EngineFixture {
protected:
    RelationshipCardsTest() {
        Engine::AddBuiltInService<CharacterManager>();
        Run(Engine::InitializeAsync());
        Engine::GetService<CharacterManager>().GetOrAddActor("Tovren").SetDisplayName("Товрен");
    }
    static ScriptVariables& variables() { return Engine::GetService<ScriptVariables>(); }
};

// The card reads its variables by names built around the character id, such as
// g_TovrenRelationship and g_OpenTovrenName. It copies them into its labels in UpdateUI, so a
// variable set later shows after the next call.
TEST_F(RelationshipCardsTest, ACardShowsNameAndValuesOnlyOnceTheNameIsRevealed) {
    CharacterParametersCard card;
    card.Initialize({"Tovren", RelationshipType::Both, ""});
    variables().Set("g_TovrenRelationship", 3);
    variables().Set("g_TovrenFriendship", 1);
    card.UpdateUI();
    // The variables already hold 3 and 1, yet the hidden card prints zeros and a black portrait,
    // so nothing about the relationship leaks before the name is known.
    EXPECT_EQ(card.NameLabel().Text(), CharacterParametersCard::kHiddenName);
    EXPECT_EQ(card.Portrait().GetColor(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(card.CurrentParameter().LoveValue().Text(), "0");
    EXPECT_EQ(card.CurrentParameter().FriendValue().Text(), "0");

    variables().Set("g_OpenTovrenName", true);
    card.UpdateUI();
    EXPECT_EQ(card.NameLabel().Text(), "Товрен");
    EXPECT_EQ(card.Portrait().GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(card.CurrentParameter().LoveValue().Text(), "3");
    EXPECT_EQ(card.CurrentParameter().FriendValue().Text(), "1");
    // Love 3 and friendship 1 make a share of 3/4.
    EXPECT_FLOAT_EQ(card.CurrentParameter().LoveSlider().Value(), 0.75f);
}

// A variable of the wrong type is treated as if it were not set: the number 1 does not count as
// true, and 2.5 is not rounded or cut to 2 but read as 0.
TEST_F(RelationshipCardsTest, MistypedVariablesReadAsHiddenAndZero) {
    CharacterParametersCard card;
    card.Initialize({"Tovren", RelationshipType::Romantic, ""});
    variables().Set("g_OpenTovrenName", 1);  // not a bool
    card.UpdateUI();
    EXPECT_EQ(card.NameLabel().Text(), CharacterParametersCard::kHiddenName);
    variables().Set("g_OpenTovrenName", true);
    variables().Set("g_TovrenRelationship", 2.5);  // not an int
    card.UpdateUI();
    EXPECT_EQ(card.CurrentParameter().LoveValue().Text(), "0");
    EXPECT_EQ(card.CurrentParameter().Type(), RelationshipType::Romantic);
}

// Which block a card uses and what it shows, hidden and revealed, for each kind of card.
TEST_F(RelationshipCardsTest, EachKindOfCardShowsItsBlockHiddenOrRevealed) {
    struct Case {
        RelationshipType type;
        bool revealed;
        const char* name;
        const char* love;
        const char* friendship;
        // True for the Both type, which uses the block with two gauges and visible sliders; the
        // single types share the other block.
        bool twoGauges;
    };
    const std::vector<Case> cases = {
        {RelationshipType::Both, false, CharacterParametersCard::kHiddenName, "0", "0", true},
        {RelationshipType::Both, true, "Товрен", "4", "2", true},
        {RelationshipType::Friend, false, CharacterParametersCard::kHiddenName, "0", "0", false},
        {RelationshipType::Friend, true, "Товрен", "4", "2", false},
        {RelationshipType::Romantic, true, "Товрен", "4", "2", false},
    };
    // Set once for the whole table, so the zeros in the hidden rows come from hiding and not from
    // missing values.
    variables().Set("g_TovrenRelationship", 4);
    variables().Set("g_TovrenFriendship", 2);
    for (const auto& c : cases) {
        // A new card for each row keeps the block chosen by one type from carrying over to the
        // next.
        CharacterParametersCard card("Tovren");
        card.Initialize({"Tovren", c.type, "art/characters/Tovren/Smile"});
        // The variables outlive the cards, so the flag is written in each row; otherwise the
        // hidden Friend row would still see the true left by the revealed Both row.
        variables().Set("g_OpenTovrenName", c.revealed);
        card.UpdateUI();
        const auto row = std::to_string(static_cast<int>(c.type)) + (c.revealed ? " revealed" : " hidden");
        EXPECT_EQ(card.NameLabel().Text(), c.name) << row;
        // The sprite is set even when the name is hidden: the black tint alone makes it a
        // silhouette.
        EXPECT_EQ(card.Portrait().SpritePath(), "art/characters/Tovren/Smile") << row;
        EXPECT_EQ(card.Portrait().GetColor(), c.revealed ? Color::White() : (Color{0, 0, 0, 1})) << row;
        auto& gauges = card.CurrentParameter();
        EXPECT_EQ(gauges.Type(), c.type) << row;
        EXPECT_EQ(gauges.Alpha(), 1) << row;
        EXPECT_EQ(gauges.Name(), c.twoGauges ? "TwoParameters" : "OneParameter") << row;
        EXPECT_EQ(gauges.LoveSlider().IsActiveSelf(), c.twoGauges) << row;
        // A card with one gauge still gets both numbers, 4 and 2, so the texts do not depend on
        // the type once the name is revealed.
        EXPECT_EQ(gauges.LoveValue().Text(), c.love) << row;
        EXPECT_EQ(gauges.FriendValue().Text(), c.friendship) << row;
    }
}

}  // namespace
}  // namespace orvane
