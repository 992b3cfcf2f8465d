#include "app/game/GameSetup.h"

#include <stdexcept>

#include "app/game/Bootstrap.h"
#include "app/game/GameState.h"
#include "app/game/StoryGraphHeadless.h"
#include "core/AnalyticService.h"
#include "core/BalanceService.h"
#include "core/CoreCommands.h"
#include "core/GameMenuUI.h"
#include "core/GameSlotsService.h"
#include "core/GenericWindowUI.h"
#include "core/GenericWindowsManager.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "monetization/AdsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/script/ScriptLoader.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/EventPointsService.h"
#include "story/EventPointsStorage.h"
#include "story/HistoryPathVariablesService.h"
#include "story/MainMenuUI.h"
#include "story/PathCommands.h"
#include "story/PatchLoader.h"
#include "story/PathHistoryService.h"
#include "story/ChoiceAdUI.h"
#include "story/PaidChoicesService.h"
#include "story/ParallaxService.h"
#include "story/BackgroundFiltersService.h"
#include "story/commands/StagingCommands.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "story/PetService.h"
#include "story/RelationshipEffectUI.h"
#include "story/commands/StoryCommands.h"
#include "storygraph/StoryGraphService.h"
#include "wardrobe/WardrobeSlotsService.h"
#include "wardrobe/commands/WardrobeCommands.h"

namespace orvane {

// The game's services in creation order. Each takes only services made before it, and the order
// is also the order of the game-slot save steps: the wardrobe registers its steps when it is
// made, then chapter states, the story path, the helper name and the chapter saves as they
// initialize.
void RegisterGame() {
    Engine::AddService<GameSlotsService>();
    Engine::AddService<WardrobeSlotsService, GameSlotsService>();
    Engine::AddService<BalanceService>();
    Engine::AddService<AnalyticService>();
    Engine::AddService<AdsService>();
    Engine::AddService<ChapterStateService, GameSlotsService>();
    Engine::AddService<EventPointsService>();
    Engine::AddService<PathHistoryService, EventPointsService, GameSlotsService>();
    Engine::AddService<HistoryPathVariablesService, ScriptVariables, PathHistoryService, EventPointsService>();
    Engine::AddService<PetService, GameSlotsService, ScriptVariables>();
    Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
    Engine::AddService<GenericWindowsManager, LocalizationManager>();
    Engine::AddService<PaidChoicesService, ChoiceButtonTemplates>();
    Engine::AddService<ParallaxService>();
    Engine::AddService<BackgroundFiltersService>();

    UIManager::AddUI<MainMenuUI>(MainMenuUI::kName);
    UIManager::AddUI<GameMenuUI>("GameMenuUI");
    UIManager::AddUI<GenericWindowUI>("GenericWindowUI");
    UIManager::AddUI<ReduceBalanceConfirmationPanel>(ReduceBalanceConfirmationPanel::kDefaultName);
    UIManager::AddUI<ChoiceAdUI>(ChoiceAdUI::kName);
    UIManager::AddUI<LoveEffectUI>("LoveEffectUI");
    UIManager::AddUI<DecreaseLoveEffectUI>("DecreaseLoveEffectUI");
    UIManager::AddUI<FriendshipEffectUI>("FriendshipEffectUI");
    UIManager::AddUI<DecreaseFriendshipEffectUI>("DecreaseFriendshipEffectUI");

    RegisterCoreCommands();
    RegisterPathCommands();
    RegisterStoryCommands();
    RegisterStagingCommands();
    RegisterWardrobeCommands();

    RegisterStoryGraph();
    RegisterBootstrapScene();
    RegisterGameStateSections();
    RegisterStoryGraphHeadless();
}

Task<> StartGameAsync() {
    auto& scenes = World::Current()->Scenes();
    co_await scenes.LoadSceneAsync(Bootstrap::kSceneName);
    co_await WaitUntil([] { return Bootstrap::HasFinishedOnce(); });
    if (!Bootstrap::Failure().empty()) throw std::runtime_error(Bootstrap::Failure());
}

Task<> StartChapterAsync(std::string id) {
    auto* states = Engine::TryGetService<ChapterStateService>();
    auto* chapters = Engine::TryGetService<ChapterService>();
    const Chapter* chapter = states ? states->FindChapter(id) : nullptr;
    if (!chapter || !chapters) {
        Log::Error("--chapter: there is no chapter '" + id + "'");
        co_return;
    }
    // As its card starts it; a chapter not yet open is opened for the tester.
    if (!states->IsChapterPurchased(*chapter)) states->BuyChapter(*chapter);
    const auto state = states->GetChapterState(*chapter);
    if (state == ChapterStateEnum::Lock || state == ChapterStateEnum::Unlock) states->SetChapterState(*chapter, ChapterStateEnum::Playing);
    co_await chapters->Load(*chapter);
}

Task<> StartScriptAsync(std::string script) {
    // Told once, as the reason the game stops, and before the engine starts for nothing.
    if (!ScriptLoader(Resources::Root()).Exists(script)) throw std::runtime_error("Script '" + script + "' not found");
    co_await Engine::InitializeAsync();
    auto& player = Engine::GetService<ScriptPlayer>();
    if (player.ScriptExists(script) && !player.HasPlayableLines(script)) throw std::runtime_error("Script '" + script + "' is empty");
    if (auto* points = Engine::TryGetService<EventPointsService>()) {
        points->LoadPointsStorage(std::make_shared<EventPointsStorage>(PatchLoader::Load(PatchLoader::kResourcePath).Points));
    }
    co_await player.PreloadAndPlayAsync(std::move(script));
}

}  // namespace orvane
