/*
 * Runs the game's start-up as one chain of coroutines, from the component's Start to a finished
 * event. If the engine is already initialized the chain only restores variables and shows the
 * menu; otherwise it goes through analytics, logo, patch, engine, first chapter or menu, and
 * language. The patch and the extra initialization tasks have to be in place before the engine is
 * initialized, since that is when the tasks are used. Outcome and event sit in static state, apart
 * from the component, which may be destroyed while the chain waits. Steps run through Guarded only
 * log their errors, while a problem that leaves nothing to play is stored as the failure text.
 */
#include "app/game/Bootstrap.h"

#include "app/game/BootstrapSettings.h"
#include "app/game/VideoLogo.h"
#include "core/AnalyticLoadingScreen.h"
#include "monetization/PopupService.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/World.h"
#include "platform/sdk/SdkHost.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/WhenAll.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"
#include "story/EventPointsService.h"
#include "story/EventPointsStorage.h"
#include "story/HistoryPathVariablesService.h"
#include "story/PatchLoader.h"

namespace orvane {

namespace {
constexpr int kFakeLoadingFrames = 75;
constexpr const char* kMainMenuUI = "MainMenuUI";
constexpr const char* kLanguageSetUpKey = "IsAlreadySetupLanguage";

// Outcome of the start-up, shared by all Bootstrap instances. An empty failure means that no fatal
// problem was recorded; finishedOnce alone does not mean success.
struct SequenceState {
    Event<> finished;
    bool finishedOnce = false;
    std::string failure;
};
// The function-local static is built on first use, so it does not depend on the order in which
// static objects of other source files are constructed.
SequenceState& Sequence() {
    static SequenceState state;
    return state;
}
// Registered during static initialization. The callback clears the flag and the failure text but
// leaves the event and its listeners as they are.
const bool registered = StaticState::OnReset([] {
    Sequence().finishedOnce = false;
    Sequence().failure.clear();
});

// A step that fails is logged and the start-up goes on with the next one.
template <class Step>
Task<> Guarded(const char* what, Step step) {
    // The step was taken by value, so a lambda and its captures stay in this coroutine's frame
    // until the awaited task is done. Only exceptions derived from std::exception are caught.
    try {
        co_await step();
    } catch (const std::exception& error) {
        Log::Error(std::string("Start-up step '") + what + "' failed: " + error.what());
    }
}

Task<> OneFrame() { co_await NextFrame(); }

// The loading screen is an engine service without an object of its own, so its analytics
// reporter sits on a persistent object, made once the service exists; later scene loads keep it.
void AttachLoadingScreenReporter() {
    auto* world = World::Current();
    // An existing reporter ends the call, so calling this again does not add a second one.
    if (!world || world->FindObjectOfType<AnalyticLoadingScreen>()) return;
    auto& object = world->CreateObject("LoadingScreen");
    object.AddComponent<AnalyticLoadingScreen>();
    world->DontDestroyOnLoad(object);
}

// A missing UI service and a missing menu take the same path: an error is logged and nothing is
// thrown.
void ShowMainMenu() {
    auto* ui = Engine::TryGetService<UIManager>();
    if (auto* menu = ui ? ui->GetUI(kMainMenuUI) : nullptr) {
        menu->Show();
    } else {
        Log::Error("Failed to get UI orvane::MainMenuUI");
    }
}
}  // namespace

Event<>& Bootstrap::SequenceFinished() { return Sequence().finished; }

// The cast to void counts as a use of the variable, which exists only for the registration its
// initializer performs.
bool Bootstrap::HasFinishedOnce() {
    (void)registered;
    return Sequence().finishedOnce;
}

const std::string& Bootstrap::Failure() { return Sequence().failure; }

// Nothing waits for the task here; its end is announced through SequenceFinished.
void Bootstrap::Start() { RunAsync().Forget(); }

Task<> Bootstrap::RunAsync() {
    if (Engine::IsInitialized()) {
        co_await ReEnterAsync();
    } else {
        co_await FreshStartAsync();
    }
    // The flag is set before the event is raised, so a listener that asks HasFinishedOnce already
    // gets true. Both lines use only static state and so work after the component is gone. They
    // also run when a failure was recorded, so listeners have to read Failure to tell the cases
    // apart.
    Sequence().finishedOnce = true;
    Sequence().finished.Raise();
}

// With the engine already running, the logo, the patch, the initialization tasks and the language
// step are left out.
Task<> Bootstrap::ReEnterAsync() {
    DestroyCamera();
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        if (auto* title = ui->GetTitleUI()) title->Hide();
    }
    co_await Guarded("restore variables", [] { return RestoreVariablesAndShowMenuAsync(); });
}

