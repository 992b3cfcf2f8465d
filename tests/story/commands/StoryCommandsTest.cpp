// The story commands played as script lines, each with good and bad parameters: what they change
// in the chapter states, the global store, analytics, the interstitial pacer and the log.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StoryCommandsFixture.h"
#include "platform/vn/commands/CommandRegistry.h"
#include "platform/vn/commands/StateCommands.h"

namespace orvane {
namespace {

using State = ChapterStateEnum;
using Lines = std::vector<std::string>;
using testing::ChapterStates;

// One script line and everything it may change. The defaults describe a command without visible
// effect, so a row names its differences, and an effect that a row leaves out is checked to be
// absent.
struct CommandCase {
    // Also the suffix of the generated test's name, so it has to be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    // Played as the chapter "CH1", followed by a line that shows the script went on.
    std::string script;
    // The interstitial pacer would show an ad now (120 s after start, none shown yet).
    bool pacerDue = true;
    // Every error line, exactly.
    Lines errors = {};
    // Information lines that must be among those written.
    Lines infos = {};
    // Every analytics event, exactly.
    Lines events = {};
    // Chapter states that differ from a fresh start (CH0 Unlock, the rest Lock).
    ChapterStates changes = {};
    // The global store was written with the changed states.
    bool saved = false;
    // Placements the pacer was asked to show an ad at.
    Lines asked = {};
};

// Found by GoogleTest through the argument's namespace. A failing row is then reported by its name
// and not as a dump of bytes.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

// Completing CH1 makes it Completed and unlocks CH2, CH1_1 and CH1_2, while CH0 stays as it was.
// CH0 has no side chapters, so completing it unlocks CH1 alone. The percentage rows show how
// progress picks its extra event: 0 adds `chapter_start`, 100 adds `chapter_complete`, and
// "CH1.40" sends the progress event by itself. Errors that start with "CH1:1" name the played
// script and its first line. The table must stay above the instantiation that reads it.
const std::vector<CommandCase> kCases = {
    // Chapter completion.
    {.name = "CompleteChapterUnlocksTheNextAndItsSideChaptersAndAsksForAnAd",
     .script = "@CompleteChapter CH1",
     .infos = {"[Ads] interstitial at 'chapter_end'"},
     .events = {R"(story_event(chapter: "ads", event_group: "interstitial", value: "chapter_end"))"},
     .changes = {{"CH1", State::Completed}, {"CH2", State::Unlock}, {"CH1_1", State::Unlock}, {"CH1_2", State::Unlock}},
     .saved = true,
     .asked = {"chapter_end"}},
    {.name = "CompleteChapterOfTheFirstChapterAsksForNoAd",
     .script = "@CompleteChapter CH0",
     .changes = {{"CH0", State::Completed}, {"CH1", State::Unlock}},
     .saved = true},
    {.name = "CompleteChapterBeforeThePacerIsDueShowsNoAd",
     .script = "@CompleteChapter CH1",
     .pacerDue = false,
     .changes = {{"CH1", State::Completed}, {"CH2", State::Unlock}, {"CH1_1", State::Unlock}, {"CH1_2", State::Unlock}},
     .saved = true},
    {.name = "CompleteChapterWithoutAnIdFails",
     .script = "@CompleteChapter",
     .errors = {"CH1:1: Name didn't assigne"}},
    {.name = "CompleteChapterOfASideChapterFails",
     .script = "@CompleteChapter CH1_1",
     .errors = {"CH1:1: No main chapter with ID 'CH1_1'"}},
    {.name = "CompleteChapterComparesTheIdExactly",
     .script = "@CompleteChapter ch1",
     .errors = {"CH1:1: No main chapter with ID 'ch1'"}},
    {.name = "CompleteSideChapterCompletesOnlyThatChapter",
     .script = "@completeSideChapter CH1_1",
     .changes = {{"CH1_1", State::Completed}},
     .saved = true},
    {.name = "CompleteSideChapterWithoutAnIdFails",
     .script = "@completeSideChapter",
     .errors = {"CH1:1: Name didn't assigned"}},
    {.name = "CompleteSideChapterOfAMainChapterFails",
     .script = "@completeSideChapter CH1",
     .errors = {"CH1:1: No side chapter with ID 'CH1'"}},

    // Analytics.
    {.name = "ChapterStartSendsProgressZero",
     .script = "@ChapterStart Name:CH1",
     .events = {R"(chapter_progress(chapter: "CH1", progress: 0))", R"(chapter_start(chapter: "CH1"))"}},
    {.name = "ChapterStartWithoutANameLogsAnError", .script = "@ChapterStart", .errors = {"Errorчик команды!"}},
    {.name = "ChapterEndSendsProgressHundred",
     .script = "@ChapterEnd Name:CH1",
     .infos = {"Chapter end: CH1"},
     .events = {R"(chapter_progress(chapter: "CH1", progress: 100))", R"(chapter_complete(chapter: "CH1"))"}},
    {.name = "ChapterEndWithoutANameLogsInformation", .script = "@ChapterEnd", .infos = {"Errorчик команды!"}},
    {.name = "ChapterPercentageSendsItsPercentage",
     .script = "@ChapterPercentage CH1.40",
     .infos = {"Chapter: CH1 Percentage: 40"},
     .events = {R"(chapter_progress(chapter: "CH1", progress: 40))"}},
    {.name = "ChapterPercentageWithOnlyANameSendsZero",
     .script = "@ChapterPercentage CH1",
     .infos = {"Chapter: CH1 Percentage: 0"},
     .events = {R"(chapter_progress(chapter: "CH1", progress: 0))", R"(chapter_start(chapter: "CH1"))"}},
    {.name = "ChapterPercentageWithoutANameLogsInformation",
     .script = "@ChapterPercentage",
     .infos = {"Errorчик команды!"}},
    {.name = "SendOtherEventSendsAStoryEventOfTheCurrentChapter",
     .script = "@SendOtherEvent group:door value:open",
     .events = {R"(story_event(chapter: "CH1", event_group: "door", value: "open"))"}},
    {.name = "SendOtherEventWithOnlyAGroupSendsNothing",
     .script = "@SendOtherEvent group:door",
     .infos = {"Errorчик команды!"}},
    {.name = "SendOtherEventWithOnlyAValueSendsNothing",
     .script = "@SendOtherEvent value:open",
     .infos = {"Errorчик команды!"}},

    // Log and offers.
    {.name = "DebugWritesItsMessage", .script = "@debug \"Note: all good\"", .infos = {"Note: all good"}},
    {.name = "DebugWithoutAMessageIsRejected",
     .script = "@debug",
     .errors = {"CH1:1: Missing required parameter 'Message' of '@debug'"}},
    {.name = "ShowOfferEndCommandWithoutOffersPlaysOn", .script = "@showOfferEndCommand idOffer:pack_small"},
};

// Each row of the table becomes a test with an engine of its own, so states, events and placements
// from one row cannot reach the next.
class StoryCommandTableTest : public testing::StoryCommandsFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(StoryCommandTableTest, PlaysTheLineAndGoesOn) {
    const CommandCase& c = GetParam();
    // A single frame long enough to pass the pacer's grace time. Rows with `pacerDue` false skip
    // it, so the same command can be seen with and without an ad.
    if (c.pacerDue) loop.Advance(1, InterstitialPacer::GraceSeconds + 1);
    // With no ad loaded, the rows that expect no placement could pass for the wrong reason.
    ASSERT_TRUE(ads().LoadedInterstitialVideo());
    // Taken before the script runs and then overlaid with the row's changes, so an unlisted
    // chapter must keep its state. For `@completeSideChapter CH1_1` that means CH1_1 Completed,
    // CH0 still Unlock, and CH1, CH2 and CH1_2 still Lock.
    ChapterStates expected = CurrentStates();
    for (const auto& [id, state] : c.changes) expected[id] = state;
    // Begins after the engine's start, so lines logged during set-up do not count against the
    // exact list of errors.
    ScopedLogCapture capture;

