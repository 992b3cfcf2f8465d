/*
 * Runs ChapterService inside a small engine, with short scripts written to a temporary content
 * folder and time moved by hand. The scripts count their progress in the variable `step`, so its
 * value after a load tells whether the chapter resumed or began again. Working saves are files
 * named after the chapter, and slot copies add the slot's number to that name. The tests follow
 * these files through loading, restarting, autosaving and slot changes, and look at what is left
 * of them after a failure. Chapter states, kept by ChapterStateService, decide which saves a slot
 * takes and whether its chapter resumes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/LoadingScreen.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"

namespace orvane {
namespace {

using State = ChapterStateEnum;

// Three steps ten seconds apart: `step` tells how far the chapter has got.
constexpr const char* kSteps = "@set step = 1\n@wait 10\n@set step = 2\n@wait 10\n@set step = 3\n";

// A chapter without a launch scene plays the script that bears its id; one with a scene counts as
// a story-graph chapter.
Chapter MakeChapter(std::string id, std::string launchScene = {}, std::vector<Chapter> sides = {}) {
    Chapter chapter;
    chapter.ID = id;
    chapter.StartScript = id;
    chapter.LaunchScene = std::move(launchScene);
    chapter.SideChapters = std::move(sides);
    return chapter;
}

class TitleUI : public ManagedUI {
public:
    // Without this declaration Title() would have no title UI to return.
    TitleUI() { DeclareTitleUI(); }
};

class ChapterServiceTest : public testing::EngineFixture {
protected:
    // The order matters: the scripts are on disk before the engine starts, the services are
    // registered before it is initialized, and the pointers are fetched only once the services
    // exist.
    ChapterServiceTest() {
        const auto content = data.Path() / "content";
        // CH3 gets no script, since it launches a scene instead.
        for (const char* script : {"CH0", "CH1", "CH1_side", "CH2"}) {
            WriteFile(content / "scripts" / (std::string(script) + ".script"), kSteps);
        }
        RegisterEngineServices(content);
        UIManager::AddUI<TitleUI>("Title");
        Engine::AddService<GameSlotsService>();
        // A factory is used because the configuration is a member of this fixture and not a
        // registered service.
        Engine::AddService<ChapterStateService>([this](ServiceLocator& services) {
            return std::make_unique<ChapterStateService>(services.Get<GameSlotsService>(), configuration);
        });
        Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
        Run(Engine::InitializeAsync());
        state = &Engine::GetService<StateManager>();
        player = &Engine::GetService<ScriptPlayer>();
        slots = &Engine::GetService<GameSlotsService>();
        chapterStates = &Engine::GetService<ChapterStateService>();
        chapters = &Engine::GetService<ChapterService>();
        // Records each change of visibility in order, so a test can tell a screen that came and
        // went from one that was never shown.
        loadingShown = Engine::GetService<LoadingScreen>().VisibilityChanged().Subscribe(
            [this](bool visible) { loadingScreen.push_back(visible); });
    }
    ~ChapterServiceTest() override {
        // Work still under way is finished first, as it may use services that Destroy takes down.
        Settle();
        Engine::Destroy();
    }

    int Step() { return Engine::GetService<ScriptVariables>().GetInt("step"); }
    void Wait() {
        // Half a second more than one of the scripts' waits and far less than two, so each call
        // moves the chapter on by exactly one step.
        loop.AdvanceSeconds(10.5);
        Settle();
    }
    // Looks through main and side chapters alike and throws on an unknown id, so a mistyped id
    // ends the test with its name in the message.
    const Chapter& Get(const std::string& id) const {
        for (const auto* list : {&chapterStates->AllChapters(), &chapterStates->AllSideChapters()}) {
            for (const Chapter* chapter : *list) {
                if (chapter->ID == id) return *chapter;
            }
        }
        throw std::invalid_argument("no chapter " + id);
    }
    // Plays the chapter to its second step and saves it there.
    void SaveAtStepTwo(const std::string& script) {
        // The chapter must have no working save yet. With one at step 2, Load would resume there,
        // the wait would lead to step 3 and the check would fail. A failed ASSERT leaves only this
        // helper, not the test that called it.
        Run(chapters->Load(script));
        Wait();
        ASSERT_EQ(Step(), 2);
        Run(chapters->Save());
        ASSERT_TRUE(state->SaveExists(script));
    }
    ManagedUI* Title() { return Engine::GetService<UIManager>().GetTitleUI(); }

    // Three script chapters, one of them with a side chapter, and CH3 as the one that names a
    // scene.
    ChaptersConfiguration configuration{{
        MakeChapter("CH0"),
        MakeChapter("CH1", {}, {MakeChapter("CH1_side")}),
        MakeChapter("CH2"),
        MakeChapter("CH3", "Graph3"),
    }};
    StateManager* state = nullptr;
    ScriptPlayer* player = nullptr;
    GameSlotsService* slots = nullptr;
    ChapterStateService* chapterStates = nullptr;
    ChapterService* chapters = nullptr;
    std::vector<bool> loadingScreen;
    Subscription loadingShown;
};

TEST_F(ChapterServiceTest, LoadingResumesTheWorkingSaveBehindTheLoadingScreen) {
    Run(chapters->Load("CH0"));
    EXPECT_EQ(chapters->Chapter(), "CH0");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(loadingScreen.empty()) << "a chapter without a save starts without the loading screen";

    Wait();
    Run(chapters->Save());
    EXPECT_TRUE(state->SaveExists("CH0"));
    // Playing on to step 3 after the save sets the game apart from the file, so step 2 after the
    // next load can only come from the save.
    Wait();
    EXPECT_EQ(Step(), 3);

    Run(chapters->Load(Get("CH0")));
    // Shown once and hidden once, in that order.
    EXPECT_EQ(loadingScreen, (std::vector<bool>{true, false}));
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(player->IsPlaying());
    // The resumed script is live: it goes on from its second wait to the last step.
    Wait();
    EXPECT_EQ(Step(), 3);
}

// A save that cannot be read, and one that fails while it is applied, would leave a blank
// screen at every try: it goes aside and the chapter starts again.
TEST_F(ChapterServiceTest, AWorkingSaveThatCannotBeLoadedIsSetAsideAndTheChapterPlaysFromTheTop) {
    bool partFails = false;
    // The part writes a fixed value and fails on demand when it is read back. It refers to
    // `partFails`, so the flag is declared first and outlives it.
    auto part = state->AddGameStatePart(
        "Fragile", [] { return nlohmann::json(1); },
        [&partFails](const nlohmann::json&) -> Task<> {
            // The co_return below makes this lambda a coroutine, so the exception is stored in the
            // task and comes out where the task is awaited.
            if (partFails) throw std::runtime_error("the part does not fit");
            co_return;
        });
    const std::vector<std::pair<const char*, bool>> cases = {{"unreadable", false}, {"applied in part", true}};
    for (const auto& [name, failingPart] : cases) {
        SCOPED_TRACE(name);
        // In the second round the chapter restarted by the first one is still playing.
        player->Stop();
        partFails = false;
        SaveAtStepTwo("CH0");
        // Kept to compare with the file set aside: in the second case the save itself is sound, so
        // it must arrive there unchanged.
        const std::string saved = ReadFile(state->GameSavePath("CH0"));
        if (!failingPart) WriteFile(state->GameSavePath("CH0"), "not a save");
        // Switched on only after the save has been made, so that the failure strikes during the
        // load under test.
        partFails = failingPart;
        ScopedLogCapture capture;
        auto loading = chapters->Load("CH0");
        Drive(loading);
        // The caller sees a normal load; the failure shows only in the log and in the file set
        // aside.
        ASSERT_TRUE(loading.IsCompletedSuccessfully());
        EXPECT_FALSE(Engine::GetService<LoadingScreen>().IsVisible());
        EXPECT_TRUE(player->IsPlaying());
        // Step 1 and not 2: values from a save applied in part must not leak into the fresh start.
        EXPECT_EQ(Step(), 1);
        EXPECT_FALSE(state->SaveExists("CH0"));
        auto corrupt = state->GameSavePath("CH0");
        corrupt += ".corrupt";
        EXPECT_EQ(ReadFile(corrupt), failingPart ? saved : "not a save");
        // Removed so that the next case compares its own file and not this one.
        std::filesystem::remove(corrupt);
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "The working save of chapter CH0 could not be loaded; the chapter starts again"));
    }
}

TEST_F(ChapterServiceTest, AChapterWhoseScriptIsMissingOrEmptyIsRefusedAndTheGameStaysAsItWas) {
    // An empty text and one holding only a comment and a label both count as an empty script. A
    // null text stands for deleting the file, which gives a different message.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "Chapter script 'CH2' is empty"},
        {"; only a comment\n# and_a_label\n\n", "Chapter script 'CH2' is empty"},
        {nullptr, "Script 'CH2' not found"},
    };
    const auto script = data.Path() / "content" / "scripts" / "CH2.script";
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(failure);
        // Puts CH0 at step 2 as the game in progress that the refused chapter must leave alone.
        Run(chapters->RestartChapter("CH0"));
        Wait();
        ASSERT_EQ(Step(), 2);
        if (text) {
            WriteFile(script, text);
        } else {
            std::filesystem::remove(script);
        }
        // Both ways in have to check the script before they stop or reset anything.
        for (bool restart : {false, true}) {
            auto starting = restart ? chapters->RestartChapter("CH2") : chapters->Load("CH2");
            Drive(starting);
            // A task that failed counts as completed too; Result then throws the stored exception.
            ASSERT_TRUE(starting.IsCompleted());
            try {
                starting.Result();
                ADD_FAILURE() << "the chapter started";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), failure);
            }
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_EQ(player->CurrentSpot().script, "CH0");
            EXPECT_EQ(Step(), 2) << "nothing was reset";
        }
        player->Stop();
    }
}

TEST_F(ChapterServiceTest, RestartingDeletesTheWorkingSaveAndPlaysFromTheTop) {
    SaveAtStepTwo("CH1");
    // From here on the list holds only what the restart and the load after it do, so finding it
    // empty at the end covers both.
    loadingScreen.clear();
    Run(chapters->RestartChapter(Get("CH1")));
    EXPECT_FALSE(state->SaveExists("CH1"));
    EXPECT_EQ(chapters->Chapter(), "CH1");
    EXPECT_EQ(Step(), 1);

    // A plain load after the restart starts at step 1 as well, since the old save is really gone
    // and there is nothing to resume.
    Run(chapters->Load("CH1"));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(loadingScreen.empty());
}

// A null `failure` means that Save must complete without an error, even where it writes nothing.
// `saved` is about the file of CH2, whichever chapter is current.
struct SaveCase {
    const char* name;
    bool available;
    const char* chapter;
    bool saved;
    const char* failure;
};

TEST_F(ChapterServiceTest, SaveWritesTheCurrentChapterWhenSavingIsAvailable) {
    // The second row shows the order of the checks: with saving switched off, a missing chapter is
    // not an error.
    const std::vector<SaveCase> cases = {
        {"no chapter", true, "", false, "Chapter has not been appointed"},
        {"switched off, no chapter", false, "", false, nullptr},
        {"switched off", false, "CH2", false, nullptr},
        {"available", true, "CH2", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The current chapter is set through a stored record, so no script has to play. An empty
        // name stands for no chapter.
        StateStore store(StoreKind::Global);
        store.SetRecord(ChapterService::GlobalState{c.chapter});
        chapters->LoadServiceState(store);
        chapters->SetSavingAvailable(c.available);
        // Clears what an earlier row may have written. In the first round there is no such file,
        // and the call has to put up with that.
        chapters->DeleteSave("CH2");

        auto saving = chapters->Save();
        Drive(saving);
        ASSERT_TRUE(saving.IsCompleted());
        if (c.failure) {
            try {
                saving.Result();
                ADD_FAILURE() << "the save did not fail";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), c.failure);
            }
        } else {
            EXPECT_TRUE(saving.IsCompletedSuccessfully());
        }
        EXPECT_EQ(state->SaveExists("CH2"), c.saved);
    }
}

struct AutosaveCase {
    const char* name;
    bool stopPlayer;
    bool available;
    bool saved;
};

TEST_F(ChapterServiceTest, LosingFocusSavesAChapterThatIsPlaying) {
    const std::vector<AutosaveCase> cases = {
        {"playing", false, true, true},
        {"back at the menu", true, true, false},
        {"autosave switched off", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting deletes the save of the round before, so the file found below was written in
        // this round.
        Run(chapters->RestartChapter("CH0"));
        chapters->SetSavingAvailable(c.available);
        if (c.stopPlayer) player->Stop();

        Application::RaiseFocusChanged(false);
        Settle();
        EXPECT_EQ(state->SaveExists("CH0"), c.saved);
        Application::RaiseFocusChanged(true);
        Settle();
        // In the rows without a save this shows that coming back writes none; in the first row the
        // file simply stays.
        EXPECT_EQ(state->SaveExists("CH0"), c.saved) << "regaining focus saves nothing";
    }
}

// The working save resumes after what the chapter has earned in the global state, so every way
// it is written takes the global store along, from the same moment.
TEST_F(ChapterServiceTest, EveryWorkingSaveIsWrittenWithTheGlobalStore) {
    // The first way runs the save to its end. The others only raise the application's event, and
    // the writing may still be going on when they return.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"save", [this] { Run(chapters->Save()); }},
        {"focus lost", [] { Application::RaiseFocusChanged(false); }},
        {"paused", [] { Application::RaisePauseChanged(true); }},
        {"quit", [] { Application::Quit(); }},
    };
    for (const auto& [name, wayOut] : cases) {
        SCOPED_TRACE(name);
        Run(chapters->RestartChapter("CH0"));
        Wait();
        auto& variables = Engine::GetService<ScriptVariables>();
        // Step() is 2 here, the value that both files have to agree on.
        variables.Set("g_earned", Step());
        wayOut();
        // Set before Settle lets a pending write finish. If the global state were read at the time
        // of writing and not at the event, the file would hold 99.
        variables.Set("g_earned", 99);  // later than the moment of the save
        Settle();
        ASSERT_TRUE(state->SaveExists("CH0"));
        auto global = nlohmann::json::parse(ReadFile(SaveFolder() / StateManager::kGlobalFile));
        // In the file a record is found by its type name and then by a key, which is empty for
        // both of these records.
        EXPECT_EQ(global["records"]["orvane::ScriptVariables"][""]["g_earned"], 2);
        EXPECT_EQ(global["records"]["orvane::ChapterService::GlobalState"][""]["LastChapter"], "CH0");
        player->Stop();
        Run(chapters->Load("CH0"));
        EXPECT_EQ(Step(), 2);
    }
}

TEST_F(ChapterServiceTest, QuittingSavesAChapterThatIsPlaying) {
    Run(chapters->Load("CH2"));
    Wait();
    Application::Quit();
    Settle();
    ASSERT_TRUE(state->SaveExists("CH2"));
    // Stopping first makes sure that the step read below comes from the load and not from the
    // script that was playing.
    player->Stop();
    Run(chapters->Load("CH2"));
    EXPECT_EQ(Step(), 2);
}

TEST_F(ChapterServiceTest, NamesOfChaptersAndTheirSlotCopies) {
    // The name is cut at the first dot or hyphen, whichever comes first: "CH1.part-2" and
    // "CH1-b.c" both give "CH1". A name with neither stays whole, and so does an empty one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CH1.part-2", "CH1"}, {"CH1-b.c", "CH1"}, {"CH2", "CH2"}, {"", ""},
    };
    for (const auto& [chapter, cut] : cases) {
        SCOPED_TRACE(chapter);
        StateStore store(StoreKind::Global);
        store.SetRecord(ChapterService::GlobalState{chapter});
        chapters->LoadServiceState(store);
        EXPECT_EQ(chapters->GetChapter(), cut);
    }
    EXPECT_EQ(ChapterService::SaveNameForSlot("CH1", 0), "CH1_slot0");
    EXPECT_EQ(ChapterService::SaveNameForSlot("CH1_side", 12), "CH1_side_slot12");
    EXPECT_EQ(ChapterService::StatsSeededKey(Get("CH3")), "VNStatsSeeded_CH3");
    // Side chapters count as script chapters too, while a null chapter gives false and is no
    // error.
    EXPECT_TRUE(ChapterService::IsScriptChapter(&Get("CH1_side")));
    EXPECT_FALSE(ChapterService::IsScriptChapter(&Get("CH3")));
    EXPECT_FALSE(ChapterService::IsScriptChapter(nullptr));
}

TEST_F(ChapterServiceTest, TheLastChapterSurvivesTheGlobalStore) {
    Run(chapters->Load("CH1_side"));
    Run(state->SaveGlobalAsync());
    Run(state->LoadGlobalAsync());  // as at the next start
    StateStore store(StoreKind::Global);
    // A fresh store shows what the service holds after the round trip through the file.
    chapters->SaveServiceState(store);
    EXPECT_EQ(store.TryGetRecord<ChapterService::GlobalState>()->LastChapter, "CH1_side");

    StateStore empty(StoreKind::Global);
    chapters->LoadServiceState(empty);
    EXPECT_EQ(chapters->Chapter(), "CH1_side") << "no record keeps the chapter";
}

TEST_F(ChapterServiceTest, AGameSlotKeepsTheSavesOfThePlayingChaptersAndResumesItsChapter) {
    // CH0 is saved last, so it is the current chapter when the slot is created and becomes the one
    // the slot resumes.
    SaveAtStepTwo("CH1");
    SaveAtStepTwo("CH1_side");
    SaveAtStepTwo("CH0");
    // The states, and not the files, choose what the slot copies: all three chapters have a
    // working save, but CH1 is Completed and is left out.
    chapterStates->SetSideChapterState(Get("CH0"), State::Playing);
    chapterStates->SetSideChapterState(Get("CH1"), State::Completed);
    chapterStates->SetSideChapterState(Get("CH1_side"), State::Playing);

    const IReadOnlyGameSlot& slot = *Run(slots->CreateSlot("one", chapters->Chapter()));
    EXPECT_TRUE(state->SaveExists("CH0_slot0"));
    EXPECT_TRUE(state->SaveExists("CH1_side_slot0"));
    EXPECT_FALSE(state->SaveExists("CH1_slot0")) << "a completed chapter leaves no copy";
    // Copies are first written under a staged name and take their final one when the slot save
    // succeeds, so none may be left behind.
    EXPECT_FALSE(state->SaveExists("CH0_slot0_staged"));
    EXPECT_FALSE(state->SaveExists("CH1_side_slot0_staged"));

    // Play on after the slot was saved.
    Wait();
    Run(chapters->Save());
    // The game now differs from the slot in each respect: CH0's save is at step 3, CH1_side has
    // none and CH2 has a new one. Loading the slot has to undo all of it.
    chapters->DeleteSave("CH1_side");
    SaveAtStepTwo("CH2");
    chapterStates->SetSideChapterState(Get("CH0"), State::Completed);
    chapterStates->SetSideChapterState(Get("CH2"), State::Playing);

    Run(slots->LoadSlot(slot));
    EXPECT_TRUE(state->SaveExists("CH0"));
    EXPECT_TRUE(state->SaveExists("CH1_side")) << "the slot's copy becomes the working save";
    EXPECT_FALSE(state->SaveExists("CH1")) << "no copy in the slot: the working save goes";
    EXPECT_FALSE(state->SaveExists("CH2"));
    EXPECT_EQ(chapterStates->GetChapterState(Get("CH0")), State::Playing);
    EXPECT_EQ(chapters->Chapter(), "CH0");
    EXPECT_TRUE(player->IsPlaying());
    // Step 2 is where the slot was saved; 3 would mean that the later working save was used.
    EXPECT_EQ(Step(), 2);
    EXPECT_FALSE(Title()->IsVisible());

    // Saved again once the chapter is over: its copy goes.
    chapterStates->SetSideChapterState(Get("CH0"), State::Completed);
    Run(slots->SaveSlot(slot, "CH0"));
    EXPECT_FALSE(state->SaveExists("CH0_slot0"));
    // CH1_side is still Playing, as the slot load restored it, so its copy stays.
    EXPECT_TRUE(state->SaveExists("CH1_side_slot0"));
}

TEST_F(ChapterServiceTest, AFailedSlotSaveKeepsTheSlotsEarlierCopies) {
    SaveAtStepTwo("CH0");
    chapterStates->SetSideChapterState(Get("CH0"), State::Playing);
    const IReadOnlyGameSlot& slot = *Run(slots->CreateSlot("one", "CH0"));
    Wait();
    Run(chapters->Save());  // the working save is now at the end

    int failing = 0;
    // The address of a local and a name together form the key of the task, and the same pair
    // removes it below.
    slots->AddSaveSlotTask({&failing, "Fail"}, [](const IReadOnlyGameSlot&, GameSlotTransaction&) -> Task<> {
        throw std::runtime_error("disk full");
        // Never reached, but it makes the lambda a coroutine, so the exception ends up in the task
        // and not in the caller that starts it.
        co_return;
    });
    auto saving = slots->SaveSlot(slot, "CH0");
    Drive(saving);
    EXPECT_THROW(saving.Result(), std::runtime_error);
    EXPECT_FALSE(state->SaveExists("CH0_slot0_staged"));
    // Taken out while `failing`, whose address is in the key, still exists.
    slots->RemoveSaveSlotTask({&failing, "Fail"});

    // The working save is at step 3 by now, so step 2 proves that the slot's copy is still the
    // earlier one.
    Run(slots->LoadSlot(slot));
    EXPECT_EQ(Step(), 2) << "the slot still resumes where it was first saved";
}

TEST_F(ChapterServiceTest, ASlotLoadThatCannotCopyItsSavesInKeepsTheWorkingSaves) {
    struct Case {
        const char* name;
        bool unreadableCopy;  // else every write dies before its rename, as a kill would leave it
    };
    const std::vector<Case> cases = {{"a slot copy that cannot be read", true}, {"a write killed", false}};
    SaveAtStepTwo("CH0");
    SaveAtStepTwo("CH1_side");
    chapterStates->SetSideChapterState(Get("CH0"), State::Playing);
    chapterStates->SetSideChapterState(Get("CH1_side"), State::Playing);
    const IReadOnlyGameSlot& slot = *Run(slots->CreateSlot("one", "CH0"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The play-through goes on past the slot: each working save is at its end.
        for (const char* script : {"CH0", "CH1_side", "CH2"}) {
            // Two waits are enough for each chapter: CH2 starts at step 1 in the first round, the
            // others resume at step 2, and all of them end at step 3. That differs from the slot's
            // step 2, so the two saves can be told apart below.
            Run(chapters->Load(script));
            Wait();
            Wait();
            Run(chapters->Save());
        }
        if (c.unreadableCopy) {
            // The first copy goes in; the second cannot be read.
            WriteFile(state->GameSavePath("CH1_side_slot0"), "not a save");
        } else {
            AtomicFile::InjectFault(AtomicFile::Fault::KillBeforeRename);
        }
        ScopedLogCapture capture;

        auto loading = slots->LoadSlot(slot);
        Drive(loading);
        // Cleared as soon as the load is over, so that the fault cannot strike later writes here
        // or in another test.
        AtomicFile::InjectFault(AtomicFile::Fault::None);
        ASSERT_TRUE(loading.IsFaulted());
        for (const char* script : {"CH0", "CH1_side", "CH2"}) {
            SCOPED_TRACE(script);
            // The copies are first made under a name of their own, and a failed load must clear
            // them away.
            EXPECT_FALSE(state->SaveExists(std::string(script) + "_slot0_loading"));
            player->Stop();
            Run(chapters->Load(script));
            EXPECT_EQ(Step(), 3) << "the working save is the one from before the load";
        }
    }
}

struct SlotResumeCase {
    const char* name;
    const char* lastChapter;
    const char* resumed;  // null: the title UI shows instead
};

// The slot's last chapter resumes only if its state in the slot is Playing. A completed, unknown
// or empty one stops the script that plays and brings up the title UI.
TEST_F(ChapterServiceTest, LoadingASlotResumesOnlyAChapterThatIsPlayingThere) {
    SaveAtStepTwo("CH1_side");
    SaveAtStepTwo("CH1");
    chapterStates->SetSideChapterState(Get("CH1"), State::Completed);
    chapterStates->SetSideChapterState(Get("CH1_side"), State::Playing);
    const std::vector<SlotResumeCase> cases = {
        {"a side chapter", "CH1_side", "CH1_side"},
        {"a completed chapter", "CH1", nullptr},
        {"no such chapter", "CH9", nullptr},
        {"no chapter", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A slot of its own for each case, since the slot carries the name of its last chapter.
        const IReadOnlyGameSlot& slot = *Run(slots->CreateSlot(c.name, c.lastChapter));
        // With another chapter playing and the title hidden, what is seen afterwards must be the
        // work of the slot load.
        Run(chapters->Load("CH2"));
        Title()->Hide();

        Run(slots->LoadSlot(slot));
        if (c.resumed) {
            EXPECT_EQ(chapters->Chapter(), c.resumed);
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_EQ(Step(), 2);
            EXPECT_FALSE(Title()->IsVisible());
        } else {
            EXPECT_FALSE(player->IsPlaying()) << "the slot load stops the chapter that played";
            EXPECT_TRUE(Title()->IsVisible());
        }
    }
}

TEST_F(ChapterServiceTest, StoryGraphChaptersLaunchTheirSceneOrSayWhyNot) {
    Run(chapters->Load("CH0"));
    struct Case {
        const char* name;
        const Chapter* chapter;
        std::string node;
        std::string error;
    };
    // A node made of blanks counts as empty. The chapter is looked at before the node, so the
    // first two rows fail although their node is filled in.
    const std::vector<Case> cases = {
        {"no chapter", nullptr, "n1", "Chapter '' does not use a Scenara scene; cannot launch from a node."},
        {"a script chapter", &Get("CH1"), "n1", "Chapter 'CH1' does not use a Scenara scene; cannot launch from a node."},
        {"blank node", &Get("CH3"), " \t", "Node id is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture capture;
        // A refused launch is logged and not thrown: Run ends normally, with exactly one error in
        // the log.
        Run(chapters->LaunchFromNode(c.chapter, c.node));
        EXPECT_TRUE(capture->Contains(LogLevel::Error, c.error));
        EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(chapters->Chapter(), "CH0");
    EXPECT_TRUE(player->IsPlaying());

    // The story-graph chapter takes over from the script, even when its scene is missing.
    PlayerPrefs::SetString("LastStoryIndex", "Part");
    PlayerPrefs::SetString("LastNodeIndex", "n1");
    ScopedLogCapture capture;
    // Unlike a missing script, a missing scene does not leave the old chapter running: CH3 becomes
    // the current chapter and the script player stops.
    Run(chapters->Load(Get("CH3")));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Chapter 'CH3' names the scene 'Graph3', which does not exist."));
    EXPECT_EQ(chapters->Chapter(), "CH3");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(PlayerPrefs::HasKey("LastNodeIndex")) << "a load keeps the position";
    Run(chapters->RestartChapter(Get("CH3")));
    EXPECT_FALSE(PlayerPrefs::HasKey("LastStoryIndex")) << "a restart starts from the first node";
    EXPECT_FALSE(PlayerPrefs::HasKey("LastNodeIndex"));
}

}  // namespace
}  // namespace orvane
