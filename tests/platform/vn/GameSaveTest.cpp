/*
 * Checks saving, loading, copying and deleting games through the StateManager of an engine that is
 * really started. Game state comes from two sides: the Progress service, which writes a record to
 * the store, and named parts with a capture and a load callback each. The callbacks add to a
 * shared trace, so tests can check the order of reset and load as well as the restored values.
 * Most tests save, change the live state, load, and compare. Saves are written in the background,
 * so tests drive the returned tasks before they look at results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/IStatefulService.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"

namespace orvane::gamesavetest {

using Trace = std::vector<std::string>;

// If the stored JSON lacks Step, the macro leaves the default 0 in place.
struct ProgressRecord {
    int Step = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ProgressRecord, Step)
};

// A service that takes part only in game saves, because IsBoundTo refuses every other kind of
// store. It writes to a trace it does not own.
class Progress : public EngineService, public IStatefulService {
public:
    explicit Progress(Trace& trace) : trace_(trace) {}
    int step = 0;
    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Game; }
    void SaveServiceState(StateStore& store) override { store.SetRecord(ProgressRecord{step}); }
    void LoadServiceState(const StateStore& store) override {
        // The fallback of -1 keeps a missing record apart from a saved step of 0.
        step = store.GetRecordOrDefault<ProgressRecord>({}, ProgressRecord{-1}).Step;
        trace_.push_back("load Progress");
    }
    void ResetService() override {
        step = 0;
        trace_.push_back("reset Progress");
    }

private:
    Trace& trace_;
};

class GameSaveTest : public testing::EngineFixture {
protected:
    GameSaveTest() {
        // The factory is added before InitializeAsync, and the services are fetched only once that
        // has finished.
        Engine::AddService<Progress>([this](ServiceLocator&) { return std::make_unique<Progress>(trace); });
        Run(Engine::InitializeAsync());
        state = &Engine::GetService<StateManager>();
        variables = &Engine::GetService<ScriptVariables>();
        progress = &Engine::GetService<Progress>();
        // Added before the actors on purpose: the script resumes last through its load order.
        parts += state->AddGameStatePart(
            "Script", [this] { return nlohmann::json{{"line", scriptLine}}; },
            [this](const nlohmann::json& part) -> Task<> {
                // Waiting a frame makes this load last longer than the call, so LoadGameAsync has
                // to await the part before it may complete.
                co_await NextFrame();
                // The part can be null when the save holds nothing under its name. The -1 then
                // shows that the load ran without data.
                scriptLine = part.is_null() ? -1 : part.value("line", -1);
                trace.push_back("load Script");
            },
            1);
        parts += state->AddGameStatePart(
            "Actors", [this] { return nlohmann::json(actors); },
            [this](const nlohmann::json& part) -> Task<> {
                actors = part.is_null() ? std::vector<std::string>{} : part.get<std::vector<std::string>>();
                trace.push_back("load Actors");
                co_return;
            });
        // Returns the member's current content whenever a thumbnail is asked for, so a test may
        // change it before saving.
        state->SetThumbnailProvider([this] { return thumbnail; });
    }

    Trace trace;
    StateManager* state = nullptr;
    ScriptVariables* variables = nullptr;
    Progress* progress = nullptr;
    // Holds the registrations of both parts for as long as the fixture lives.
    SubscriptionBag parts;
    int scriptLine = 0;
    std::vector<std::string> actors;
    // Contains a zero and bytes that are not valid UTF-8, so it comes back equal only if the save
    // keeps binary data intact.
    std::vector<uint8_t> thumbnail = {0x89, 'P', 'N', 'G', 0, 255};
};

TEST_F(GameSaveTest, ASaveLoadsBackAfterAResetWithItsPartsInLoadOrder) {
    EXPECT_FALSE(state->SaveExists("CH1"));
    progress->step = 3;
    scriptLine = 17;
    actors = {"Tovren", "Miral"};
    variables->Set("Mood", ScriptValue(2));
    variables->Set("g_Seen", ScriptValue(true));
    EXPECT_TRUE(Run(state->SaveGameAsync("CH1")));
    EXPECT_TRUE(state->SaveExists("CH1"));
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "Games" / "CH1.json"));

    // Every value now differs from the saved one, so a value that the load skipped would show.
    // Later did not exist when the game was saved, and loading must remove it.
    progress->step = 9;
    scriptLine = 99;
    actors = {"Daro"};
    variables->Set("Mood", ScriptValue(5));
    variables->Set("Later", ScriptValue(1));
    variables->Set("g_Seen", ScriptValue(false));  // global: a game save does not bring it back
    // Leaves only the entries of the load itself in the trace.
    trace.clear();

    Run(state->LoadGameAsync("CH1"));

    // The reset comes before anything is loaded, services load before parts, and Script follows
    // Actors although it was registered first.
    EXPECT_EQ(trace, (Trace{"reset Progress", "load Progress", "load Actors", "load Script"}));
    EXPECT_EQ(progress->step, 3);
    EXPECT_EQ(scriptLine, 17);
    EXPECT_EQ(actors, (std::vector<std::string>{"Tovren", "Miral"}));
    EXPECT_EQ(variables->GetInt("Mood"), 2);
    EXPECT_FALSE(variables->Exists("Later"));
    EXPECT_FALSE(variables->GetBool("g_Seen"));
}

TEST_F(GameSaveTest, LoadingWithoutApplyingGivesTheThumbnailAndChangesNothing) {
    progress->step = 4;
    Run(state->SaveGameAsync("CH1"));
    progress->step = 8;

    auto save = Run(state->LoadGameWithoutApplyingAsync("CH1"));
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->thumbnail, thumbnail);
    // The returned save has its own store, which can be read while the live step stays at 8.
    EXPECT_EQ(save->GameStore().GetRecordOrDefault<ProgressRecord>().Step, 4);
    EXPECT_EQ(progress->step, 8);

    // Without a provider the save still succeeds and simply has no thumbnail.
    state->SetThumbnailProvider(nullptr);
    Run(state->SaveGameAsync("Plain"));
    auto plain = Run(state->LoadGameWithoutApplyingAsync("Plain"));
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->HasThumbnail());
    // A missing save gives an empty optional here, whereas LoadGameAsync throws for it.
    EXPECT_FALSE(Run(state->LoadGameWithoutApplyingAsync("Nothing")).has_value());
}

TEST_F(GameSaveTest, CopiesAndDeletesByName) {
    progress->step = 6;
    Run(state->SaveGameAsync("CH1"));
    EXPECT_TRUE(Run(state->CopySaveAsync("CH1", "CH1_slot0")));
    progress->step = 7;
    Run(state->SaveGameAsync("CH1"));  // the copy keeps what it was given

    EXPECT_TRUE(state->DeleteSave("CH1"));
    EXPECT_FALSE(state->SaveExists("CH1"));
    // The second delete finds nothing and says so with false.
    EXPECT_FALSE(state->DeleteSave("CH1"));
    ASSERT_TRUE(state->SaveExists("CH1_slot0"));
    Run(state->LoadGameAsync("CH1_slot0"));
    EXPECT_EQ(progress->step, 6);
    // Copying from a missing save returns false and leaves no target behind.
    EXPECT_FALSE(Run(state->CopySaveAsync("CH1", "Other")));
    EXPECT_FALSE(state->SaveExists("Other"));
}

TEST_F(GameSaveTest, NamesBecomeFileNamesInsideTheSaveFolder) {
    // Contains parent folders, both kinds of slash, a drive prefix and a space, none of which may
    // change the folder the file ends up in.
    const std::vector<std::string> names = {"../escape", "..", "a/b", "a\\b", "CH1_slot0", "C:x", "chapter one"};
    int step = 0;
    for (auto& name : names) {
        SCOPED_TRACE(name);
        progress->step = ++step;
        EXPECT_TRUE(Run(state->SaveGameAsync(name)));
        const auto path = state->GameSavePath(name);
        // A slash left in the file name would make the parent a deeper folder, and ".." would move
        // it upwards.
        EXPECT_EQ(path.parent_path(), SaveFolder() / "Games");
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    for (auto entry : std::filesystem::directory_iterator(data.Path())) {
        EXPECT_EQ(entry.path().filename(), "QuillonData") << "nothing lands outside the save folder";
    }
    // Each name was saved with its own number. If "a/b" (3) and "a\b" (4) shared a file, loading
    // "a/b" would give 4.
    step = 0;
    for (auto& name : names) {
        SCOPED_TRACE(name);
        Run(state->LoadGameAsync(name));
        EXPECT_EQ(progress->step, ++step) << "every name has a file of its own";
    }
}

TEST_F(GameSaveTest, AMissingOrUnreadableSaveFailsTheLoadWithoutResetting) {
    ScopedLogCapture capture;
    // The JSON breaks off after the key, so the file exists but cannot be parsed.
    WriteFile(state->GameSavePath("Broken"), "{\"gameState\": ");
    for (const char* name : {"Nothing", "Broken"}) {
        SCOPED_TRACE(name);
        progress->step = 5;
        trace.clear();
        auto load = state->LoadGameAsync(name);
        // Drive brings the task to its end, and the failure comes out only when Result() is
        // called.
        Drive(load);
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_THROW(load.Result(), GameSaveError);
        // An empty trace means that no service was reset: the save must be read and parsed before
        // the running game is touched.
        EXPECT_TRUE(trace.empty());
        EXPECT_EQ(progress->step, 5);
    }
    // The broken file is set aside under a new name, so its content is kept while the save no
    // longer counts as existing.
    EXPECT_TRUE(std::filesystem::exists(state->GameSavePath("Broken").string() + ".corrupt"));
    EXPECT_FALSE(state->SaveExists("Broken"));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, state->GameSavePath("Broken").string()));
}

TEST_F(GameSaveTest, ASaveStillBeingWrittenIsSeenAndADeleteIsNotUndoneByIt) {
    progress->step = 1;
    auto first = state->SaveGameAsync("CH1");
    EXPECT_FALSE(first.IsCompleted()) << "written in the background";
    // A save counts as existing from the moment it is requested, and reading it gives the captured
    // step 1 although the write was not awaited.
    EXPECT_TRUE(state->SaveExists("CH1"));
    auto pending = Run(state->LoadGameWithoutApplyingAsync("CH1"));
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->GameStore().GetRecordOrDefault<ProgressRecord>().Step, 1);

    progress->step = 2;
    auto second = state->SaveGameAsync("CH1");
    // Deletes while the second save has not been awaited. That write must not bring the file back
    // when it finishes.
    EXPECT_TRUE(state->DeleteSave("CH1"));
    // Lets the background work end first, as the checks below would otherwise prove nothing about
    // a late write.
    Settle();
    EXPECT_FALSE(state->SaveExists("CH1"));
    EXPECT_FALSE(std::filesystem::exists(state->GameSavePath("CH1")));
}

TEST_F(GameSaveTest, ACaptureThatFailsKeepsTheEarlierSave) {
    ScopedLogCapture capture;
    progress->step = 1;
    Run(state->SaveGameAsync("CH1"));
    // This part throws while the state is being collected. SaveGameAsync turns that into false and
    // a log entry instead of passing the exception on.
    auto failing = state->AddGameStatePart(
        "Choices", []() -> nlohmann::json { throw std::runtime_error("choice handler gone"); },
        [](const nlohmann::json&) -> Task<> { co_return; });
    progress->step = 2;
    EXPECT_FALSE(Run(state->SaveGameAsync("CH1")));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to save game CH1: choice handler gone"));

    failing.Reset();
    Run(state->LoadGameAsync("CH1"));
    // A step of 1 and not 2 shows that the failed attempt wrote nothing over the earlier file.
    EXPECT_EQ(progress->step, 1);
}

TEST_F(GameSaveTest, APartThatFailsToLoadIsReportedAfterTheOthersLoaded) {
    ScopedLogCapture capture;
    auto failing = state->AddGameStatePart(
        "Printers", [] { return nlohmann::json::object(); },
        [](const nlohmann::json&) -> Task<> {
            throw std::runtime_error("no printer Dialogue");
            // Never reached, but it makes the lambda a coroutine, so the exception is stored in
            // the task and not thrown straight out of the call.
            co_return;
        });
    progress->step = 3;
    scriptLine = 4;
    Run(state->SaveGameAsync("CH1"));
    scriptLine = 0;
    auto load = state->LoadGameAsync("CH1");
    Drive(load);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_THROW(load.Result(), GameSaveError);
    // Script has the later load order, so getting 4 back shows that loading went on after the
    // Printers failure. The error is thrown only at the end.
    EXPECT_EQ(scriptLine, 4);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to load game CH1, Printers: no printer Dialogue"));
}

}  // namespace orvane::gamesavetest
