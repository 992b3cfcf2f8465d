#pragma once
// Which chapter is being played, and moving the player into a chapter.
//
// A script chapter keeps its progress in a working save: the engine save named after its start
// script. Loading resumes that save behind the loading screen, or, without one (or when it cannot
// be loaded: it is set aside as "*.corrupt"), resets the game state and plays the start script
// from the top; a start script that is missing or empty is refused and nothing starts. Restarting deletes the save first. The working
// save is written on request and when the app loses focus, is paused or quits while a script
// plays, always together with the global store.
//
// Each game slot keeps a copy of the working save of every chapter that was Playing when the slot
// was saved, named "{start script}_slot{slot id}". Loading a slot (after the chapter states are in
// place) swaps the working saves for the slot's copies and resumes the slot's last chapter when it
// is Playing there, else shows the title UI.
//
// Chapters with a launch scene are played by the story-graph player in that scene: launching one
// (restarting: from its first node) seeds the story-graph stats from the script variables once,
// unless the tester overrides are on, and loads the scene. The player keeps its position in
// player preferences, not in the working saves.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"
#include "story/Chapter.h"

namespace orvane {

class ChapterStateService;
class GameSlotTransaction;
class GameSlotsService;
class IReadOnlyGameSlot;
class ScriptPlayer;
class StateManager;

class ChapterService final : public EngineService, public IStatefulService {
public:
    // Record of the global store, without instance key.
    struct GlobalState {
        std::string LastChapter;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GlobalState, LastChapter)
    };

    ChapterService(StateManager& stateManager, ScriptPlayer& scriptPlayer, GameSlotsService& gameSlots,
                   ChapterStateService& chapterStates);

    // Registers the game-slot steps and listens for focus loss and quit.
    Task<> InitializeAsync() override;
    void DestroyService() override;

    // Start script of the chapter being played or played last; empty until the first one.
    const std::string& Chapter() const { return chapter_; }
    // Switched by the autosave command; while false Save does nothing. True at every start.
    bool IsSavingAvailable() const { return isSavingAvailable_; }
    void SetSavingAvailable(bool available) { isSavingAvailable_ = available; }
    // Chapter() cut before its first '.' or '-'.
    std::string GetChapter() const;
    static std::string SaveNameForSlot(std::string_view chapter, int slotID);
    static std::string StatsSeededKey(const orvane::Chapter& chapter);
    // Exists, has no launch scene and has a start script.
    static bool IsScriptChapter(const orvane::Chapter* chapter);

    // Writes the global store and the working save of the current chapter, both taken at once.
    // Fails with "Chapter has not been appointed" when there is none, and when the engine could
    // not write either file.
    Task<> Save();
    // Deletes the engine save of that name, when there is one.
    void DeleteSave(std::string_view chapterName);

    // The chapter must be one of the configuration's (it is read after the first await).
    Task<> Load(const orvane::Chapter& chapter);
    Task<> Load(std::string startScript);
    Task<> RestartChapter(const orvane::Chapter& chapter);
    Task<> RestartChapter(std::string startScript);
    Task<> LaunchExternalScene(const orvane::Chapter& chapter, bool restart);
    // Raises each story-graph stat to its script variable's value; never lowers one.
    void SeedVNStatsFromScriptVariables(const orvane::Chapter& chapter);
    // Story-graph character and the script variables' character id.
    static constexpr std::pair<const char*, const char*> SeededCharacters[] = {
        {"Tovren", "Tovren"}, {"Miral", "Miral"}, {"Daro", "Daro"}, {"Pelk", "Brannic"}, {"Zirk", "Zirk"}, {"Kelvo", "Unit29"}};
    // Null chapter: as one without a launch scene.
    Task<> LaunchFromNode(const orvane::Chapter* chapter, std::string nodeGuid);
    // Copies the engine save `save` over `rewriteSave` when `save` exists.
    Task<> RewriteSave(std::string rewriteSave, std::string save);

    Task<> OnSavedSlot(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction);
    Task<> OnLoadedSlot(const IReadOnlyGameSlot& slot);

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    // Main script chapters in order, then side script chapters.
    std::vector<const orvane::Chapter*> ScriptChapters() const;
    // Resets the game state, then plays the start script of the current chapter from the top.
    // Fails, before the reset, when the script is missing or empty.
    Task<> ResetAndPlayAsync();
    void RefuseUnplayable(const std::string& startScript) const;
    void AutoSave();
    // Puts the staged slot copies in place and drops the copies of chapters no longer in play.
    Task<> CommitSlotCopiesAsync(int slotID, std::vector<std::string> stagedScripts);
    // Copies the slot's saves in under staged names, then puts them over the working saves; the
    // working save of a chapter without a slot copy goes. A failed copy-in changes no working save.
    Task<> ReplaceWorkingSavesAsync(std::vector<const orvane::Chapter*> chapters, int slotID);
    void RemoveSlotSteps();

    StateManager& stateManager_;
    ScriptPlayer& scriptPlayer_;
    GameSlotsService& gameSlotsService_;
    ChapterStateService& chapterStateService_;
    bool isSavingAvailable_ = true;
    std::string chapter_;
    bool stepsRegistered_ = false;
    Subscription focusSubscription_;
    Subscription pauseSubscription_;
    Subscription quitSubscription_;
};

}  // namespace orvane
