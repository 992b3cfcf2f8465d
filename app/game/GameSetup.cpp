/*
 * Puts the game together on top of the engine and brings a run to its first screen. RegisterGame
 * comes first, after the engine's own services, because the start functions look up what it
 * registers. A run then goes one of two ways: StartGameAsync loads the start-up scene and waits
 * for its sequence, with StartChapterAsync after it if a chapter was asked for, or
 * StartScriptAsync initializes the engine itself and plays a single script. What leaves nothing to
 * show is thrown to the caller; an unknown chapter is only logged.
 */
#include "app/game/GameSetup.h"

#include <stdexcept>

#include "app/game/Bootstrap.h"
#include "app/game/BootstrapSettings.h"
#include "app/game/GameState.h"
#include "app/game/StoryGraphHeadless.h"
#include "core/AnalyticService.h"
#include "core/BalanceService.h"
#include "core/ConfirmationPanel.h"
#include "core/ConfirmationUI.h"
#include "core/CoreCommands.h"
#include "core/CurrentTime.h"
#include "core/GameMenuUI.h"
#include "core/GameSlotsService.h"
#include "core/GenericWindowUI.h"
#include "core/GenericWindowsManager.h"
#include "core/InternetService.h"
#include "core/NoInternetConnectionPanel.h"
#include "core/NotificationService.h"
#include "core/RatingService.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "core/SettingsHolder.h"
#include "core/TimeService.h"
#include "core/VibrationManager.h"
#include "monetization/AdsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/sdk/SdkHost.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/script/ScriptLoader.h"
#include "story/ChapterEndReturn.h"
#include "story/ChapterService.h"
#include "story/ChapterOpeningReminder.h"
#include "story/ChapterStateService.h"
#include "story/EventPointsService.h"
#include "story/EventPointsStorage.h"
#include "story/HistoryPathVariablesService.h"
#include "story/MainMenuUI.h"
#include "story/chapters/ChapterActions.h"
#include "story/chapters/ChapterListUI.h"
#include "story/chapters/ConfirmationPanelWithCancel.h"
#include "story/widgets/RatingUI.h"
#include "wardrobe/collections/CollectionsManager.h"
#include "story/PathCommands.h"
#include "story/PatchLoader.h"
#include "story/PathHistoryService.h"
#include "story/ChoiceAdUI.h"
#include "story/PaidChoicesService.h"
#include "story/ParallaxService.h"
#include "story/AnalyticChoiceHandlerPanel.h"
#include "story/BackgroundFiltersService.h"
#include "story/commands/StagingCommands.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "story/PetService.h"
#include "story/RelationshipCardsConfiguration.h"
#include "story/RelationshipController.h"
#include "story/RelationshipEffectUI.h"
#include "story/commands/StoryCommands.h"
#include "story/community/GoToSocialNetworkButton.h"
#include "story/community/LoadingQuotes.h"
#include "story/community/SocialNetworkService.h"
#include "story/dev/ConsoleCommands.h"
#include "story/dev/DevMenuUI.h"
#include "story/slots/GameSlotsUI.h"
#include "storygraph/StoryGraphService.h"
#include "wardrobe/WardrobeSlotsService.h"
#include "wardrobe/commands/WardrobeCommands.h"

