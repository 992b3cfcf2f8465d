/*
 * Checks CharacterManager and the animated changes of its actors. The manager owns the actors by
 * id, in the order they were added, and makes them on demand, through a factory if one is set.
 * Changes of visibility, position, tint and appearance run as tasks that move on as the test steps
 * a FrameLoop with a manual clock, so elapsed time is exact and no test waits. A change can
 * finish, be completed early, be canceled, be replaced, or end with its actor. Saves hold the
 * target of a running change and not its current value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/vn/actors/CharacterManager.h"

namespace orvane {
namespace {

class CharacterManagerTest : public ::testing::Test {
protected:
    // The order of these members matters: the loop uses the clock, and tovren refers to an actor
    // inside characters. On destruction the actors go before the loop.
    ManualClock clock;
    FrameLoop loop{clock};
    CharacterManager characters;
    // Valid only while this actor exists; tests that remove all actors or load a state must fetch
    // theirs again.
    CharacterActor& tovren = characters.GetOrAddActor("Tovren");
};

// One animated property: how to start a change of it, and how far it has got (0 at the start
// value, 1 at the target).
struct AnimationCase {
    const char* name;
    std::function<Task<>(CharacterActor&, double duration, AnimationToken)> start;
    std::function<float(const CharacterActor&)> progress;
};

std::vector<AnimationCase> AnimationCases() {
    // Each progress function maps the property to 0..1 from an actor's defaults. Position starts
    // at x 50 and goes to 70, so an x of 60 gives (60 - 50) / 20 = 0.5; the tint starts at white,
    // so its red falls from 1 to 0.
    return {
        {"visibility",
         [](CharacterActor& a, double d, AnimationToken t) { return a.ChangeVisibilityAsync(true, d, std::move(t)); },
         [](const CharacterActor& a) { return a.Opacity(); }},
        {"position",
         [](CharacterActor& a, double d, AnimationToken t) { return a.ChangePositionAsync({70, 10}, d, std::move(t)); },
         [](const CharacterActor& a) { return (a.Position().x - 50) / 20; }},
        {"tint",
         [](CharacterActor& a, double d, AnimationToken t) {
             return a.ChangeTintAsync(Color{0, 1, 1, 1}, d, std::move(t));
         },
         [](const CharacterActor& a) { return 1 - a.Tint().r; }},
        {"appearance",
         [](CharacterActor& a, double d, AnimationToken t) {
             return a.ChangeAppearanceAsync("Smile", d, std::move(t));
         },
         [](const CharacterActor& a) { return a.AppearanceTransition(); }},
    };
}

TEST_F(CharacterManagerTest, ChangesRunOverScaledTimeAndDurationZeroAppliesAtOnce) {
    for (const auto& c : AnimationCases()) {
        SCOPED_TRACE(c.name);
        // A new actor for each case, because the progress functions assume the default start
        // values.
        characters.RemoveAllActors();
        CharacterActor& actor = characters.GetOrAddActor("Tovren");

        auto instant = c.start(actor, 0, {});
        // Done without a single step of the loop.
        EXPECT_TRUE(instant.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(c.progress(actor), 1);

        // The instant change left the actor at its target, so the timed one needs another fresh
        // actor.
        characters.RemoveAllActors();
        CharacterActor& fresh = characters.GetOrAddActor("Tovren");
        auto task = c.start(fresh, 1.0, {});
        EXPECT_FALSE(task.IsCompleted());
        // Five steps of 0.1 are half of the one second.
        loop.Advance(5, 0.1);
        EXPECT_NEAR(c.progress(fresh), 0.5, 1e-4);
        loop.SetTimeScale(0);  // scaled time stands still, and so does the change
        loop.Advance(10, 0.1);
        EXPECT_NEAR(c.progress(fresh), 0.5, 1e-4);
        loop.SetTimeScale(1);
        // 0.5 before the standstill and 0.4 now make 0.9, just short of the end; the single step
        // below completes it.
        loop.Advance(4, 0.1);
        EXPECT_FALSE(task.IsCompleted());
        loop.Advance(1, 0.1);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(c.progress(fresh), 1);
    }
}

TEST_F(CharacterManagerTest, CompletionJumpsToTheEndAndCancellationStopsWhereItIs) {
    for (const auto& c : AnimationCases()) {
        SCOPED_TRACE(c.name);
        characters.RemoveAllActors();
        CharacterActor& completed = characters.GetOrAddActor("A");
        CharacterActor& canceled = characters.GetOrAddActor("B");
        CancellationSource complete;
        CancellationSource cancel;
        // The second token asks for completion, the first, left empty here, for cancellation. A
        // token passed on its own, as in the next line, means cancellation.
        auto toComplete = c.start(completed, 1.0, AnimationToken({}, complete.Token()));
        auto toCancel = c.start(canceled, 1.0, cancel.Token());
        loop.Advance(3, 0.1);

        complete.Cancel();
        // Takes effect within Cancel itself; the loop has not been stepped since.
        EXPECT_TRUE(toComplete.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(c.progress(completed), 1);

        cancel.Cancel();
        EXPECT_TRUE(toCancel.IsCanceled());
        EXPECT_NEAR(c.progress(canceled), 0.3, 1e-4);
        // More than enough time to finish, so a canceled change that was still running would show.
        loop.Advance(10, 0.1);
        EXPECT_NEAR(c.progress(canceled), 0.3, 1e-4);

        // A request made before the start finishes at once.
        auto late = c.start(characters.GetOrAddActor("C"), 1.0, AnimationToken({}, complete.Token()));
        // The token had already been triggered above, so the one second never begins.
        EXPECT_TRUE(late.IsCompletedSuccessfully());
    }
}

TEST_F(CharacterManagerTest, VisibilityFlagChangesAtOnceAndOpacityFollows) {
    auto show = tovren.ChangeVisibilityAsync(true, 1.0);
    EXPECT_TRUE(tovren.Visible());
    // No step has run yet: the flag already tells the intention while the picture is still at the
    // start.
    EXPECT_FLOAT_EQ(tovren.Opacity(), 0);
    loop.Advance(10, 0.1);
    auto hide = tovren.ChangeVisibilityAsync(false, 0.5);
    EXPECT_FALSE(tovren.Visible());
    loop.Advance(1, 0.1);
    // Fading from 1 to 0 in 0.5 seconds takes off 0.2 for each step of 0.1, which leaves 0.8.
    EXPECT_NEAR(tovren.Opacity(), 0.8, 1e-4);
    loop.Advance(4, 0.1);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FLOAT_EQ(tovren.Opacity(), 0);
}

TEST_F(CharacterManagerTest, ANewChangeTakesOverFromWhereTheRunningOneGot) {
    auto first = tovren.ChangePositionAsync({70, 50}, 1.0);
    loop.Advance(5, 0.1);
    auto second = tovren.ChangePositionAsync({50, 50}, 0.5);
    // The replaced change ends without an error, so whoever awaits it goes on.
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // Half of the way from 50 to 70. The new change has not moved yet and starts from here,
    // without a jump back to 50 or on to 70.
    EXPECT_NEAR(tovren.Position().x, 60, 1e-3);
    loop.Advance(5, 0.1);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(tovren.Position().x, 50);

    auto fade = tovren.ChangeVisibilityAsync(true, 1.0);
    tovren.SetVisible(false);  // a direct set ends the fade too
    EXPECT_TRUE(fade.IsCompletedSuccessfully());
    loop.Advance(10, 0.1);
    // A fade that was still running would have raised the opacity to 1 by now.
    EXPECT_FLOAT_EQ(tovren.Opacity(), 0);
}

TEST_F(CharacterManagerTest, RemovingAnActorEndsItsChangesWithoutTouchingIt) {
    auto fade = tovren.ChangeVisibilityAsync(true, 1.0);
    auto move = tovren.ChangePositionAsync({0, 0}, 1.0);
    loop.Advance(2, 0.1);
    EXPECT_TRUE(characters.RemoveActor("Tovren"));
    // Ended as a success and not as a cancellation, so a script that awaits the change goes on
    // after the removal.
    EXPECT_TRUE(fade.IsCompletedSuccessfully());
    EXPECT_TRUE(move.IsCompletedSuccessfully());
    // Steps past the planned end of both changes; one still attached to the loop would now reach
    // for an actor that is gone.
    loop.Advance(20, 0.1);
    EXPECT_FALSE(characters.RemoveActor("Tovren"));
}

TEST_F(CharacterManagerTest, KeepsActorsByIdInOrderWithDisplayNames) {
    EXPECT_EQ(&characters.GetOrAddActor("Tovren"), &tovren);
    characters.GetOrAddActor("Miral");
    EXPECT_EQ(characters.TryGetActor("Daro"), nullptr);
    ASSERT_EQ(characters.GetAllActors().size(), 2u);
    EXPECT_EQ(characters.GetAllActors()[0]->Id(), "Tovren");
    // Order of adding, not of the alphabet, which would put Miral first.
    EXPECT_EQ(characters.GetAllActors()[1]->Id(), "Miral");

    EXPECT_EQ(tovren.DisplayName(), "Tovren");
    tovren.SetDisplayName("???");
    EXPECT_EQ(characters.GetDisplayName("Tovren"), "???");
    // Taking the name away brings back the id as the name shown.
    tovren.SetDisplayName(std::nullopt);
    EXPECT_EQ(characters.GetDisplayName("Tovren"), "Tovren");
    // An id without an actor serves as its own display name; asking must not fail.
    EXPECT_EQ(characters.GetDisplayName("Daro"), "Daro");

    tovren.SetLayerEnabled("Body", true);
    tovren.SetLayerEnabled("Hat", false);
    tovren.SetLayerEnabled("Body", false);
    // Setting a known layer again changes it in place, so Body keeps its position ahead of Hat and
    // is not listed twice.
    EXPECT_EQ(tovren.Layers(), (std::vector<CharacterLayer>{{"Body", false}, {"Hat", false}}));
    EXPECT_FALSE(tovren.IsLayerEnabled("Shoes"));
}

// What the game adds to its characters in memory only.
class GameCharacter : public CharacterActor {
public:
    using CharacterActor::CharacterActor;
    int backgroundPosition = 0;
};

TEST_F(CharacterManagerTest, ActorFactoryMakesTheGamesOwnActorsAndMustKeepTheId) {
    characters.SetActorFactory([](const std::string& id) { return std::make_unique<GameCharacter>(id); });
    // The id must be new, since an existing actor is returned as it is; the cast then shows that
    // the factory's own type was kept.
    auto* made = dynamic_cast<GameCharacter*>(&characters.GetOrAddActor("Miral"));
    ASSERT_NE(made, nullptr);

    ScopedLogCapture capture;
    characters.SetActorFactory([](const std::string&) { return std::make_unique<GameCharacter>("Other"); });
    // The actor with the wrong id is not used. The caller still gets an actor under the id it
    // asked for, and the mismatch goes to the log.
    CharacterActor& fallback = characters.GetOrAddActor("Daro");
    EXPECT_EQ(fallback.Id(), "Daro");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "The actor factory made 'Other' when asked for 'Daro'."));
}

TEST_F(CharacterManagerTest, SaveAndLoadRoundTripTheTargetsAndReplaceEveryActor) {
    tovren.SetAppearance("Smile");
    tovren.SetDisplayName("Товрен");
    tovren.SetTint(Color{1, 0.5f, 0, 1});
    tovren.SetLayerEnabled("Coat", false);
    tovren.Extensions()["mood"] = {{"level", 3}};
    auto fade = tovren.ChangeVisibilityAsync(true, 1.0);
    auto move = tovren.ChangePositionAsync({72, 40}, 1.0);
    // Both changes are at 0.3 of their way when the state is saved.
    loop.Advance(3, 0.1);
    characters.GetOrAddActor("Miral");

    nlohmann::json saved = characters.SaveState();

    CharacterManager loaded;
    // Not part of the saved state, so the load has to remove it.
    loaded.GetOrAddActor("Stale");
    loaded.LoadState(saved);
    EXPECT_EQ(loaded.TryGetActor("Stale"), nullptr);
    ASSERT_EQ(loaded.GetAllActors().size(), 2u);
    CharacterActor& back = *loaded.GetAllActors()[0];
    EXPECT_EQ(back.Id(), "Tovren");
    EXPECT_EQ(back.Appearance(), "Smile");
    EXPECT_EQ(back.DisplayName(), "Товрен");
    // The green part of 0.5 gives 127.5, which rounds to 128, or 80 in hex.
    EXPECT_EQ(back.Tint().ToHex(), "FF8000FF");
    EXPECT_EQ(back.Layers(), (std::vector<CharacterLayer>{{"Coat", false}}));
    EXPECT_EQ(back.Extensions().at("mood"), (nlohmann::json{{"level", 3}}));
    // A save taken mid-change holds where the actor was going.
    EXPECT_TRUE(back.Visible());
    EXPECT_FLOAT_EQ(back.Opacity(), 1);
    EXPECT_EQ(back.Position(), (Vector2{72, 40}));
    // Miral was never given a display name, and the load must not turn the id she shows into a set
    // one.
    EXPECT_FALSE(loaded.GetAllActors()[1]->HasDisplayName());
    // Saving the loaded actors again gives the same JSON, which also covers the fields not checked
    // one by one above.
    EXPECT_EQ(loaded.SaveState(), saved);
}

TEST_F(CharacterManagerTest, LoadingAMalformedStateKeepsWhatItCanRead) {
    struct Case {
        const char* name;
        nlohmann::json state;
        std::vector<std::string> ids;
    };
    // The damage moves inward from case to case: the whole state, the list, one entry, then the
    // fields of one entry. Only what cannot be read is lost, so Miral is kept beside an entry
    // without an id.
    const std::vector<Case> cases = {
        {"not an object", nlohmann::json::array(), {}},
        {"actors not a list", {{"actors", "Tovren"}}, {}},
        {"actor without an id", {{"actors", {{{"appearance", "Smile"}}, {{"id", "Miral"}}}}}, {"Miral"}},
        {"fields of other types",
         {{"actors",
           {{{"id", "Daro"}, {"visible", "yes"}, {"position", 5}, {"tint", "zz"}, {"layers", {{{"enabled", 1}}}}}}}},
         {"Daro"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture capture;
        // Each load replaces the actors of the case before, so the ids must match exactly, even
        // where nothing can be read.
        characters.LoadState(c.state);
        std::vector<std::string> ids;
        for (auto* actor : characters.GetAllActors()) ids.push_back(actor->Id());
        EXPECT_EQ(ids, c.ids);
    }
    // Relies on the case with Daro being the last one loaded; with another case after it there
    // would be no such actor to look at.
    CharacterActor& daro = *characters.TryGetActor("Daro");
    // Every field of the wrong type falls back to its default, and the layer without a name is
    // dropped.
    EXPECT_FALSE(daro.Visible());
    EXPECT_EQ(daro.Position(), Actor::kDefaultPosition);
    EXPECT_EQ(daro.Tint(), Color::White());
    EXPECT_TRUE(daro.Layers().empty());
}

TEST_F(CharacterManagerTest, ResetRemovesEveryCharacter) {
    // A second actor beside the fixture's Tovren, so the reset has more than one to remove.
    characters.GetOrAddActor("Miral");
    characters.ResetService();
    EXPECT_TRUE(characters.GetAllActors().empty());
}

}  // namespace
}  // namespace orvane
