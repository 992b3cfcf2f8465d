// The relationship cards' carousel: a card per character named by its id, arrows that follow the
// card in view, and the refreshes (menu shown, locale changed, variables restored).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ManagedUI.h"
#include "story/PathTestFixture.h"
#include "story/RelationshipCardsConfiguration.h"
#include "story/RelationshipController.h"

namespace orvane {
namespace {

// Returns the first entries of a fixed list, in its order. The count must be from 0 to 3, as it is
// added to the begin iterator without a check.
std::vector<CharacterParameterInfo> Characters(int count) {
    const std::vector<CharacterParameterInfo> all = {
        {"Miral", RelationshipType::Friend, ""},
        {"Tovren", RelationshipType::Both, ""},
        {"Daro", RelationshipType::Romantic, ""},
    };
    return {all.begin(), all.begin() + count};
}

// The menu is a member of this class, so it is built after the base constructor has initialized
// the engine and is destroyed before the base fixture is torn down.
class RelationshipControllerTest : public testing::PathFixture {
protected:
    // Puts a new carousel under the menu's root on each call. A test that calls it more than once
    // has to detach the previous one itself.
    RelationshipController& Make(int cards) {
        return menu.Root().AddChild<RelationshipController>("RelationshipController", menu, Characters(cards));
    }
    ManagedUI menu{"GameMenuUI"};
};

TEST_F(RelationshipControllerTest, ACardPerCharacterNamedByItsIdAndPlacedOneWidthApart) {
    auto& carousel = Make(3);
    ASSERT_EQ(carousel.Cards().size(), 3u);
    const std::vector<std::string> ids = {"Miral", "Tovren", "Daro"};
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(carousel.Cards()[i]->Name(), ids[i]);
        // The first card stands at 0, the second at one card width and the third at two.
        EXPECT_EQ(carousel.Cards()[i]->Rect().anchoredPosition.x, carousel.CardSize() * static_cast<float>(i));
    }
    EXPECT_EQ(menu.Root().Find<CharacterParametersCard>("Tovren"), carousel.Cards()[1]);