namespace orvane {

namespace {
// Uses a factory because the constructor takes a clock built from two services rather than the
// services themselves. The factory gets both from the locator, so RegisterGame calls this after
// adding ChapterStateService and TimeService.
void AddNotificationService() {
    Engine::AddService<NotificationService>([](ServiceLocator& services) {
        return std::make_unique<NotificationService>(
            ChapterOpeningReminder::Clock(services.Get<ChapterStateService>(), services.Get<TimeService>()));
    });
}

// The community link under the main menu's buttons, with its reward until it is used.
void AddCommunityRow(ManagedUI& menu) {
    // Runs inside the main menu's factory, so the network's data is loaded when a menu is built.
    menu.Root().AddChild<GoToSocialNetworkButton>("Community", SocialNetworkData::Load("SocialNetwork/Telegram"), "Join us");
}

// The save-slot screen and its three dialogs, whose texts are their own.
void AddSlotScreen() {
    UIManager::AddUI<GameSlotsUI>(GameSlotsUI::kName);
    // The inner factory copies the two pointers, not the characters, so pass literals or constants
    // that outlive it.
    auto dialog = [](const char* name, const char* message) {
        UIManager::AddUI<ConfirmationPanel>(name, [name, message] { return std::make_unique<ConfirmationPanel>(name, message); });
    };
    // The names are GameSlotsUI's own constants, which keeps the registration and the screen on
    // the same keys.
    dialog(GameSlotsUI::kSaveConfirmation, "Save the story in this slot? What the slot held is replaced.");
    dialog(GameSlotsUI::kLoadConfirmation, "Load this slot? The story goes back to where the slot was saved.");
    dialog(GameSlotsUI::kErrorBuyConfirmation, "Not enough souls for a new slot.");
}
}  // namespace

// The game's services in creation order. Each takes only services made before it, and the order
// is also the order of the game-slot save steps: the wardrobe registers its steps when it is
// made, then chapter states, the story path, the helper name and the chapter saves as they
// initialize.
void RegisterGame(bool testBuild) {
    Engine::AddService<GameSlotsService>();
    // The types after the first are the services handed to the new one, so a line may move up only
    // as far as the last of them allows, and moving it can also change the order of the save
    // steps.
    Engine::AddService<WardrobeSlotsService, GameSlotsService>();
    Engine::AddService<BalanceService>();
    Engine::AddService<TimeService>();
    Engine::AddService<InternetService>();
    Engine::AddService<AnalyticService>();
    Engine::AddService<AdsService>();
    Engine::AddService<ChapterStateService, GameSlotsService>();
    Engine::AddService<CollectionsManager>();
    Engine::AddService<EventPointsService>();
    Engine::AddService<PathHistoryService, EventPointsService, GameSlotsService>();
    // ScriptVariables is not added in this function: it belongs to the engine's services, which
    // GameHost registers before it calls RegisterGame. The same goes for StateManager,
    // ScriptPlayer and the other platform types named below.
    Engine::AddService<HistoryPathVariablesService, ScriptVariables, PathHistoryService, EventPointsService>();
    Engine::AddService<PetService, GameSlotsService, ScriptVariables>();
    Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
    Engine::AddService<ChapterEndReturn, ScriptPlayer, ChapterService>();
    Engine::AddService<GenericWindowsManager, LocalizationManager>();
    Engine::AddService<SocialNetworkService>();
    AddNotificationService();
    Engine::AddService<PaidChoicesService, ChoiceButtonTemplates>();
    Engine::AddService<ParallaxService, BackgroundManager>();
    Engine::AddService<VibrationManager, SdkHost>();
    Engine::AddService<RatingService>();
    Engine::AddService<BackgroundFiltersService>();

    // The flag is captured by value because the factory may run after RegisterGame has returned.
    UIManager::AddUI<MainMenuUI>(MainMenuUI::kName, [testBuild] {
        auto menu = std::make_unique<MainMenuUI>(MainMenuUI::kName, testBuild);
        AddCommunityRow(*menu);
        menu->Root().AddChild<CurrentTime>("Clock");
        return menu;
    });
    UIManager::AddUI<GameMenuUI>("GameMenuUI", [] {
        auto menu = std::make_unique<GameMenuUI>("GameMenuUI");
        // A menu without a "Chapters" tab is still built, just without these two children. They
        // are given the menu by reference, which stays valid on return: the unique_ptr moves, the
        // menu object does not.
        if (auto* chapters = menu->TabPanel("Chapters")) {
            chapters->AddChild<RelationshipController>("RelationshipController", *menu,
                                                       Engine::GetConfiguration<RelationshipCardsConfiguration>().Characters);
            chapters->AddChild<ChapterListUI>("ChapterListUI", *menu);
        }
        return menu;
    });
    AddSlotScreen();
    UIManager::AddUI<SettingsHolder>(SettingsHolder::kName);
    UIManager::AddUI<GenericWindowUI>("GenericWindowUI");
    UIManager::AddUI<ReduceBalanceConfirmationPanel>(ReduceBalanceConfirmationPanel::kDefaultName);
    UIManager::AddUI<NoInternetConnectionPanel>(NoInternetConnectionPanel::kDefaultName);
    UIManager::AddUI<ConfirmationPanelWithCancel>(ConfirmationPanelWithCancel::kDefaultName);
    // The 15 is part of the text, so a change of the replay price has to be made here too.
    UIManager::AddUI<ConfirmationUI>(ChapterActions::kReplayDialog, [] {
        return std::make_unique<ConfirmationUI>(ChapterActions::kReplayDialog, "Replay this chapter for 15 souls?");
    });
    UIManager::AddUI<ConfirmationUI>("InfoCollection", [] {
        return std::make_unique<ConfirmationUI>("InfoCollection", "Buy a stamp of the chapter to open it at once.");
    });
    // Registered without a message of its own, unlike the dialogs around it.
    UIManager::AddUI<ConfirmationUI>("ConfirmationUI", [] { return std::make_unique<ConfirmationUI>("ConfirmationUI"); });
    UIManager::AddUI<ConfirmationUI>("ConfirmationResetChapterUI", [] {
        return std::make_unique<ConfirmationUI>("ConfirmationResetChapterUI", "Set the story back to this chapter?");
    });
    UIManager::AddUI<RatingUI>(RatingUI::kDefaultName);
    UIManager::AddUI<ChoiceAdUI>(ChoiceAdUI::kName);
    UIManager::AddUI<LoveEffectUI>("LoveEffectUI");
    UIManager::AddUI<DecreaseLoveEffectUI>("DecreaseLoveEffectUI");
    UIManager::AddUI<FriendshipEffectUI>("FriendshipEffectUI");
    UIManager::AddUI<DecreaseFriendshipEffectUI>("DecreaseFriendshipEffectUI");

    // Every choice handler reports its picks to analytics.
    Engine::AddPreInitializationTask([]() -> Task<> {
        // Looked up when the task runs, not at registration. If either service is absent, nothing
        // is installed and the initialization carries on.
        auto* handlers = Engine::TryGetService<ChoiceHandlerManager>();
        auto* templates = Engine::TryGetService<ChoiceButtonTemplates>();
        if (handlers && templates) AnalyticChoiceHandlerPanel::Install(*handlers, *templates);
        co_return;
    });

    RegisterCoreCommands();
    RegisterPathCommands();
    RegisterStoryCommands();
    RegisterStagingCommands();
    RegisterWardrobeCommands();
    // The tester's tools exist only in a test build: a release build neither shows nor registers them.
    if (testBuild) {
        UIManager::AddUI<DevMenuUI>(DevMenuUI::kName);
        // Dereferences the shared host's console, so a test build needs one set before
        // RegisterGame runs.
        ConsoleCommands::Register(*SdkHost::Shared().console);
    }

    RegisterStoryGraph();
    // Registered in script runs as well, though there the scene is not loaded. StartGameAsync asks
    // for it by name, so this must come first.
    RegisterBootstrapScene();
    RegisterGameStateSections();
    RegisterStoryGraphHeadless();
}

Task<> StartGameAsync() {
    // Needs a current World, which GameHost makes in its constructor.
    LoadingQuotes::Boot(*World::Current());
    auto& scenes = World::Current()->Scenes();
    co_await scenes.LoadSceneAsync(Bootstrap::kSceneName);
    // The loaded scene does not mean a finished start-up: the component's Start returns nothing to
    // await, so the end is learnt from this flag. Frames must keep running meanwhile, or the wait
    // does not end.
    co_await WaitUntil([] { return Bootstrap::HasFinishedOnce(); });
    // Read after the wait, when the sequence has settled whether there is a failure. Throwing
    // passes it on through GameHost::StartAsync, which then does not mark the game as started.
    if (!Bootstrap::Failure().empty()) throw std::runtime_error(Bootstrap::Failure());
}

// Takes the id by value so that the coroutine holds its own copy across the await. Call it once
// the start-up has finished, as GameHost does.
Task<> StartChapterAsync(std::string id) {
    auto* states = Engine::TryGetService<ChapterStateService>();
    auto* chapters = Engine::TryGetService<ChapterService>();
    // Without the state service the chapter is null too, so the check below covers both before
    // states is used.
    const Chapter* chapter = states ? states->FindChapter(id) : nullptr;
    // Ends normally, so the player stays on the screen the start-up reached.
    if (!chapter || !chapters) {
        Log::Error("--chapter: there is no chapter '" + id + "'");
        co_return;
    }
    // As its card starts it; a chapter not yet open is opened for the tester.
    if (!states->IsChapterPurchased(*chapter)) states->BuyChapter(*chapter);
    // Read after the purchase, which may have changed it. Lock and Unlock both become Playing; a
    // chapter in another state keeps it, so its progress is not set back.
    const auto state = states->GetChapterState(*chapter);
    if (state == ChapterStateEnum::Lock || state == ChapterStateEnum::Unlock) states->SetChapterState(*chapter, ChapterStateEnum::Playing);
    co_await chapters->Load(*chapter);
}

Task<> StartScriptAsync(std::string script) {
    // Told once, as the reason the game stops, and before the engine starts for nothing.
    if (!ScriptLoader(Resources::Root()).Exists(script)) throw std::runtime_error("Script '" + script + "' not found");
    // In a normal run the start-up scene brings the engine up; that scene is not loaded here, so
    // it is done directly.
    co_await Engine::InitializeAsync();
    auto& player = Engine::GetService<ScriptPlayer>();
    // Comes after initialization and before playing, so a script with no playable lines ends the
    // run with a reason instead of a silent screen.
    if (player.ScriptExists(script) && !player.HasPlayableLines(script)) throw std::runtime_error("Script '" + script + "' is empty");
    if (auto* points = Engine::TryGetService<EventPointsService>()) {
        // Stands in for the start-up's patch step: the event points must be in place before the
        // first line plays, as the script may use them. Without the service the script plays
        // without them.
        points->LoadPointsStorage(std::make_shared<EventPointsStorage>(PatchLoader::Load(PatchLoader::kResourcePath).Points));
    }
    // Gives the name away, so the checks and messages that use it have to stay above.
    co_await player.PreloadAndPlayAsync(std::move(script));
}

}  // namespace orvane
