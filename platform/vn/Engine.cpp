/*
 * Runs the life of the services from registration through start and game-state reset to shutdown,
 * on one process-wide EngineState. Register only stores factories; InitializeAsync turns them into
 * services and awaits each stage in turn. Any await may let Destroy run in between, so the start
 * remembers the generation it began with and gives up once the number differs. Lists that can
 * change during a run are copied first, and shared entries carry a flag that tells the copy about
 * removals.
 */
#include "platform/vn/Engine.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/engine/ExceptionText.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"

namespace orvane {

namespace {

// The type detects duplicates, the name serves the logs, and the factory is kept after use because
// each start after a Destroy calls it again.
struct Registration {
    std::type_index type;
    std::string typeName;
    Engine::ServiceFactory factory;
};

struct TaskEntry {
    uint64_t id;
    Engine::InitializationTask task;
    // Erasing an entry from the list can't reach a snapshot taken earlier, so this flag tells a
    // running pass to skip it.
    bool removed = false;
};

// Entries are shared so that a run keeps a task (and the lambda its coroutine refers to) alive
// even when the task removes itself from the list.
class TaskList {
public:
    Engine::TaskHandle Add(Engine::InitializationTask task, uint64_t id) {
        entries_.push_back(std::make_shared<TaskEntry>(TaskEntry{id, std::move(task)}));
        return {id};
    }
    void Remove(Engine::TaskHandle handle) {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](auto& entry) { return entry->id == handle.id; });
        if (found == entries_.end()) return;
        (*found)->removed = true;
        entries_.erase(found);
    }
    // Copies the pointers, not the entries: a later Remove shows through the flag, while a later
    // Add stays out of the copy.
    std::vector<std::shared_ptr<TaskEntry>> Snapshot() const { return entries_; }

private:
    std::vector<std::shared_ptr<TaskEntry>> entries_;
};

struct ResetAction {
    std::function<void()> action;
    bool alive = true;
};

// Must equal the number of ResetStep values, since a step's value is its index in resetSteps:
// StopPlayer is 0 and ResetLocalVariables is 4.
constexpr size_t kResetStepCount = 5;

struct EngineState {
    std::vector<Registration> builtIn;
    std::vector<Registration> game;
    ServiceLocator services;
    TaskList preInitialization;
    TaskList postInitialization;
    // Starts at 1 because a TaskHandle with id 0 counts as invalid. Both task lists draw from this
    // counter.
    uint64_t nextTaskId = 1;
    Engine::InitializationTask managedUiInitializer;
    std::array<std::vector<std::shared_ptr<ResetAction>>, kResetStepCount> resetSteps;
    bool initializing = false;
    bool initialized = false;
    // Bumped by Destroy, so a start that is still running notices that its services are gone.
    uint64_t generation = 0;
    std::shared_ptr<CompletionSource<>> started;
    Event<> initializationFinished;
};

EngineState& State();

// Clears the services before the swap so that their destructors still find the old state through
// State(). Replacing the pointer alone would run them when State() already returns the new one.
void ResetEngineState(std::unique_ptr<EngineState>& state) {
    if (state) state->services.Clear();
    state = std::make_unique<EngineState>();
}

EngineState& State() {
    static std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
    static const bool registered = StaticState::OnReset([] { ResetEngineState(state); });
    (void)registered;
    return *state;
}

// The core services every start creates before any other, in this order.
std::vector<Registration> CoreServices() {
    return {
        {typeid(StateManager), TypeName<StateManager>(),
         [](ServiceLocator& services) -> std::unique_ptr<EngineService> { return std::make_unique<StateManager>(services); }},
        {typeid(ScriptVariables), TypeName<ScriptVariables>(),
         [](ServiceLocator&) -> std::unique_ptr<EngineService> { return std::make_unique<ScriptVariables>(); }},
        {typeid(TextManager), TypeName<TextManager>(),
         [](ServiceLocator&) -> std::unique_ptr<EngineService> { return std::make_unique<TextManager>(); }},
        {typeid(LocalizationManager), TypeName<LocalizationManager>(),
         [](ServiceLocator& services) -> std::unique_ptr<EngineService> {
             // Both arguments come from the locator, so StateManager and TextManager have to stand
             // earlier in this list.
             return std::make_unique<LocalizationManager>(services.Get<StateManager>(), services.Get<TextManager>());
         }},
    };
}

// Returns a copy, so a factory that registers another service while CreateServices loops doesn't
// disturb the loop.
std::vector<Registration> AllRegistrations() {
    auto& state = State();
    auto all = CoreServices();
    all.insert(all.end(), state.builtIn.begin(), state.builtIn.end());
    all.insert(all.end(), state.game.begin(), state.game.end());
    return all;
}