Task<> Bootstrap::FreshStartAsync() {
    // The flow outlives frames: it checks a weak handle to this component after each wait.
    Ref<Bootstrap> self(*this);
    auto& settings = Engine::GetConfiguration<BootstrapSettings>();
    PopupService::Initialize();
    co_await CheckAnalyticsAsync();
    // Going on after the component's destruction would use its camera and patch, so the flow stops
    // here. RunAsync still marks the sequence as finished.
    if (!self) co_return;
    if (settings.Loading.ShowLogo) {
        co_await Delay(0.5);
        co_await Guarded("logo", [this] { return ShowLogoAsync(); });
    }
    if (!self) co_return;
    DestroyCamera();
    co_await Delay(0.5);
    if (!self) co_return;
    // The patch is loaded and the tasks are queued before the engine starts, because one of those
    // tasks hands over the patch's points.
    LoadPatch();
    AddInitializationTasks();
    co_await Guarded("engine", [] { return Engine::InitializeAsync(); });

    // The player is looked up after the engine's initialization, and set up before the first
    // chapter is loaded, so the skip settings are in place for that chapter.
    if (settings.TestBuild) {
        if (auto* player = Engine::TryGetService<ScriptPlayer>()) {
            player->SetSkipMode(settings.TestBuildOptions.SkipMode);
            player->SetSkipTimeScale(static_cast<float>(settings.TestBuildOptions.SkipTimeScale));
        }
    }
    co_await OpenFirstChapterOrMenuAsync();
    PublishTestBuildFlag();
    co_await Guarded("language", [] { return SetUpLanguageOnceAsync(); });
}

Task<> Bootstrap::CheckAnalyticsAsync() {
    // The check's answer may come from another thread; it only sets a user property or logs.
    auto& analytics = *SdkHost::Shared().analytics;
    // The lambda has no captures and takes the SDK as a parameter. Its closure is a temporary that
    // is gone after this statement, so a capture would dangle once the coroutine resumes, while
    // parameters live in the coroutine's frame.
    auto check = [](IAnalyticsSdk& sdk) -> Task<> {
        auto status = co_await sdk.CheckDependenciesAsync();
        if (status == DependencyStatus::Available) {
            sdk.SetUserProperty("build_type", "release");
        } else {
            Log::Error("Could not resolve all analytics dependencies: " + std::to_string(static_cast<int>(status)));
        }
    }(analytics);
    auto timeout = Delay(kAnalyticsTimeoutSeconds, TimeKind::Realtime);
    auto timedOut = [](DelayAwaiter wait) -> Task<> { co_await wait; }(std::move(timeout));
    // The result is the position of the task that ended first: 0 for the check, 1 for the wait.
    // Only the wait is reported here, since the check logs its own bad status.
    auto first = co_await WhenAny(std::move(check), std::move(timedOut));
    if (first == 1) Log::Warning("The analytics dependency check did not answer in time; going on");
}

Task<> Bootstrap::ShowLogoAsync() {
    VideoLogo logo(Engine::GetConfiguration<BootstrapSettings>().LogoSeconds);
    co_await logo.ShowAsync();
}

void Bootstrap::DestroyCamera() {
    // Both start-up paths call this. A camera that is already gone is skipped, and the reference
    // is cleared afterwards, so a repeated call does nothing.
    if (auto* camera = camera_.Get()) Destroy(*camera);
    camera_.Reset();
}

// Assigns into the existing Patch object instead of replacing the pointer, so weak pointers to it
// see the loaded data. On an error the object is reset to an empty patch and the start-up
// continues.
void Bootstrap::LoadPatch() {
    try {
        *patch_ = PatchLoader::Load(PatchLoader::kResourcePath);
    } catch (const std::exception& error) {
        Log::Error(std::string("The patch could not be loaded, so there are no event points: ") + error.what());
        *patch_ = Patch{};
    }
}

void Bootstrap::AddInitializationTasks() {
    if (Engine::GetConfiguration<BootstrapSettings>().Loading.FakeLoading) {
        // Adds 75 one-frame tasks before the engine's initialization and 75 after it, 150 in all,
        // which do nothing but take time on the loading screen.
        for (int i = 0; i < kFakeLoadingFrames; ++i) Engine::AddPreInitializationTask(OneFrame);
        for (int i = 0; i < kFakeLoadingFrames; ++i) Engine::AddPostInitializationTask(OneFrame);
    }
    Engine::AddPostInitializationTask([]() -> Task<> {
        AttachLoadingScreenReporter();
        co_return;
    });
    // Hands the patch's points to the event-point service once it exists.
    std::weak_ptr<Patch> patch = patch_;
    // The task holds the patch weakly, so the queue does not keep it alive. If the patch or the
    // service is gone when the task runs, no points are loaded and no error is raised.
    Engine::AddPostInitializationTask([patch]() -> Task<> {
        auto points = Engine::TryGetService<EventPointsService>();
        auto loaded = patch.lock();
        if (points && loaded) points->LoadPointsStorage(std::make_shared<EventPointsStorage>(loaded->Points));
        co_return;
    });
}