    // A card's place is within the container, wherever the container has scrolled to.
    carousel.Container().Rect().anchoredPosition.x = -carousel.CardSize();
    // The container is scrolled one width to the left here, and the card still lands at exactly
    // 100, so the scroll is not added to or taken from its place.
    carousel.Cards()[2]->SetCardPosition(100);
    EXPECT_EQ(carousel.Cards()[2]->Rect().anchoredPosition.x, 100);
}

// Clicks: 'r' right, 'l' left; then where the carousel stands and which arrows take taps.
TEST_F(RelationshipControllerTest, TheArrowsFollowTheCardInView) {
    struct Case {
        int cards;
        std::string clicks;
        int index;
        bool left, right;
    };
    const std::vector<Case> cases = {
        {1, "", 0, false, false},
        {3, "", 0, false, true},
        {3, "r", 1, true, true},
        {3, "rr", 2, true, false},
        {3, "rrl", 1, true, true},
        {3, "rrll", 0, false, true},
    };
    // Shown once before the loop, so the carousels made in the rows are added to a menu that is
    // already open.
    menu.Show();  // a hidden menu takes no taps
    for (const auto& c : cases) {
        auto& carousel = Make(c.cards);
        // Each letter is one tap, applied in order: "rrl" goes from 0 to 1, to 2 and back to 1.
        for (char click : c.clicks) (click == 'r' ? carousel.RightArrow() : carousel.LeftArrow()).Click();
        const auto row = std::to_string(c.cards) + " cards, clicks '" + c.clicks + "'";
        EXPECT_EQ(carousel.CurrentIndex(), c.index) << row;
        EXPECT_EQ(carousel.LeftArrow().Interactable(), c.left) << row;
        EXPECT_EQ(carousel.RightArrow().Interactable(), c.right) << row;
        // The container moves against the index to bring a card into view: at index 2 it stands
        // two card widths to the left.
        EXPECT_FLOAT_EQ(carousel.Container().Rect().anchoredPosition.x, -carousel.CardSize() * static_cast<float>(c.index)) << row;
        // An arrow that is off takes no tap, so the index never leaves the cards.
        EXPECT_FALSE(c.index == 0 && carousel.LeftArrow().Click()) << row;
        // The index test comes first, so an arrow that is on is not clicked here and the row's
        // state stays as checked. With a single card, index 0 is both the first and the last, and
        // both arrows are tried.
        EXPECT_FALSE(c.index == c.cards - 1 && carousel.RightArrow().Click()) << row;
        // Taken off the root so that the next row's carousel does not share the menu with this
        // one.
        menu.Root().DetachChild(carousel);
    }
}

// Changing a variable does not reach a card by itself. The card keeps its last text until a
// refresh, and showing the menu again is one: friendship 5 appears after the second Show, not when
// it is set.
TEST_F(RelationshipControllerTest, TheCardsRefreshWhenTheMenuShowsAndOnlyThen) {
    auto& carousel = Make(3);
    auto& miral = *carousel.Cards()[0];
    variables().Set("g_OpenMiralName", true);
    variables().Set("g_MiralFriendship", 2);
    EXPECT_EQ(miral.NameLabel().Text(), CharacterParametersCard::kHiddenName);

    menu.Show();
    // The test gives this character no display name, so the revealed label falls back to the id.
    EXPECT_EQ(miral.NameLabel().Text(), "Miral");
    EXPECT_EQ(miral.CurrentParameter().FriendValue().Text(), "2");

    menu.Hide();
    variables().Set("g_MiralFriendship", 5);
    EXPECT_EQ(miral.CurrentParameter().FriendValue().Text(), "2");  // kept between refreshes
    menu.Show();
    EXPECT_EQ(miral.CurrentParameter().FriendValue().Text(), "5");
}

// A game slot loaded while the menu is open restores the variables; every card shows them at once.
TEST_F(RelationshipControllerTest, RestoredVariablesAndALocaleChangeRefreshEveryCardAtOnce) {
    // The points carry their effects as reward commands, which the restore replays. Two characters
    // are changed by separate points, to show that the refresh reaches more than the card in view.
    InstallPoints({testing::MakePoint("p1", {"set g_OpenTovrenName true", "add g_TovrenRelationship 3", "add g_TovrenFriendship 1"}),
                   testing::MakePoint("p2", {"set g_OpenDaroName true", "add g_DaroRelationship 2"})});
    auto& carousel = Make(3);
    menu.Show();
    auto& tovren = *carousel.Cards()[1];
    auto& daro = *carousel.Cards()[2];
    EXPECT_EQ(tovren.NameLabel().Text(), CharacterParametersCard::kHiddenName);

    points().VisitPoint("p1");
    points().VisitPoint("p2");
    EXPECT_EQ(tovren.NameLabel().Text(), CharacterParametersCard::kHiddenName);  // nothing told the cards yet
    // The love and friendship rewards are additions, so the replay must begin from fresh values
    // for Tovren to end at exactly 3 and 1.
    variables().ResetAll();  // as a loaded slot's path is replayed onto fresh variables
    Run(history().RestoreVariables());
    // The menu was not shown again between the restore and these checks, so the refresh comes from
    // the restore itself.
    EXPECT_EQ(tovren.NameLabel().Text(), "Tovren");
    EXPECT_EQ(tovren.CurrentParameter().LoveValue().Text(), "3");
    EXPECT_EQ(tovren.CurrentParameter().FriendValue().Text(), "1");
    EXPECT_FLOAT_EQ(tovren.CurrentParameter().LoveSlider().Value(), 0.75f);
    EXPECT_EQ(daro.NameLabel().Text(), "Daro");
    EXPECT_EQ(daro.CurrentParameter().LoveValue().Text(), "2");

    // The name is hidden by a plain variable change, which the card does not notice. The locale
    // event then makes it read the variables again, not just the texts, so the name and the value
    // 2 both disappear.
    variables().Set("g_OpenDaroName", false);
    Engine::GetService<LocalizationManager>().LocaleChanged().Raise("ru");
    EXPECT_EQ(daro.NameLabel().Text(), CharacterParametersCard::kHiddenName);
    EXPECT_EQ(daro.CurrentParameter().LoveValue().Text(), "0");
}

// Of the six entries two are kept: the full one, and the one without a type, which defaults to
// Both. The other four each log one warning: no id, an unknown type, an id that is a number, and
// an entry that is not an object. A bad entry does not stop those after it from being read.
TEST(RelationshipCardsConfigurationTest, EntriesWithoutAnIdOrWithAnUnknownKindAreSkipped) {
    // The capture must be in place before the parse, as the warnings are logged during the
    // conversion.
    ScopedLogCapture capture;
    RelationshipCardsConfiguration configuration = nlohmann::json::parse(R"({"Characters": [
        {"CharacterID": "Miral", "RelationshipType": "Friend", "Portrait": "art/characters/Miral/Calm"},
        {"CharacterID": "Tovren"},
        {"RelationshipType": "Both"},
        {"CharacterID": "Daro", "RelationshipType": "Rival"},
        {"CharacterID": 7},
        "Nessa"
    ]})");
    ASSERT_EQ(configuration.Characters.size(), 2u);
    EXPECT_EQ(configuration.Characters[0].CharacterID, "Miral");
    EXPECT_EQ(configuration.Characters[0].Type, RelationshipType::Friend);
    EXPECT_EQ(configuration.Characters[0].Portrait, "art/characters/Miral/Calm");
    EXPECT_EQ(configuration.Characters[1].CharacterID, "Tovren");
    EXPECT_EQ(configuration.Characters[1].Type, RelationshipType::Both);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace orvane