// Each factory gets the same locator that its result is then added to, which is why it sees only
// the services made before it. A factory that throws or returns null costs just its own service.
void CreateServices() {
    auto& state = State();
    for (auto& registration : AllRegistrations()) {
        try {
            auto service = registration.factory(state.services);
            if (!service) {
                Log::Error("Failed to create service " + registration.typeName + ": the factory made nothing");
                continue;
            }
            state.services.Add(std::move(service));
        } catch (...) {
            Log::Error("Failed to create service " + registration.typeName + ": " + ExceptionText(std::current_exception()));
        }
    }
}

// The raw pointers are good only until the locator is cleared. Code that awaits between two of
// them has to check the generation before it touches the next.
std::vector<EngineService*> ServicesSnapshot() {
    std::vector<EngineService*> services;
    for (auto& service : State().services.Services()) services.push_back(service.get());
    return services;
}

// Runs one step and logs its failure; a step that gives no task counts as done. Callers pass
// named values: g++ 12 can destroy a temporary made inside a co_await expression twice.
Task<> RunLogged(Engine::InitializationTask step, std::string failurePrefix) {
    try {
        if (!step) co_return;
        // The step is a by-value parameter and so lives in this coroutine's frame until the await
        // is over. A lambda coroutine reads its captures through that function object and would be
        // left without them otherwise.
        auto task = step();
        if (task.IsValid()) co_await task;
    } catch (...) {
        Log::Error(failurePrefix + ExceptionText(std::current_exception()));
    }
}

// The generation is checked before each entry but not after the last one, so the caller has to
// check once more when this returns.
Task<> RunTaskList(std::vector<std::shared_ptr<TaskEntry>> snapshot, std::string failurePrefix, uint64_t generation) {
    for (auto& entry : snapshot) {
        if (State().generation != generation) co_return;
        if (entry->removed) continue;
        co_await RunLogged(entry->task, failurePrefix);
    }
}

}  // namespace

// The type must be new across the core, built-in and game groups; on a duplicate the first
// registration stays and the new one is dropped with an error.
void Engine::Register(Group group, std::type_index type, std::string typeName, ServiceFactory factory) {
    auto& state = State();
    auto core = CoreServices();
    auto isType = [&](const Registration& registration) { return registration.type == type; };
    if (std::any_of(core.begin(), core.end(), isType) || std::any_of(state.builtIn.begin(), state.builtIn.end(), isType) ||
        std::any_of(state.game.begin(), state.game.end(), isType)) {
        Log::Error("Service " + typeName + " is already registered");
        return;
    }
    if (state.initializing || state.initialized) {
        Log::Warning("Service " + typeName + " was registered after the engine started; it is created at the next start");
    }
    auto& list = group == Group::BuiltIn ? state.builtIn : state.game;
    list.push_back({type, std::move(typeName), std::move(factory)});
}

std::vector<std::string> Engine::RegisteredServiceNames() {
    std::vector<std::string> names;
    for (auto& registration : AllRegistrations()) names.push_back(registration.typeName);
    return names;
}

// Safe to call repeatedly: once started it returns at once, and during a start it waits for the
// running one instead of creating the services twice.
Task<> Engine::InitializeAsync() {
    auto& state = State();
    if (state.initialized) co_return;
    if (state.initializing) {
        // This copy keeps the completion source alive while waiting, since Destroy takes the
        // pointer out of the state.
        auto started = state.started;
        co_await started->Wait();
        co_return;
    }
    state.initializing = true;
    state.started = std::make_shared<CompletionSource<>>();
    // If the start begins at generation 0 and Destroy runs during an await, the state holds 1,
    // stillRunning gives false and the start returns without touching the flags Destroy has set.
    const uint64_t generation = state.generation;
    auto stillRunning = [generation] { return State().generation == generation; };

    CreateServices();

    co_await RunTaskList(state.preInitialization.Snapshot(), "Pre-initialization task failed: ", generation);
    if (!stillRunning()) co_return;

    for (EngineService* service : ServicesSnapshot()) {
        std::string failure = "Failed to initialize service " + TypeName(typeid(*service)) + ": ";
        Engine::InitializationTask initialize = [service] { return service->InitializeAsync(); };
        co_await RunLogged(std::move(initialize), std::move(failure));
        // Has to come before the next turn of the loop, because after a Destroy the remaining
        // pointers in the snapshot refer to deleted services.
        if (!stillRunning()) co_return;
    }

    auto postTasks = State().postInitialization.Snapshot();
    // The manager is missing when its creation failed; both loads are then skipped and the start
    // goes on.
    if (auto* stateManager = State().services.TryGet<StateManager>()) {
        Engine::InitializationTask loadSettings = [stateManager] { return stateManager->LoadSettingsAsync(); };
        co_await RunLogged(std::move(loadSettings), "Failed to load the settings: ");
        if (!stillRunning()) co_return;
        Engine::InitializationTask loadGlobal = [stateManager] { return stateManager->LoadGlobalAsync(); };
        co_await RunLogged(std::move(loadGlobal), "Failed to load the global state: ");
        if (!stillRunning()) co_return;
    }
    if (auto initializer = State().managedUiInitializer) {
        co_await RunLogged(initializer, "Failed to initialize the managed UIs: ");
        if (!stillRunning()) co_return;
    }
    co_await RunTaskList(std::move(postTasks), "Post-initialization task failed: ", generation);
    if (!stillRunning()) co_return;

    auto& finished = State();
    // Both flags change before the event is raised, so a handler that asks IsInitialized gets
    // true. Callers waiting on the running start are released only after the handlers have run.
    finished.initializing = false;
    finished.initialized = true;
    // Copied before Raise because a handler may call Destroy, which empties the pointer in the
    // state.
    auto started = finished.started;
    finished.initializationFinished.Raise();
    started->TrySetResult();
}

