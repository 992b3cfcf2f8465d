#pragma once
// The script engine: its services, their start and shutdown, the initialization tasks, the game-state
// reset and the configurations. One engine per process; everything here is static and reset
// between tests.
//
// Start (InitializeAsync), in this order:
//   1. Services are created in registration order: the core services first (StateManager,
//      ScriptVariables, TextManager, LocalizationManager), then those added with AddBuiltInService, then the game's
//      added with AddService, each group in the order of its calls. A factory receives the locator
//      holding the services created before it, so a service takes only earlier ones as constructor
//      arguments. A factory that throws is logged and its service is missing.
//   2. Pre-initialization tasks run, over a snapshot, in the order added, one after another.
//   3. Each service's InitializeAsync is awaited in registration order.
//   4. Post-initialization work, over a snapshot of the task list taken now:
//      a. the settings store is loaded, b. the global store is loaded, c. the managed UIs are
//      created and initialized (the hook the UI manager sets), d. the post-initialization tasks in
//      the order added: those added before the start, then those the services added while they
//      initialized. A task added from here on runs at the next start, not this one.
//   5. IsInitialized becomes true and InitializationFinished is raised.
// A failing task or service step is logged as an error line and the start goes on.
//
// A task stays registered across Destroy and a later start until it is removed. Removing a task
// while the list runs (a task may remove itself) keeps it from every later run; a removed task
// that has not had its turn yet in the current run is skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/Configuration.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/ServiceLocator.h"

namespace orvane {

class Engine {
public:
    using ServiceFactory = std::function<std::unique_ptr<EngineService>(ServiceLocator&)>;
    using InitializationTask = std::function<Task<>()>;

    struct TaskHandle {
        uint64_t id = 0;
        bool IsValid() const { return id != 0; }
        bool operator==(const TaskHandle&) const = default;
    };

    // What a game-state reset clears before the services reset, in this order.
    enum class ResetStep { StopPlayer, ClearActors, ClearPrinters, ClearChoices, ResetLocalVariables };

    // A platform service, created after the core services. Dependencies are services registered
    // earlier, passed by reference to T's constructor.
    template <class T, class... Dependencies>
    static void AddBuiltInService() {
        Register(Group::BuiltIn, typeid(T), TypeName<T>(), MakeFactory<T, Dependencies...>());
    }
    template <class T, class Factory>
    static void AddBuiltInService(Factory factory) {
        Register(Group::BuiltIn, typeid(T), TypeName<T>(), WrapFactory<T>(std::move(factory)));
    }
    // A game service, created after every built-in one.
    template <class T, class... Dependencies>
    static void AddService() {
        Register(Group::Game, typeid(T), TypeName<T>(), MakeFactory<T, Dependencies...>());
    }
    template <class T, class Factory>
    static void AddService(Factory factory) {
        Register(Group::Game, typeid(T), TypeName<T>(), WrapFactory<T>(std::move(factory)));
    }
    // Type names of every service that the next start creates, in creation order.
    static std::vector<std::string> RegisteredServiceNames();

    static Task<> InitializeAsync();
    static bool IsInitialized();
    static bool IsInitializing();
    static Event<>& InitializationFinished();
    // Calls every service's DestroyService, the latest registered first, and drops the services.
    static void Destroy();

    static TaskHandle AddPreInitializationTask(InitializationTask task);
    static void RemovePreInitializationTask(TaskHandle handle);
    static TaskHandle AddPostInitializationTask(InitializationTask task);
    static void RemovePostInitializationTask(TaskHandle handle);
    // The UI manager's step that creates and initializes the managed UIs (step 4c). Cleared by Destroy.
    static void SetManagedUiInitializer(InitializationTask initializer);

    template <class T>
    static T& GetService() {
        return Services().Get<T>();
    }
    template <class T>
    static T* TryGetService() {
        return Services().TryGet<T>();
    }
    template <class T>
    static std::vector<T*> GetAllServices() {
        return Services().GetAll<T>();
    }
    static ServiceLocator& Services();

    // `content/config/<T::kName>.json`, loaded once and kept; see Configuration.h.
    template <class T>
    static T& GetConfiguration() {
        return Configurations::Get<T>();
    }

    [[nodiscard]] static Subscription AddResetStep(ResetStep step, std::function<void()> action);
    // Stops the player, clears actors, printers and choices, resets the non-global variables (the
    // reset steps, in that order), calls every service's ResetService in registration order, then
    // awaits the given tasks in order. A failing step or service is logged and the reset goes on;
    // a failing task fails the returned task.
    static Task<> ResetStateAsync(std::vector<InitializationTask> tasks = {});

private:
    enum class Group { BuiltIn, Game };

    template <class T, class... Dependencies>
    static ServiceFactory MakeFactory() {
        static_assert(std::is_base_of_v<EngineService, T>, "an engine service derives from EngineService");
        return [](ServiceLocator& locator) -> std::unique_ptr<EngineService> {
            return std::make_unique<T>(locator.Get<Dependencies>()...);
        };
    }
    template <class T, class Factory>
    static ServiceFactory WrapFactory(Factory factory) {
        static_assert(std::is_base_of_v<EngineService, T>, "an engine service derives from EngineService");
        return [factory = std::move(factory)](ServiceLocator& locator) -> std::unique_ptr<EngineService> {
            return factory(locator);
        };
    }
    static void Register(Group group, std::type_index type, std::string typeName, ServiceFactory factory);
};

}  // namespace orvane
