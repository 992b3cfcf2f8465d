/*
 * Starts, resumes, restarts and saves chapters, and carries their working saves into and out of
 * game slots. chapter_ holds the start script being played and doubles as the name of its working
 * save, so it is set before a load or reset begins. Script chapters go through the state manager
 * and the script player; chapters with a launch scene stop the player, clear the stage and load
 * that scene. Slot work runs as steps registered with the slots service: copies are made under
 * temporary names first and moved to their final names once all of them exist.
 */
#include "story/ChapterService.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/GameSlotTransaction.h"
#include "core/GameSlotsService.h"
#include "core/IReadOnlyGameSlot.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafeRead.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/LoadingScreen.h"
#include "story/ChapterStateService.h"
#include "story/HistoryPathVariablesService.h"
#include "story/IStoryGraphStats.h"

namespace orvane {

namespace {

// Together with this, these names identify the slot steps, so adding and removing must use the
// same ones.
constexpr const char* kSaveStep = "OnSavedSlot";
constexpr const char* kLoadStep = "OnLoadedSlot";
// Passed both when the load step is added and when it is removed; the two must match.
constexpr int kLoadPriority = 1;
constexpr const char* kLastStoryIndexKey = "LastStoryIndex";
constexpr const char* kLastNodeIndexKey = "LastNodeIndex";
// A slot copy is first written under this suffix and moved into place once every slot step has
// succeeded.
constexpr const char* kStagedSuffix = "_staged";

// A slot copy on its way back to the working save sits under this suffix until every copy of
// the slot is in, so a failed or killed load leaves the working saves as they were.
constexpr const char* kLoadingSuffix = "_loading";

// For script "intro" and slot 2 this is "intro_slot2_staged".
std::string StagedName(const std::string& startScript, int slotID) {
    return ChapterService::SaveNameForSlot(startScript, slotID) + kStagedSuffix;
}

// For script "intro" and slot 2 this is "intro_slot2_loading", apart from both the slot copy and
// the staged one, so neither is overwritten while a load is prepared.
std::string LoadingName(const std::string& startScript, int slotID) {
    return ChapterService::SaveNameForSlot(startScript, slotID) + kLoadingSuffix;
}

}  // namespace

ChapterService::ChapterService(StateManager& stateManager, ScriptPlayer& scriptPlayer, GameSlotsService& gameSlots,
                               ChapterStateService& chapterStates)
    : stateManager_(stateManager),
      scriptPlayer_(scriptPlayer),
      gameSlotsService_(gameSlots),
      chapterStateService_(chapterStates) {}

// ---- Life cycle ----

Task<> ChapterService::InitializeAsync() {
    // A second initialization without a destroy in between must not register the slot steps twice;
    // RemoveSlotSteps clears the flag, so they can be added again later.
    if (!stepsRegistered_) {
        gameSlotsService_.AddLoadSlotTask(
            {this, kLoadStep}, [this](const IReadOnlyGameSlot& slot) { return OnLoadedSlot(slot); }, kLoadPriority);
        gameSlotsService_.AddSaveSlotTask(
            {this, kSaveStep},
            [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) { return OnSavedSlot(slot, transaction); });
        stepsRegistered_ = true;
    }
    focusSubscription_ = Application::FocusChanged().Subscribe([this](bool hasFocus) {
        if (!hasFocus) AutoSave();
    });
    pauseSubscription_ = Application::PauseChanged().Subscribe([this](bool paused) {
        if (paused) AutoSave();
    });
    quitSubscription_ = Application::Quitting().Subscribe([this] { AutoSave(); });
    co_return;
}

void ChapterService::DestroyService() {
    // The three callbacks capture this, so they have to be gone before the service is.
    focusSubscription_.Reset();
    pauseSubscription_.Reset();
    quitSubscription_.Reset();
    RemoveSlotSteps();
}

void ChapterService::RemoveSlotSteps() {
    if (!stepsRegistered_) return;
    stepsRegistered_ = false;
    gameSlotsService_.RemoveLoadSlotTask({this, kLoadStep}, kLoadPriority);
    gameSlotsService_.RemoveSaveSlotTask({this, kSaveStep});
}

void ChapterService::AutoSave() {
    // Outside a script (the main menu, a story-graph chapter) there is nothing to resume.
    if (chapter_.empty() || !scriptPlayer_.IsPlaying()) return;
    // Nobody waits for this save, so its outcome does not reach the code that raised the event.
    Save().Forget();
}

// ---- Names ----

std::string ChapterService::GetChapter() const {
    // Cuts at the first dot or dash, whichever comes earlier: "ch1.part2-a" and "ch1-a.b" both
    // give "ch1". A name with neither is returned whole.
    const auto cut = chapter_.find_first_of(".-");
    return cut == std::string::npos ? chapter_ : chapter_.substr(0, cut);
}

// "intro" with slot 2 gives "intro_slot2". Saving and loading a slot both build the name here, so
// changing the format cuts existing slot copies off from their chapters.
std::string ChapterService::SaveNameForSlot(std::string_view chapter, int slotID) {
    return std::string(chapter) + "_slot" + std::to_string(slotID);
}

// Keyed by the chapter's ID and not its start script, so each chapter is marked as seeded on its
// own.
std::string ChapterService::StatsSeededKey(const orvane::Chapter& chapter) { return "VNStatsSeeded_" + chapter.ID; }

// A launch scene takes precedence: a chapter with both a scene and a start script is not a script
// chapter and takes no part in the slot copies. Null gives false.
bool ChapterService::IsScriptChapter(const orvane::Chapter* chapter) {
    return chapter && chapter->LaunchScene.empty() && !chapter->StartScript.empty();
}

// Main chapters come first, then side chapters. The pointers refer to chapters held by the state
// service and are not owned here.
std::vector<const orvane::Chapter*> ChapterService::ScriptChapters() const {
    std::vector<const orvane::Chapter*> chapters;
    for (const auto* chapter : chapterStateService_.AllChapters()) {
        if (IsScriptChapter(chapter)) chapters.push_back(chapter);
    }
    for (const auto* chapter : chapterStateService_.AllSideChapters()) {
        if (IsScriptChapter(chapter)) chapters.push_back(chapter);
    }
    return chapters;
}

// ---- Saves ----

Task<> ChapterService::Save() {
    // With saving switched off the task finishes normally, so a caller cannot tell from it that
    // nothing was written.
    if (!isSavingAvailable_) co_return;
    if (chapter_.empty()) throw std::runtime_error("Chapter has not been appointed");
    // Copied because chapter_ can change while the saves are awaited; the save and the error
    // messages must name the same chapter.
    const std::string name = chapter_;
    // Both snapshots now, the global one first: the working save resumes after event points
    // whose path, visits and variables live in the global store, so the two must agree.
    Task<bool> savingGlobal = stateManager_.SaveGlobalAsync();
    Task<bool> saving = stateManager_.SaveGameAsync(name);
    const bool savedGlobal = co_await savingGlobal;
    const bool saved = co_await saving;
    // Both results are awaited before either is judged, so a global save that returns false does
    // not leave the chapter save unawaited.
    if (!savedGlobal) throw std::runtime_error("Failed to save the global state with chapter " + name);
    if (!saved) throw std::runtime_error("Failed to save chapter " + name);
}

void ChapterService::DeleteSave(std::string_view chapterName) {
    if (stateManager_.SaveExists(chapterName)) stateManager_.DeleteSave(chapterName);
}

// The destination comes first here, while CopySaveAsync takes the source first. When the source
// does not exist the task ends without an error and the destination stays as it was.
Task<> ChapterService::RewriteSave(std::string rewriteSave, std::string save) {
    if (!stateManager_.SaveExists(save)) co_return;
    Task<bool> copying = stateManager_.CopySaveAsync(save, rewriteSave);
    const bool copied = co_await copying;
    if (!copied) throw std::runtime_error("Failed to copy game save " + save + " to " + rewriteSave);
}

// ---- Loading and restarting ----

Task<> ChapterService::Load(const orvane::Chapter& chapter) {
    if (chapter.UsesExternalScene()) return LaunchExternalScene(chapter, false);
    return Load(chapter.StartScript);
}

Task<> ChapterService::Load(std::string startScript) {
    chapter_ = std::move(startScript);
    if (auto* history = Engine::TryGetService<HistoryPathVariablesService>()) history->RestoreVariables().Forget();
    if (stateManager_.SaveExists(chapter_)) {
        // Recorded in a flag because co_await is not allowed inside a catch handler. The restart
        // below therefore runs after the try block, when the loading screen's handle has been
        // released too. Only a GameSaveError leads there; other exceptions go to the caller.
        bool resumed = false;
        try {
            // Held until the save is applied or has failed.
            LoadingScreen::Handle loading;
            if (auto* screen = Engine::TryGetService<LoadingScreen>()) loading = screen->Show();
            Task<> resuming = stateManager_.LoadGameAsync(chapter_);
            co_await resuming;
            resumed = true;
        } catch (const GameSaveError& error) {
            // An unreadable save has been set aside already; one that applied only in part
            // would fail again at every try, so it goes aside too.
            if (stateManager_.SaveExists(chapter_)) SafeRead::Quarantine(stateManager_.GameSavePath(chapter_), error.what());
        }
        // A resumed save already brings its own position in the script, so the reset and start
        // below must not run after it.
        if (resumed) co_return;
        Log::Error("The working save of chapter " + chapter_ + " could not be loaded; the chapter starts again");
    }
    Task<> playing = ResetAndPlayAsync();
    co_await playing;
}

Task<> ChapterService::RestartChapter(const orvane::Chapter& chapter) {
    if (chapter.UsesExternalScene()) {
        // Without this every restart would add the chapter's stat changes again; the seed from
        // the script variables follows.
        if (auto* stats = Engine::TryGetService<IStoryGraphStats>()) stats->RestoreChapterStartStats();
        return LaunchExternalScene(chapter, true);
    }
    return RestartChapter(chapter.StartScript);
}

Task<> ChapterService::RestartChapter(std::string startScript) {
    chapter_ = std::move(startScript);
    // Checked before the delete, so a chapter whose script is missing or empty keeps its working
    // save. ResetAndPlayAsync checks again for callers that come through Load.
    RefuseUnplayable(chapter_);
    DeleteSave(chapter_);
    Task<> playing = ResetAndPlayAsync();
    co_await playing;
}

// Throws in two separate cases, a script that does not exist and one that exists without a
// playable line, so the message tells which it was.
void ChapterService::RefuseUnplayable(const std::string& startScript) const {
    if (!scriptPlayer_.ScriptExists(startScript)) throw std::runtime_error("Script '" + startScript + "' not found");
    if (!scriptPlayer_.HasPlayableLines(startScript)) {
        throw std::runtime_error("Chapter script '" + startScript + "' is empty");
    }
}

Task<> ChapterService::ResetAndPlayAsync() {
    // Checked before the reset, so a chapter that cannot play leaves the game as it was.
    RefuseUnplayable(chapter_);
    std::vector<Engine::InitializationTask> tasks;
    // Reads the chapter when it runs, after the reset.
    tasks.push_back([this] { return scriptPlayer_.PreloadAndPlayAsync(chapter_); });
    // The start of the script is handed to the reset as a task instead of being called after it,
    // so awaiting the reset covers both.
    Task<> resetting = stateManager_.ResetStateAsync(std::move(tasks));
    co_await resetting;
}

// Shared by loading, restarting and launching from a node. With restart set, the stored story
// position is dropped and the stats are seeded again even if the chapter was seeded before.
Task<> ChapterService::LaunchExternalScene(const orvane::Chapter& chapter, bool restart) {
    chapter_ = chapter.StartScript;
    // The ID and the scene are copied because they are needed after the awaits, when the chapter
    // reference may no longer be valid. Later code must not read chapter past the first co_await.
    const std::string chapterID = chapter.ID;
    const std::string scene = chapter.LaunchScene;
    if (restart) {
        // The stored story and node indexes go before the scene loads, and Save() writes the
        // removal out at once.
        PlayerPrefs::DeleteKey(kLastStoryIndexKey);
        PlayerPrefs::DeleteKey(kLastNodeIndexKey);
        PlayerPrefs::Save();
    }
    auto* stats = Engine::TryGetService<IStoryGraphStats>();
    const bool overridesActive = stats && stats->OverridesActive();
    // Active overrides rule seeding out altogether. Otherwise a restart seeds each time, and a
    // plain load seeds only while the chapter's flag is still 0.
    if (!overridesActive && (restart || PlayerPrefs::GetInt(StatsSeededKey(chapter), 0) == 0)) SeedVNStatsFromScriptVariables(chapter);
    // The script chapter that may be playing gives way to the chapter's own scene, its stage
    // too (a script chapter takes its stage back from its save or its start).
    if (scriptPlayer_.IsPlaying()) scriptPlayer_.Stop();
    if (auto* backgrounds = Engine::TryGetService<BackgroundManager>()) backgrounds->RemoveAllActors();
    if (auto* characters = Engine::TryGetService<CharacterManager>()) characters->RemoveAllActors();
    if (auto* ui = Engine::TryGetService<UIManager>()) ui->HideAllUIs();
    // Comes after chapter_ has been set and the stats seeded, and before the scene changes, so the
    // global save is made with this chapter as the last one.
    Task<bool> saving = stateManager_.SaveGlobalAsync();
    co_await saving;
    auto* world = World::Current();
    // An unknown scene is logged and not thrown, so the caller sees the task finish normally.
    if (!world || !world->Scenes().IsRegistered(scene)) {
        Log::Error("Chapter '" + chapterID + "' names the scene '" + scene + "', which does not exist.");
        co_return;
    }
    SceneOperation loading = world->Scenes().LoadSceneAsync(scene);
    co_await loading;
}

// Carries relationship values from the script variables over to the story-graph stats, taking the
// larger of the two so progress made on either side is kept: a stat of 3 with a variable of 5
// becomes 5, a stat of 7 stays 7. When either service is absent it returns before the flag is set,
// so a later launch tries again.
void ChapterService::SeedVNStatsFromScriptVariables(const orvane::Chapter& chapter) {
    auto* variables = Engine::TryGetService<ScriptVariables>();
    auto* stats = Engine::TryGetService<IStoryGraphStats>();
    if (!variables || !stats) return;
    // A variable that is missing or not an integer counts as 0, which leaves a positive stat
    // unchanged.
    auto intOf = [variables](const std::string& name) {
        const auto* value = variables->Find(name);
        return value && value->IsInt() ? value->ToInt() : 0;
    };
    for (const auto& [character, id] : SeededCharacters) {
        // The variable name is built from the character's id: the id "X" reads "g_XRelationship"
        // for the romantic stat and "g_XFriendship" for friendship.
        const int romantic = intOf("g_" + std::string(id) + "Relationship");
        const int friendship = intOf("g_" + std::string(id) + "Friendship");
        stats->SetStat(StatType::Romantic, std::max(stats->GetStat(StatType::Romantic, character), romantic), character);
        stats->SetStat(StatType::Friendship, std::max(stats->GetStat(StatType::Friendship, character), friendship), character);
    }
    const int reputation = intOf("g_Reputation");
    stats->SetStat(StatType::Reputation, std::max(stats->GetStat(StatType::Reputation, {}), reputation), {});
    // Set after all stats have been written, so an exception on the way leaves the chapter
    // unmarked and it is seeded at the next launch.
    PlayerPrefs::SetInt(StatsSeededKey(chapter), 1);
    PlayerPrefs::Save();
}

Task<> ChapterService::LaunchFromNode(const orvane::Chapter* chapter, std::string nodeGuid) {
    if (!chapter || chapter->LaunchScene.empty()) {
        Log::Error("Chapter '" + (chapter ? chapter->ID : std::string()) +
                   "' does not use a Scenara scene; cannot launch from a node.");
        co_return;
    }
    // True for an empty string as well, since all_of holds when there is nothing to test. The cast
    // matters because isspace is undefined for negative char values.
    const bool blank = std::all_of(nodeGuid.begin(), nodeGuid.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank) {
        Log::Error("Node id is empty.");
        co_return;
    }
    if (auto* stats = Engine::TryGetService<IStoryGraphStats>()) {
        // Queued before the launch, so the node is already waiting when the scene loads. Without
        // the service the error is logged and the chapter still launches, just with no node
        // queued.
        stats->QueueLaunchFromNode(nodeGuid);
    } else {
        Log::Error("Failed to get service IStoryGraphStats");
    }
    // Launched as a restart, so the stored story and node indexes are dropped first.
    Task<> launching = LaunchExternalScene(*chapter, true);
    co_await launching;
}

// ---- Game slots ----

Task<> ChapterService::OnSavedSlot(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
    const int slotID = slot.ID();
    // Shared by this coroutine and both callbacks. The abort callback is registered while the list
    // is still empty and must see the names added later, so a plain copy would not do.
    auto staged = std::make_shared<std::vector<std::string>>();
    // Registered before the first copy, so a copy that fails half-way is cleaned up too.
    transaction.OnAbort([this, staged, slotID] {
        for (const auto& script : *staged) stateManager_.DeleteSave(StagedName(script, slotID));
    });
    for (const auto* chapter : ScriptChapters()) {
        // Only chapters in progress that have a working save are copied; the commit then removes
        // the slot's older copies of the others.
        if (chapterStateService_.GetChapterState(*chapter) != ChapterStateEnum::Playing) continue;
        const std::string script = chapter->StartScript;
        if (!stateManager_.SaveExists(script)) continue;
        // Listed before its copy starts, so an abort also removes a copy that was only partly
        // written.
        staged->push_back(script);
        Task<bool> copying = stateManager_.CopySaveAsync(script, StagedName(script, slotID));
        const bool copied = co_await copying;
        if (!copied) throw std::runtime_error("Failed to copy game save " + script + " for game slot " + std::to_string(slotID));
    }
    transaction.OnCommitAsync([this, staged, slotID] { return CommitSlotCopiesAsync(slotID, *staged); });
}

// Moves the staged copies to their final names, then deletes the slot copies of script chapters
// that were not staged. If slot 2 held A and B and only A is staged now, "A_slot2" is replaced and
// "B_slot2" goes, so nothing from the earlier save remains.
Task<> ChapterService::CommitSlotCopiesAsync(int slotID, std::vector<std::string> stagedScripts) {
    for (const auto& script : stagedScripts) {
        const std::string staged = StagedName(script, slotID);
        const std::string target = SaveNameForSlot(script, slotID);
        Task<bool> copying = stateManager_.CopySaveAsync(staged, target);
        const bool copied = co_await copying;
        if (!copied) throw std::runtime_error("Failed to copy game save " + staged + " to " + target);
        // The staged copy goes only after its target has been written, so a failed copy still
        // leaves the staged data.
        stateManager_.DeleteSave(staged);
    }
    for (const auto* chapter : ScriptChapters()) {
        if (std::find(stagedScripts.begin(), stagedScripts.end(), chapter->StartScript) != stagedScripts.end()) continue;
        DeleteSave(SaveNameForSlot(chapter->StartScript, slotID));
    }
}

// Works in two passes. The first copies every existing slot save to a loading name without
// touching the working saves; the second replaces the working saves from those copies. Both
// arguments are taken by value because they are used after awaits.
Task<> ChapterService::ReplaceWorkingSavesAsync(std::vector<const orvane::Chapter*> chapters, int slotID) {
    std::vector<std::string> staged;
    std::exception_ptr failure;
    try {
        for (const auto* chapter : chapters) {
            const std::string& script = chapter->StartScript;
            const std::string copy = SaveNameForSlot(script, slotID);
            if (!stateManager_.SaveExists(copy)) continue;
            // Noted before the copy, so the cleanup below covers a copy that failed. The second
            // pass also uses this list to tell which chapters the slot holds.
            staged.push_back(script);
            Task<bool> copying = stateManager_.CopySaveAsync(copy, LoadingName(script, slotID));
            const bool copied = co_await copying;
            if (!copied) {
                throw std::runtime_error("Failed to copy game save " + copy + " for loading game slot " +
                                         std::to_string(slotID));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Removes the loading copies made so far and passes the original exception on. The working
    // saves have not been touched at this point.
    if (failure) {
        for (const auto& script : staged) stateManager_.DeleteSave(LoadingName(script, slotID));
        std::rethrow_exception(failure);
    }

    // Each replace is one atomic write, so every working save is either its old or its slot copy.
    for (const auto* chapter : chapters) {
        const std::string& script = chapter->StartScript;
        if (std::find(staged.begin(), staged.end(), script) == staged.end()) {
            // The slot has no copy of this chapter, so its working save goes as well; otherwise
            // progress from outside the slot would mix with the loaded game.
            DeleteSave(script);
            continue;
        }
        const std::string loading = LoadingName(script, slotID);
        Task<bool> copying = stateManager_.CopySaveAsync(loading, script);
        const bool copied = co_await copying;
        if (!copied) throw std::runtime_error("Failed to copy game save " + loading + " to " + script);
        stateManager_.DeleteSave(loading);
    }
}

// Puts the slot's saves in place and then resumes its last chapter, or shows the title screen when
// that chapter is not found or not being played.
Task<> ChapterService::OnLoadedSlot(const IReadOnlyGameSlot& slot) {
    const int slotID = slot.ID();
    // Copied now because the slot is held by reference and the name is used after an await.
    const std::string lastChapter = slot.LastChapter();
    // Stopped before the saves are replaced. AutoSave writes only while a script is playing, so
    // losing focus during the copying does not put the old game over a save just taken from the
    // slot.
    if (scriptPlayer_.IsPlaying()) scriptPlayer_.Stop();

    const auto chapters = ScriptChapters();
    Task<> replacing = ReplaceWorkingSavesAsync(chapters, slotID);
    co_await replacing;

    const orvane::Chapter* resumed = nullptr;
    bool isSideChapter = false;
    // Main chapters are searched first, so a start script shared with a side chapter resumes the
    // main one.
    for (const auto* chapter : chapterStateService_.AllChapters()) {
        if (chapter->StartScript == lastChapter) {
            resumed = chapter;
            break;
        }
    }
    if (!resumed) {
        for (const auto* chapter : chapterStateService_.AllSideChapters()) {
            if (chapter->StartScript == lastChapter) {
                resumed = chapter;
                isSideChapter = true;
                break;
            }
        }
    }
    if (!resumed || chapterStateService_.GetChapterState(*resumed) != ChapterStateEnum::Playing) {
        if (auto* ui = Engine::TryGetService<UIManager>()) {
            if (auto* title = ui->GetTitleUI()) title->Show();
        }
        co_return;
    }
    Task<> loading = Load(*resumed);
    co_await loading;
    // Applied once the load has finished, and for side chapters only; main chapters resume without
    // this step.
    if (isSideChapter) {
        if (auto* history = Engine::TryGetService<HistoryPathVariablesService>()) {
            Task<> applying = history->ApplyDatePath();
            co_await applying;
        }
    }
}

// ---- Global store ----

void ChapterService::SaveServiceState(StateStore& store) { store.SetRecord(GlobalState{chapter_}); }

// Without a stored record chapter_ keeps its current value.
void ChapterService::LoadServiceState(const StateStore& store) {
    if (auto state = store.TryGetRecord<GlobalState>()) chapter_ = std::move(state->LastChapter);
}

}  // namespace orvane