bool Engine::IsInitialized() { return State().initialized; }
bool Engine::IsInitializing() { return State().initializing; }
Event<>& Engine::InitializationFinished() { return State().initializationFinished; }

// Registrations and task lists stay, so a later InitializeAsync can build everything again. The
// flags and the generation change only after the DestroyService calls, so during those calls
// IsInitialized still gives its earlier answer.
void Engine::Destroy() {
    auto& state = State();
    auto services = ServicesSnapshot();
    // Backwards, so that a service shuts down while the earlier ones it was built on haven't been
    // shut down yet.
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        EngineService& service = **it;
        try {
            service.DestroyService();
        } catch (...) {
            Log::Error("Failed to destroy service " + TypeName(typeid(service)) + ": " + ExceptionText(std::current_exception()));
        }
    }
    state.services.Clear();
    state.managedUiInitializer = nullptr;
    state.initialized = false;
    state.initializing = false;
    ++state.generation;
    if (state.started) {
        // A caller waiting for an interrupted start is released rather than left hanging.
        auto started = std::exchange(state.started, nullptr);
        started->TrySetCanceled();
    }
}

Engine::TaskHandle Engine::AddPreInitializationTask(InitializationTask task) {
    auto& state = State();
    return state.preInitialization.Add(std::move(task), state.nextTaskId++);
}

void Engine::RemovePreInitializationTask(TaskHandle handle) { State().preInitialization.Remove(handle); }

Engine::TaskHandle Engine::AddPostInitializationTask(InitializationTask task) {
    auto& state = State();
    return state.postInitialization.Add(std::move(task), state.nextTaskId++);
}

void Engine::RemovePostInitializationTask(TaskHandle handle) { State().postInitialization.Remove(handle); }

void Engine::SetManagedUiInitializer(InitializationTask initializer) {
    State().managedUiInitializer = std::move(initializer);
}

ServiceLocator& Engine::Services() { return State().services; }

// The list owns the entry and the subscription holds it weakly. If the engine state has been
// replaced in the meantime, the lock fails and ending the subscription does nothing.
Subscription Engine::AddResetStep(ResetStep step, std::function<void()> action) {
    auto& list = State().resetSteps[static_cast<size_t>(step)];
    auto entry = std::make_shared<ResetAction>(ResetAction{std::move(action)});
    list.push_back(entry);
    std::weak_ptr<ResetAction> weak = entry;
    return Subscription([weak, step] {
        auto entry = weak.lock();
        if (!entry) return;
        // A reset in progress may hold this entry in its copy of the list; the flag stops it from
        // calling the action there.
        entry->alive = false;
        std::erase(State().resetSteps[static_cast<size_t>(step)], entry);
    });
}

// The steps and services are reset without an await in between; only the given tasks can suspend.
Task<> Engine::ResetStateAsync(std::vector<InitializationTask> tasks) {
    for (size_t step = 0; step < kResetStepCount; ++step) {
        // A copy, so an action may add or end subscriptions to its own step without upsetting the
        // loop.
        auto actions = State().resetSteps[step];
        for (auto& entry : actions) {
            if (!entry->alive) continue;
            try {
                entry->action();
            } catch (...) {
                Log::Error("Failed to reset the game state: " + ExceptionText(std::current_exception()));
            }
        }
        // The variables are reset after the actions subscribed to this last step, which therefore
        // still see the old values.
        if (static_cast<ResetStep>(step) == ResetStep::ResetLocalVariables) {
            if (auto* variables = TryGetService<ScriptVariables>()) variables->ResetLocal();
        }
    }
    for (EngineService* service : ServicesSnapshot()) {
        try {
            service->ResetService();
        } catch (...) {
            Log::Error("Failed to reset service " + TypeName(typeid(*service)) + ": " + ExceptionText(std::current_exception()));
        }
    }
    for (auto& task : tasks) {
        if (!task) continue;
        // No catch here: an exception leaves the coroutine, and the tasks after the failing one
        // don't run.
        auto running = task();
        if (running.IsValid()) co_await running;
    }
}

}  // namespace orvane