// Ends in one of three ways: a failure text, the main menu, or the first chapter loaded and marked
// as playing. On a first launch the chapter is bought if needed and, once in the Unlock state,
// loaded; on a later launch its saved state is Playing, so the menu is shown.
Task<> Bootstrap::OpenFirstChapterOrMenuAsync() {
    // Without a first chapter to play the game has nothing to show: the start-up fails.
    auto* states = Engine::TryGetService<ChapterStateService>();
    if (!states) {
        Sequence().failure = "The game did not start: its services are missing";
        co_return;
    }
    const auto& chapters = Engine::GetConfiguration<ChaptersConfiguration>().Chapters();
    if (chapters.empty()) {
        Sequence().failure = "There is no first chapter to open: the content has no chapters";
        co_return;
    }
    const Chapter* first = states->FindChapter(chapters.front().ID);
    // The state service's own record is preferred; the configured chapter stands in when the
    // service does not know the ID.
    if (!first) first = &chapters.front();
    if (!states->IsChapterPurchased(*first)) states->BuyChapter(*first);
    if (states->GetChapterState(*first) != ChapterStateEnum::Unlock) {
        co_await Guarded("main menu", [] { return RestoreVariablesAndShowMenuAsync(); });
        co_return;
    }
    std::string failure;
    try {
        Task<> loading = Engine::GetService<ChapterService>().Load(first->StartScript);
        co_await loading;
    } catch (const std::exception& error) {
        // Kept as the failure text rather than only logged, because no menu is opened on this
        // path.
        failure = "The first chapter " + first->ID + " cannot be started: " + error.what();
    }
    if (!failure.empty()) {
        Sequence().failure = failure;
        co_return;
    }
    // Only a chapter that is playing is marked so; else every later launch shows a menu
    // with nothing to go on with.
    states->SetChapterState(*first, ChapterStateEnum::Playing);
    // The order is load, mark, save: a failed load has returned above, so it neither marks the
    // chapter nor saves.
    Task<bool> saving = Engine::GetService<StateManager>().SaveGlobalAsync();
    co_await saving;
}

Task<> Bootstrap::RestoreVariablesAndShowMenuAsync() {
    // The variables are restored before the menu appears. Without the history service the menu is
    // shown straight away.
    if (auto* history = Engine::TryGetService<HistoryPathVariablesService>()) co_await history->RestoreVariables();
    ShowMainMenu();
}

void Bootstrap::PublishTestBuildFlag() {
    auto& settings = Engine::GetConfiguration<BootstrapSettings>();
    if (auto* variables = Engine::TryGetService<ScriptVariables>()) {
        // The variable is written for other builds too, as false, so scripts find it set in both
        // cases.
        variables->Set(settings.TestBuildOptions.TestBuildVariable, settings.TestBuild);
    }
}

Task<> Bootstrap::SetUpLanguageOnceAsync() {
    if (PlayerPrefs::GetInt(kLanguageSetUpKey, 0) == 1) co_return;
    auto culture = Application::UiCulture();
    // Keeps the language part only: "en-US" has its hyphen at position 2 and gives "en". Without a
    // hyphen find returns npos and the whole name is kept.
    auto language = ToLowerAscii(culture.substr(0, culture.find('-')));
    Log::Info("System Language: " + language);
    auto* localization = Engine::TryGetService<LocalizationManager>();
    // Leaves without setting the key, so the next launch tries again, for instance after the
    // system language has changed.
    if (!localization || !localization->IsLocaleAvailable(language)) co_return;
    co_await localization->SelectLocaleAsync(language);
    // Set only after the locale was selected; if the selection throws, the key stays unset and
    // Guarded logs the error.
    PlayerPrefs::SetInt(kLanguageSetUpKey, 1);
    // Written and kept: without these saves the language step would run again at every start.
    PlayerPrefs::Save();
    co_await Engine::GetService<StateManager>().SaveSettingsAsync();
}

// Needs an existing World and throws without one. The objects are not made here but when the
// registered function runs for the scene; the camera is handed to the component, which destroys it
// later in the start-up.
void RegisterBootstrapScene() {
    auto* world = World::Current();
    if (!world) throw std::logic_error("The start-up scene needs an object world");
    world->Scenes().RegisterScene(Bootstrap::kSceneName, [](Scene&) {
        auto& camera = GameObject::Create("BootCamera");
        auto& root = GameObject::Create("Bootstrap");
        root.AddComponent<Bootstrap>().SetCamera(&camera);
    });
}

}  // namespace orvane
