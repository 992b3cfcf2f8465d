/*
 * Checks how reward lines change script variables and costumes, and how the variables are rebuilt
 * from the recorded path. The first tests hand single points to the service and compare variables
 * and logged errors. The replay tests visit points, then load a slot or a named path or restart
 * the engine; the service goes back to the base stored with the path and runs the rewards of the
 * path's points again. The rule behind them is that a replay must end at the values the player
 * had, however often it runs. The date path is checked as a set of rewards that belongs to no
 * route.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PathTestFixture.h"
#include "platform/vn/TypeName.h"
#include "story/PathCommands.h"

namespace orvane {
namespace {

using testing::MakePoint;
using Names = std::vector<std::string>;
constexpr int kMax = std::numeric_limits<int>::max();

class HistoryPathVariablesServiceTest : public testing::PathFixture {
protected:
    HistoryPathVariablesServiceTest() {
        // Counts finished replays, so a test can tell one restore from two.
        restoredSubscription = history().VariablesRestoredEvent().Subscribe([this] { ++restored; });
    }
    // Keeps only the error lines in their order, so warnings or other messages do not disturb an
    // exact comparison.
    std::vector<std::string> Errors(const CapturingLogSink& sink) const {
        std::vector<std::string> errors;
        for (const auto& line : sink.Lines()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

    int restored = 0;
    Subscription restoredSubscription;
};

// One row: the variables set beforehand, the lines of a single point, the variables expected
// afterwards and the exact errors.
struct LineCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, ScriptValue>> before;
    std::vector<std::pair<std::string, std::optional<ScriptValue>>> after;  // nullopt: absent
    std::vector<std::string> errors;
};

TEST_F(HistoryPathVariablesServiceTest, RewardLinesActOnTheVariables) {
    // Lines are split at single spaces. A count is read only when there are exactly three tokens;
    // two or four tokens change the variable by one. So "add g_A " has an empty third token and
    // fails, and "add  g_A" has an empty name with g_A in the place of the count. A set line takes
    // its third token and ignores what follows, which makes "a b" store "a".
    const std::vector<LineCase> cases = {
        {"add a count to an absent variable", {"add g_A 3"}, {}, {{"g_A", 3}}, {}},
        {"reduce stops at zero", {"add g_A 3", "reduce g_A 5"}, {}, {{"g_A", 0}}, {}},
        {"add without a count adds one", {"add g_A"}, {{"g_A", 4}}, {{"g_A", 5}}, {}},
        {"reduce without a count takes one", {"reduce g_A"}, {{"g_A", 4}}, {{"g_A", 3}}, {}},
        {"four tokens add one", {"add g_A 5 6"}, {}, {{"g_A", 1}}, {}},
        {"four tokens reduce one", {"reduce g_A 5 6"}, {{"g_A", 4}}, {{"g_A", 3}}, {}},
        {"a negative reduce adds", {"reduce g_A -2"}, {}, {{"g_A", 2}}, {}},
        {"a signed count", {"add g_A +4"}, {}, {{"g_A", 4}}, {}},
        {"a trailing space is an empty count", {"add g_A "}, {}, {{"g_A", std::nullopt}}, {"pt: Incorrect parameter "}},
        {"a count that is not a number", {"add g_A many"}, {{"g_A", 2}}, {{"g_A", 2}}, {"pt: Incorrect parameter many"}},
        {"a count beyond 32 bits", {"reduce g_A 2147483648"}, {}, {{"g_A", std::nullopt}},
         {"pt: Incorrect parameter 2147483648"}},
        {"a double space shifts the tokens", {"add  g_A"}, {}, {{"g_A", std::nullopt}}, {"pt: Incorrect parameter g_A"}},
        {"the verb in capitals, the name as written", {"ADD g_Mixed 2"}, {}, {{"g_Mixed", 2}, {"g_mixed", std::nullopt}},
         {}},
        {"a text base that reads as a number", {"add g_A"}, {{"g_A", "5"}}, {{"g_A", 6}}, {}},
        {"a base that is not an integer counts as zero", {"add g_A", "add g_B"}, {{"g_A", 2.5}, {"g_B", "five"}},
         {{"g_A", 1}, {"g_B", 1}}, {}},
        {"set writes script literals",
         {"set g_Open true", "set g_Num 12", "set g_Text hello", "set g_Extra a b"},
         {},
         {{"g_Open", true}, {"g_Num", 12}, {"g_Text", "hello"}, {"g_Extra", "a"}},
         {}},
        {"set without a value does nothing", {"set g_Skip"}, {}, {{"g_Skip", std::nullopt}}, {}},
        {"too few tokens", {"add", ""}, {}, {}, {"Expression isn't valid", "Expression isn't valid"}},
        {"an unknown verb", {"multiply g_A 2"}, {}, {{"g_A", std::nullopt}}, {"No available actions found"}},
        {"a bad line does not stop the next", {"bogus line", "add g_A many", "add g_A"}, {}, {{"g_A", 1}},
         {"No available actions found", "pt: Incorrect parameter many"}},
        {"costume lines of another length are ignored",
         {"costume Miral MiralSet", "costume Miral MiralSet Dress Extra", "resetcostume all extra", "resetcostume"},
         {},
         {},
         {"Expression isn't valid"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share variable names, so each starts from an empty set.
        variables().ResetAll();
        for (const auto& [name, value] : c.before) variables().Set(name, value);
        EventPoint point;
        point.Name = "pt";
        point.VariableRewards = c.lines;
        ScopedLogCapture capture;

        // Called directly and not through a visit: the point needs no storage, and the path plays
        // no part in the result.
        history().HandlePoint(point);

        for (const auto& [name, value] : c.after) {
            // TryGet tells an absent variable from one that is 0, which matters for rows whose bad
            // line must not create the variable.
            EXPECT_EQ(variables().TryGet(name), value) << name;
        }
        EXPECT_EQ(Errors(*capture), c.errors);
    }
}

TEST_F(HistoryPathVariablesServiceTest, CountsAreClampedToTheIntRange) {
    struct Case {
        const char* name;
        int before;
        int64_t delta;
        int after;
    };
    // Results stay between 0 and the largest int. Two counts of 2,000,000,000 make 4,000,000,000
    // and stop at 2,147,483,647. The smallest int is widened to 64 bits before its sign is turned,
    // because its magnitude does not fit an int. For the largest 64-bit delta even the 64-bit sum
    // 1 + delta would overflow, so the clamping cannot rely on a plain addition.
    const std::vector<Case> cases = {
        {"one past the top", kMax, 1, kMax},
        {"two large counts", 2'000'000'000, 2'000'000'000, kMax},
        {"adding the magnitude of the smallest int", 5, -int64_t{std::numeric_limits<int>::min()}, kMax},
        {"taking the smallest int", 5, std::numeric_limits<int>::min(), 0},
        {"a 64-bit delta up", 1, std::numeric_limits<int64_t>::max(), kMax},
        {"a 64-bit delta down", kMax, std::numeric_limits<int64_t>::min(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        variables().Set("g_Rel", c.before);
        history().ChangeVariableCount("g_Rel", c.delta);
        EXPECT_EQ(variables().TryGet("g_Rel"), ScriptValue(c.after));
    }

    // The same through the lines: reducing by the smallest int adds its magnitude.
    EventPoint point;
    point.Name = "pt";
    // The number itself still fits an int, so the line is accepted; turning its sign gives
    // 2,147,483,648, and adding that to 5 goes past the top.
    point.VariableRewards = {"reduce g_Rel -2147483648"};
    variables().Set("g_Rel", 5);
    history().HandlePoint(point);
    EXPECT_EQ(variables().GetInt("g_Rel"), kMax);
}

// Adds four points whose rewards the replay tests can tell apart, and a way to restart the engine
// on the same save folder.
class HistoryReplayTest : public HistoryPathVariablesServiceTest {
protected:
    HistoryReplayTest() { InstallStoryPoints(); }
    void InstallStoryPoints() {
        // Passing a and then b gives g_Rel 3 - 1 = 2 and g_Friend 1. Point c touches only g_Other,
        // so that variable shows whether c was counted. UnlockAllNames is the point the date path
        // looks for.
        InstallPoints({MakePoint("a", {"add g_Rel 3", "set g_Open true"}), MakePoint("b", {"reduce g_Rel", "add g_Friend"}),
                       MakePoint("c", {"add g_Other 5"}),
                       MakePoint("UnlockAllNames", {"set g_OpenMiralName true", "set g_OpenDaroName true"})});
    }
    // As a new launch does: the global store is written, the engine starts again from it and the
    // start-up replays the path.
    void Relaunch(bool newInstallation = false) {
        // Must come before the engine is destroyed, since the restarted engine knows only what was
        // written. A new installation skips it and starts from nothing.
        if (!newInstallation) Run(state().SaveGlobalAsync());
        Engine::Destroy();
        Settle();
        // The folder is removed between the shutdown and the start, so the new engine finds no old
        // files to load.
        if (newInstallation) std::filesystem::remove_all(SaveFolder());
        Run(Engine::InitializeAsync());
        // The points have to be installed before the replay, which looks each name of the path up
        // and skips those it cannot find.
        InstallStoryPoints();
        Run(history().RestoreVariables());
    }
    using Values = std::map<std::string, std::optional<ScriptValue>>;
    // Keeps absent variables as empty values, so a variable that a relaunch creates or drops shows
    // up as a difference and not as a 0.
    static Values StoryValues() {
        Values values;
        for (const char* name : {"g_Rel", "g_Friend", "g_Open", "g_Other", "g_OpenMiralName"}) {
            values[name] = variables().TryGet(name);
        }
        return values;
    }
    void ExpectPathValues() {
        EXPECT_EQ(variables().GetInt("g_Rel"), 2);
        EXPECT_EQ(variables().GetInt("g_Friend"), 1);
        EXPECT_EQ(variables().GetBool("g_Open"), true);
    }
};

TEST_F(HistoryReplayTest, ReplayingThePathGivesTheSameValuesEachTime) {
    points().VisitPoint("a");
    points().VisitPoint("b");
    ExpectPathValues();
    // Point c counts this variable but is not on the path, so the replay takes it back to 0.
    // g_Script appears in no reward line and is left alone.
    variables().Set("g_Other", 5);     // left by an earlier play-through
    variables().Set("g_Script", 7);    // no reward line counts it

    Run(history().RestoreVariables());
    ExpectPathValues();
    // A second replay starts from the base again and not from the current values; otherwise g_Rel
    // would grow from 2 to 4.
    Run(history().RestoreVariables());
    ExpectPathValues();

    EXPECT_EQ(variables().GetInt("g_Other"), 0);
    EXPECT_EQ(variables().GetInt("g_Script"), 7);
    EXPECT_EQ(restored, 2);
}

// A sequence of story steps and the values they must leave, which are then compared across two
// restarts.
struct SequenceCase {
    const char* name;
    // Script lines, each played as a script of its own, or "slot save", "slot load" and "date".
    std::vector<std::string> steps;
    std::vector<std::pair<std::string, std::optional<ScriptValue>>> expected;  // nullopt: absent
};

TEST_F(HistoryReplayTest, ARelaunchNeverChangesTheStoryVariables) {
    // A path reset keeps the variables and makes them the start of the next route, so passing a,
    // resetting and passing a again gives 3 + 3 = 6. Loading a named path or a slot returns to the
    // start that belongs to it: in the fourth row a leaves 3, b after the reset takes it to 2, and
    // loading the fork drops only the 5 that c added. Names opened by the date path are not tied
    // to a route and stay even when an earlier fork is loaded.
    const std::vector<SequenceCase> cases = {
        {"a reset keeps the counts",
         {"@EventPoint a", "@EventPoint b", "@ResetPath"},
         {{"g_Rel", 2}, {"g_Friend", 1}, {"g_Open", true}}},
        {"a point passed again after a reset adds again",
         {"@EventPoint a", "@ResetPath", "@EventPoint a"},
         {{"g_Rel", 6}, {"g_Open", true}}},
        {"loading another route hides a name revealed on the one left",
         {"@EventPoint c", "@SavePath fork", "@EventPoint a", "@LoadPath fork"},
         {{"g_Other", 5}, {"g_Open", std::nullopt}, {"g_Rel", std::nullopt}}},
        {"a route loaded after a reset starts from what the reset kept",
         {"@EventPoint a", "@ResetPath", "@EventPoint b", "@SavePath fork", "@EventPoint c", "@LoadPath fork"},
         {{"g_Rel", 2}, {"g_Friend", 1}, {"g_Open", true}, {"g_Other", std::nullopt}}},
        {"a slot saved after a reset comes back with what the reset kept",
         {"@EventPoint a", "@ResetPath", "@EventPoint b", "slot save", "@EventPoint c", "slot load"},
         {{"g_Rel", 2}, {"g_Friend", 1}, {"g_Open", true}, {"g_Other", std::nullopt}}},
        {"a slot saved before a reset drops the route taken since",
         {"@EventPoint a", "slot save", "@ResetPath", "@EventPoint c", "@EventPoint b", "slot load"},
         {{"g_Rel", 3}, {"g_Open", true}, {"g_Other", std::nullopt}, {"g_Friend", std::nullopt}}},
        {"the date path stays",
         {"@EventPoint a", "date", "@ResetPath", "@EventPoint c"},
         {{"g_OpenMiralName", true}, {"g_Rel", 3}, {"g_Other", 5}}},
        {"the date path stays on a loaded route",
         {"@SavePath fork", "date", "@EventPoint a", "@LoadPath fork"},
         {{"g_OpenMiralName", true}, {"g_Rel", std::nullopt}}},
    };
    // The script steps need the path commands; registering them once serves every row.
    RegisterPathCommands();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row begins as a new installation, so no path, slot or variable of the row before is
        // left.
        Relaunch(true);
        // Set by the save step and used by the load step of the same row. It starts as null in
        // every row because the restart above ends the engine that held the earlier slot.
        const IReadOnlyGameSlot* slot = nullptr;
        int scripts = 0;
        for (const auto& step : c.steps) {
            if (step == "slot save") {
                slot = &CreateSlot("slot");
            } else if (step == "slot load") {
                ASSERT_NE(slot, nullptr);
                Run(slots().LoadSlot(*slot));
            } else if (step == "date") {
                Run(history().ApplyDatePath());
            } else {
                // Numbered names give each step a script of its own, so no step overwrites the
                // script of another.
                const std::string script = "step" + std::to_string(++scripts);
                WriteScript(script, step + "\n");
                Play(script);
            }
        }
        // Taken before the restart and compared in full below, which also covers variables the row
        // does not list.
        const Values before = StoryValues();
        for (const auto& [name, value] : c.expected) EXPECT_EQ(before.at(name), value) << name;

        Relaunch();
        EXPECT_EQ(StoryValues(), before);
        // The second restart works from what the first one saved. A base that had wrongly absorbed
        // the replayed counts would show only here.
        Relaunch();
        EXPECT_EQ(StoryValues(), before);
    }
}

TEST_F(HistoryReplayTest, APathStoredWithoutItsBaseReplaysAsBeforeAndKeepsThatBase) {
    // Written before the base was kept: the counts were replayed from 0, the rest left as it was.
    StateStore store(StoreKind::Global);
    // The record has a path and an empty history but no base, so the service has to work out a
    // base on the first replay.
    store.SetRecordJson(TypeName<PathState>(), "", {{"Path", {"a"}}, {"History", nlohmann::json::object()}});
    path().LoadServiceState(store);
    EXPECT_EQ(path().Base(), std::nullopt);
    variables().Set("g_Rel", 3);
    variables().Set("g_Other", 5);
    variables().Set("g_Open", true);
    variables().Set("g_OpenMiralName", true);

    Run(history().RestoreVariables());

    const Values replayed = StoryValues();
    // g_Rel is counted from 0 by point a and reaches 3 again, not 6. g_Other is counted only by
    // point c, which is not on the path, and returns to 0. The two opened names are not counts and
    // keep their values. g_Friend was absent and is not created.
    EXPECT_EQ(replayed, (Values{{"g_Rel", 3}, {"g_Friend", std::nullopt}, {"g_Open", true}, {"g_Other", 0},
                                {"g_OpenMiralName", true}}));
    // The base now holds the state before the replay: counted variables at 0, the others as they
    // were found. The absent g_Friend gets no entry. The relaunch below then uses this base and
    // must give the same values.
    EXPECT_EQ(path().Base(), (VariableBase{{"g_Rel", 0}, {"g_Other", 0}, {"g_Open", true}, {"g_OpenMiralName", true}}));
    Relaunch();
    EXPECT_EQ(StoryValues(), replayed);
}

TEST(PathStateRecordTest, TheBaseKeepsItsTypesAndAnOldRecordHasNone) {
    const PathState state{{"a"}, {}, VariableBase{{"g_Count", 2}, {"g_Open", true}, {"g_Name", "Miral"}, {"g_Rate", 1.5}}};
    const nlohmann::json json = state;
    // Goes through text and back, so an int, a bool, a string and a fraction must each keep their
    // type.
    EXPECT_EQ(nlohmann::json::parse(json.dump()).get<PathState>(), state);
    // A path without a base writes no key at all, which keeps it distinct from an empty base.
    EXPECT_FALSE(nlohmann::json(PathState{{"a"}, {}, std::nullopt}).contains("Base"));

    const auto old = nlohmann::json::parse(R"({"Path": ["a", "b"]})").get<PathState>();
    EXPECT_EQ(old.Path, (Names{"a", "b"}));
    EXPECT_EQ(old.Base, std::nullopt);

    ScopedLogCapture capture;
    // A list is no script value: g_B is dropped with a warning, and the good entry beside it is
    // still read.
    const auto odd = nlohmann::json::parse(R"({"Base": {"g_A": 1, "g_B": [1]}})").get<PathState>();
    EXPECT_EQ(odd.Base, (VariableBase{{"g_A", 1}}));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Skipped the base of variable \"g_B\": it holds no script value"));
}

TEST_F(HistoryReplayTest, LoadingAGameSlotRebuildsTheVariablesOfItsPath) {
    points().VisitPoint("a");
    const auto& slot = CreateSlot("first");
    points().VisitPoint("b");
    points().VisitPoint("c");

    Run(slots().LoadSlot(slot));
    // Loading the same slot twice must give the same result: g_Rel is 3 after both, not 6.
    Run(slots().LoadSlot(slot));

    EXPECT_EQ(path().Path(), Names{"a"});
    EXPECT_EQ(variables().GetInt("g_Rel"), 3);
    // Points b and c were passed after the save and are no longer on the path, so what they added
    // is gone.
    EXPECT_EQ(variables().GetInt("g_Friend"), 0);
    EXPECT_EQ(variables().GetInt("g_Other"), 0);
    EXPECT_EQ(restored, 2);
}

TEST_F(HistoryReplayTest, LoadingANamedPathRebuildsTheVariables) {
    points().VisitPoint("a");
    path().SavePath("fork");
    points().VisitPoint("b");

    // The rebuild is finished when this call returns; the checks follow without running any task.
    path().LoadPath("fork");

    EXPECT_EQ(variables().GetInt("g_Rel"), 3);
    EXPECT_EQ(variables().GetInt("g_Friend"), 0);
    EXPECT_EQ(restored, 1);
}

TEST_F(HistoryReplayTest, APathNameThePatchNoLongerHasIsSkipped) {
    StateStore store(StoreKind::Global);
    // "gone" stands between two known points, which shows that the replay goes on after a name it
    // cannot find.
    store.SetRecord(PathState{{"a", "gone", "b"}, {}});
    path().LoadServiceState(store);
    ScopedLogCapture capture;

    Run(history().RestoreVariables());

    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Point gone not found"));
    ExpectPathValues();
    EXPECT_EQ(restored, 1);
}

TEST_F(HistoryReplayTest, WithoutAnyPointsThePathIsSkippedAndTheReplayStillEnds) {
    // With no storage at all, each name of the path counts as not found. The replay still ends
    // normally and raises its event.
    points().SetStorage(nullptr);
    StateStore store(StoreKind::Global);
    store.SetRecord(PathState{{"a"}, {}});
    path().LoadServiceState(store);
    ScopedLogCapture capture;

    Run(history().RestoreVariables());

    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Point a not found"));
    EXPECT_EQ(restored, 1);
}

TEST_F(HistoryReplayTest, TheDatePathRunsOnceWithoutTouchingThePath) {
    // Runs the rewards of UnlockAllNames without a visit, so neither the path nor the visited
    // names record it.
    Run(history().ApplyDatePath());

    EXPECT_TRUE(variables().GetBool("g_OpenMiralName"));
    EXPECT_TRUE(variables().GetBool("g_OpenDaroName"));
    EXPECT_TRUE(path().Path().empty());
    EXPECT_TRUE(points().VisitedPointsNames().empty());
}

TEST_F(HistoryPathVariablesServiceTest, TheDatePathFailsWithoutItsPoint) {
    InstallPoints({MakePoint("a")});
    auto task = history().ApplyDatePath();
    // The failure arrives in the returned task and not as an exception from the call. Result then
    // throws the stored error again.
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Point UnlockAllNames not found");
    }
}

TEST_F(HistoryPathVariablesServiceTest, CostumeLinesDressAndUndressThroughTheWardrobe) {
    // Both characters get a backup outfit and a different worn one, so the checks can tell which
    // of the two a reset brings back.
    Run(wardrobe().SaveOutfitSetID("MiralSet", "Miral", WardrobeSlotsService::kBackupSlot, "Everyday"));
    Run(wardrobe().SaveOutfitSetID("DaroSet", "Daro", WardrobeSlotsService::kBackupSlot, "Coat"));
    Run(wardrobe().SaveOutfitSetID("MiralSet", "Miral", WardrobeSlotsService::kWornSlot, "Gala"));
    Run(wardrobe().SaveOutfitSetID("DaroSet", "Daro", WardrobeSlotsService::kWornSlot, "Vest"));
    std::vector<std::string> changed;
    auto subscription = wardrobe().CostumeChangedEvent().Subscribe([&](const std::string& id) { changed.push_back(id); });
    EventPoint point;
    point.Name = "pt";
    ScopedLogCapture capture;

    point.VariableRewards = {"costume Miral MiralSet Travel", "costume Daro DaroSet Festival"};
    history().HandlePoint(point);
    // A costume line stores a story outfit under the character and the set; the line's order is
    // character, set, outfit.
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Miral", "MiralSet"), "Travel");
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Daro", "DaroSet"), "Festival");
    EXPECT_NE(Engine::GetService<CharacterManager>().TryGetActor("Miral"), nullptr);

    point.VariableRewards = {"resetcostume Miral"};
    history().HandlePoint(point);
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Miral", "MiralSet"), std::nullopt);
    // Resetting removes the story outfit and puts the backup "Everyday" into the worn slot,
    // replacing "Gala". Daro keeps both "Vest" and the story outfit, since the line names only
    // Miral.
    EXPECT_EQ(wardrobe().TryLoadOutfitSetID("MiralSet", "Miral", WardrobeSlotsService::kWornSlot), "Everyday");
    EXPECT_EQ(wardrobe().TryLoadOutfitSetID("DaroSet", "Daro", WardrobeSlotsService::kWornSlot), "Vest");
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Daro", "DaroSet"), "Festival");

    // The word is accepted in capitals too. It reaches Daro, the one still dressed by the story,
    // whose worn outfit becomes the backup "Coat".
    point.VariableRewards = {"resetcostume ALL"};
    history().HandlePoint(point);
    EXPECT_EQ(wardrobe().TryLoadStoryOutfitSetID("Daro", "DaroSet"), std::nullopt);
    EXPECT_EQ(wardrobe().TryLoadOutfitSetID("DaroSet", "Daro", WardrobeSlotsService::kWornSlot), "Coat");

    // The four lines raise the event three times in this order; Daro appears once although he was
    // both dressed and reset.
    EXPECT_EQ(changed, (std::vector<std::string>{"Miral", "Daro", "Miral"}));
    EXPECT_EQ(Errors(*capture), std::vector<std::string>{});
    Settle();
}

}  // namespace
}  // namespace orvane