    // The extra line sets `wentOn` in the rows that expect an error too: a command that fails does
    // not stop the script.
    PlayChapter("CH1", c.script + "\n@set wentOn = true\n");
    // The global store may still be being written when the script ends, and SavedStates() reads
    // its file below.
    Settle();

    EXPECT_TRUE(variables().GetBool("wentOn"));
    Lines errors;
    for (const auto& line : capture->Lines()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_EQ(errors, c.errors);
    // Other information lines are allowed, so each expected one is looked for separately. Errors,
    // events and placements are compared as complete lists.
    for (const auto& info : c.infos) EXPECT_TRUE(capture->Contains(LogLevel::Info, info)) << info;
    // The SDK has been recording since the fixture was built, so this also requires that neither
    // the engine's start nor loading the chapter sent an event.
    EXPECT_EQ(SentEvents(), c.events);
    EXPECT_EQ(CurrentStates(), expected);
    EXPECT_EQ(askedPlacements, c.asked);
    const auto saved = SavedStates();
    // Whether the file exists shows whether the command caused a write: rows that change no state
    // must leave none behind.
    EXPECT_EQ(saved.has_value(), c.saved);
    // When the two disagree, the expectation above has already failed. This condition then keeps
    // the loop from reading an empty optional.
    if (saved && c.saved) {
        for (const auto& [id, state] : c.changes) {
            auto entry = saved->find(id);
            // Stops the test before the iterator is dereferenced if the chapter is missing from
            // the file.
            ASSERT_NE(entry, saved->end()) << id;
            EXPECT_EQ(entry->second, state) << id;
        }
    }
}

// Names each test after its row, for example
// `Commands/StoryCommandTableTest.PlaysTheLineAndGoesOn/DebugWritesItsMessage`.
INSTANTIATE_TEST_SUITE_P(Commands, StoryCommandTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs no engine, because the registry is used through static calls. Scripts depend on the
// aliases, and the lookup has to work in both directions: "save" gives "ChapterSave", and
// "ChapterSave" gives "save" back.
TEST(StoryCommandsRegistrationTest, EveryCommandIsRegisteredUnderItsAliasAndClass) {
    struct Entry {
        const char* alias;
        const char* className;
    };
    const std::vector<Entry> entries = {
        {"CompleteChapter", "ChapterStateCompletedCommand"},
        {"completeSideChapter", "SideChapterCompleteStateCommand"},
        {"resetChapter", "ResetChapterCommand"},
        {"autosave", "AutoSaveCommand"},
        {"save", "ChapterSave"},
        {"ChapterStart", "ChapterStart"},
        {"ChapterEnd", "ChapterEnd"},
        {"ChapterPercentage", "PercentagePassing"},
        {"SendOtherEvent", "SendOtherEvent"},
        {"debug", "DebugLogCommand"},
        {"showInterstitial", "ShowInterstitial"},
        {"showReward", "ShowReward"},
        {"showOfferEndCommand", "ShowOfferEndCommand"},
    };
    // Called here because this test has no fixture to do it. In a process that also runs the table
    // tests, the commands are registered repeatedly, so registration has to stand repetition.
    RegisterStoryCommands();
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.alias);
        EXPECT_EQ(CommandRegistry::ClassNameOf(entry.alias), entry.className);
        EXPECT_EQ(CommandRegistry::ResolveAlias(entry.className), entry.alias);
        EXPECT_NE(CommandRegistry::Create(entry.alias), nullptr);
    }
    // The chapter save takes the engine's place and keeps its parameters, and does not hold the script.
    auto save = CommandRegistry::Create("save");
    // The cast gives null both for a missing command and for one of another type, so the lines
    // below can use the pointer after this check.
    ASSERT_NE(dynamic_cast<SaveGame*>(save.get()), nullptr);
    EXPECT_FALSE(save->ShouldWait());
    EXPECT_NE(save->FindParameter("SaveName"), nullptr);
}

}  // namespace
}  // namespace orvane
