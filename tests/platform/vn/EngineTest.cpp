/*
 * Drives the engine through start, destroy, second start and reset, using three small services
 * that write each lifecycle call into a shared trace. The tests compare that trace with an exact
 * sequence, so both the order and the absence of calls are checked, while failures are looked for
 * in captured log lines. Registration has to come before InitializeAsync, and the fixture's Run
 * then advances frames until the returned task is done. The last part loads configurations from
 * the fixture content and checks the defaults used when a file is missing or invalid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/IStatefulService.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "EngineTestFixture.h"

namespace orvane::enginetest {

using Trace = std::vector<std::string>;

// Second and Third implement this and First does not, so a lookup by interface has two matches and
// one service to pass over.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greeting() const = 0;
};

// The stateful service of the three. Its initialization spans a frame, so a start that did not
// wait for it would put "init Second" before "init First done".
class First : public EngineService, public IStatefulService {
public:
    explicit First(Trace& trace) : trace_(trace) { trace_.push_back("create First"); }
    Task<> InitializeAsync() override {
        trace_.push_back("init First");
        co_await NextFrame();  // the next service waits for this one
        trace_.push_back("init First done");
    }
    void ResetService() override { trace_.push_back("reset First"); }
    void DestroyService() override { trace_.push_back("destroy First"); }

    // Accepts the global and settings stores but not the game store, which is why a start leaves
    // "load settings" and "load global" in the trace.
    bool IsBoundTo(StoreKind kind) const override { return kind != StoreKind::Game; }
    void SaveServiceState(StateStore&) override {}
    void LoadServiceState(const StateStore& store) override {
        trace_.push_back("load " + std::string(ToString(store.Kind())));
    }

private:
    Trace& trace_;
};

// Needs First in its constructor, so First has to be created earlier, and it registers a
// post-initialization task while it is being initialized itself.
class Second : public EngineService, public IGreeter {
public:
    Second(First& first, Trace& trace) : first_(first), trace_(trace) { trace_.push_back("create Second"); }
    Task<> InitializeAsync() override {
        trace_.push_back("init Second");
        // Registered during service initialization, so it queues behind the tasks a test added
        // before the start, but still early enough to run in the same start.
        task_ = Engine::AddPostInitializationTask([this]() -> Task<> {
            trace_.push_back("task added by Second");
            co_return;
        });
        co_return;
    }
    void ResetService() override { trace_.push_back("reset Second"); }
    // Registered tasks outlive Destroy, as the second start below shows with "post A". Left in
    // place, this one would run with a dangling this.
    void DestroyService() override {
        Engine::RemovePostInitializationTask(task_);  // it refers to this service
        trace_.push_back("destroy Second");
    }
    std::string Greeting() const override { return "second"; }
    // Public so that a test can compare its address with the instance the engine hands out.
    First& first_;

private:
    Trace& trace_;
    Engine::TaskHandle task_;
};

// Fails its initialization on purpose. It is still expected to be destroyed with the others, and
// the start must go on without its success.
class Third : public EngineService, public IGreeter {
public:
    explicit Third(Trace& trace) : trace_(trace) { trace_.push_back("create Third"); }
    Task<> InitializeAsync() override {
        trace_.push_back("init Third");
        throw std::runtime_error("no sound device");
        // Never reached, but it makes the body a coroutine, so the exception is caught into the
        // task instead of escaping from the call itself.
        co_return;
    }
    void DestroyService() override { trace_.push_back("destroy Third"); }
    std::string Greeting() const override { return "third"; }

private:
    Trace& trace_;
};

// Never registered, so looking it up exercises the failure paths.
class Missing : public EngineService {};

class EngineTest : public testing::EngineFixture {
protected:
    // The factories capture this and hand the services a reference to trace, so the fixture must
    // outlive the services. First is registered before Second because Second's factory asks the
    // locator for it.
    void RegisterThree() {
        Engine::AddService<First>([this](ServiceLocator&) { return std::make_unique<First>(trace); });
        Engine::AddService<Second>(
            [this](ServiceLocator& services) { return std::make_unique<Second>(services.Get<First>(), trace); });
        Engine::AddService<Third>([this](ServiceLocator&) { return std::make_unique<Third>(trace); });
    }
    // The name is captured by value because the returned function runs long after Step has
    // returned.
    Engine::InitializationTask Step(std::string name) {
        return [this, name]() -> Task<> {
            trace.push_back(name);
            co_return;
        };
    }

    Trace trace;
};

TEST_F(EngineTest, StartsInTheDocumentedOrder) {
    ScopedLogCapture capture;
    RegisterThree();
    Engine::AddPreInitializationTask(Step("pre 1"));
    Engine::AddPreInitializationTask([this]() -> Task<> {
        co_await NextFrame();
        trace.push_back("pre 2");
    });
    Engine::SetManagedUiInitializer(Step("managed UIs"));  // cleared by Destroy; the UI manager sets it again
    Engine::AddPostInitializationTask([this]() -> Task<> {
        trace.push_back("post A");
        // Added while the post tasks are already running, so it must be missing from this run's
        // trace and appear in the second start.
        Engine::AddPostInitializationTask(Step("added during the run"));
        co_return;
    });
    // The task needs its own handle, which exists only once registration has returned. The shared
    // object is captured first and filled right after, before any task runs.
    auto once = std::make_shared<Engine::TaskHandle>();
    *once = Engine::AddPostInitializationTask([this, once]() -> Task<> {
        Engine::RemovePostInitializationTask(*once);
        co_await NextFrame();  // still finishes this run after removing itself
        trace.push_back("post once");
    });
    // Its failure must be logged only; "post B", registered after it, still has to run.
    Engine::AddPostInitializationTask([]() -> Task<> {
        throw std::runtime_error("bad patch");
        co_return;
    });
    Engine::AddPostInitializationTask(Step("post B"));
    // The subscription lives until the end of the test, so the second start reports its finish
    // too. The engine must already count as initialized when the event fires.
    auto finished = Engine::InitializationFinished().Subscribe([this] {
        trace.push_back(Engine::IsInitialized() ? "finished, initialized" : "finished, not initialized");
    });

    Run(Engine::InitializeAsync());

    EXPECT_EQ(trace, (Trace{"create First", "create Second", "create Third", "pre 1", "pre 2", "init First",
                            "init First done", "init Second", "init Third", "load settings", "load global",
                            "managed UIs", "post A", "post once", "post B", "task added by Second",
                            "finished, initialized"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to initialize service orvane::enginetest::Third: no sound device"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Post-initialization task failed: bad patch"));
    EXPECT_TRUE(Engine::IsInitialized());

    trace.clear();
    Engine::Destroy();
    // Reverse order of creation: Second goes before the First it refers to, and Third is included
    // although its initialization failed.
    EXPECT_EQ(trace, (Trace{"destroy Third", "destroy Second", "destroy First"}));
    EXPECT_FALSE(Engine::IsInitialized());
    EXPECT_EQ(Engine::TryGetService<First>(), nullptr);

    // A second start: the removed task is gone, the one added during the first run now runs.
    trace.clear();
    Run(Engine::InitializeAsync());
    // Keeps only the part from "post A" on. If that entry were missing, posts would be empty and
    // the comparison would fail.
    const Trace posts(std::find(trace.begin(), trace.end(), "post A"), trace.end());
    // Second's task was removed by Destroy and registered anew during this start, so it now comes
    // after the one added during the first run.
    EXPECT_EQ(posts, (Trace{"post A", "post B", "added during the run", "task added by Second", "finished, initialized"}));
}

TEST_F(EngineTest, ARemovedTaskThatHasNotRunYetIsSkipped) {
    Engine::TaskHandle later;
    // Capturing later by reference works because it is assigned before the start and the run ends
    // within this scope.
    Engine::AddPostInitializationTask([&]() -> Task<> {
        trace.push_back("remover");
        Engine::RemovePostInitializationTask(later);
        co_return;
    });
    later = Engine::AddPostInitializationTask(Step("later"));
    Run(Engine::InitializeAsync());
    EXPECT_EQ(trace, (Trace{"remover"}));
}

TEST_F(EngineTest, CoreServicesComeFirstAndFactoriesSeeOnlyEarlierServices) {
    ScopedLogCapture capture;
    // Registered ahead of First on purpose: its factory finds no First yet and fails, which must
    // cost only this service and not the start.
    Engine::AddService<Second>(
        [this](ServiceLocator& services) { return std::make_unique<Second>(services.Get<First>(), trace); });
    Engine::AddService<First>([this](ServiceLocator&) { return std::make_unique<First>(trace); });
    // The duplicate is refused with an error, and the name list below shows First once.
    Engine::AddService<First>([this](ServiceLocator&) { return std::make_unique<First>(trace); });
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Service orvane::enginetest::First is already registered"));
    EXPECT_EQ(Engine::RegisteredServiceNames(),
              (std::vector<std::string>{"orvane::StateManager", "orvane::ScriptVariables", "orvane::TextManager",
                                        "orvane::LocalizationManager", "orvane::enginetest::Second",
                                        "orvane::enginetest::First"}));

    Run(Engine::InitializeAsync());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to create service orvane::enginetest::Second: Failed to get "
                                                   "service orvane::enginetest::First"));
    EXPECT_EQ(Engine::TryGetService<Second>(), nullptr);
    EXPECT_NE(Engine::TryGetService<First>(), nullptr);
    EXPECT_TRUE(Engine::IsInitialized());
}

TEST_F(EngineTest, LocatorFindsByConcreteTypeAndByInterface) {
    RegisterThree();
    Run(Engine::InitializeAsync());

    // Equal addresses show that the factory received the very instance the engine returns later.
    EXPECT_EQ(&Engine::GetService<Second>().first_, &Engine::GetService<First>());
    EXPECT_EQ(Engine::GetService<IGreeter>().Greeting(), "second");  // the first registered that is one
    std::vector<std::string> greetings;
    for (auto* greeter : Engine::GetAllServices<IGreeter>()) greetings.push_back(greeter->Greeting());
    EXPECT_EQ(greetings, (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(Engine::GetAllServices<IStatefulService>().size(), 2u);  // First and the locale service
    EXPECT_NE(Engine::TryGetService<StateManager>(), nullptr);
    EXPECT_EQ(Engine::TryGetService<Missing>(), nullptr);
    try {
        Engine::GetService<Missing>();
        // Reached only if the lookup did not throw.
        ADD_FAILURE() << "a missing service must throw";
    } catch (const MissingServiceError& error) {
        EXPECT_STREQ(error.what(), "Failed to get service orvane::enginetest::Missing");
    }
}

TEST_F(EngineTest, TypeNamesArePrintableAndQualified) {
    EXPECT_EQ(TypeName<StateManager>(), "orvane::StateManager");
    EXPECT_EQ(TypeName<LocalizationManager::Settings>(), "orvane::LocalizationManager::Settings");
    EXPECT_EQ(TypeName<IGreeter>(), "orvane::enginetest::IGreeter");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST_F(EngineTest, ASecondStartWhileStartingWaitsForTheFirst) {
    // The wait keeps the first start unfinished while the second call is made.
    Engine::AddPreInitializationTask([]() -> Task<> { co_await NextFrame(); });
    auto first = Engine::InitializeAsync();
    auto second = Engine::InitializeAsync();
    EXPECT_TRUE(Engine::IsInitializing());
    EXPECT_FALSE(second.IsCompleted());
    // Only the first task is driven, yet the second must be complete afterwards.
    Run(std::move(first));
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(Engine::Services().Count(), 4u);  // the core services, created once
}

TEST_F(EngineTest, ResetRunsTheStepsThenTheServicesThenTheTasks) {
    ScopedLogCapture capture;
    RegisterThree();
    Run(Engine::InitializeAsync());
    auto& variables = Engine::GetService<ScriptVariables>();
    // The two names differ in the g_ prefix: g_Kept must keep its 3 through the reset, while Local
    // must be gone.
    variables.Set("g_Kept", ScriptValue(3));
    variables.Set("Local", ScriptValue(4));

    // Registered out of order on purpose: the steps run in their fixed order.
    SubscriptionBag steps;
    steps += Engine::AddResetStep(Engine::ResetStep::ClearChoices, [this] { trace.push_back("clear choices"); });
    steps += Engine::AddResetStep(Engine::ResetStep::ResetLocalVariables, [this] { trace.push_back("reset variables"); });
    steps += Engine::AddResetStep(Engine::ResetStep::StopPlayer, [this] { trace.push_back("stop player"); });
    steps += Engine::AddResetStep(Engine::ResetStep::ClearPrinters, [this] { trace.push_back("clear printers"); });
    // A throwing step is logged and skipped; the remaining steps, the services and the tasks must
    // still run.
    steps += Engine::AddResetStep(Engine::ResetStep::ClearActors, [] { throw std::runtime_error("actor stuck"); });
    trace.clear();

    Run(Engine::ResetStateAsync({Step("task 1"), [this]() -> Task<> {
                                     co_await NextFrame();
                                     trace.push_back("task 2");
                                 }}));

    // Third does not override ResetService, so it leaves no entry. The tasks passed in come last,
    // one after the other, even when one waits a frame.
    EXPECT_EQ(trace, (Trace{"stop player", "clear printers", "clear choices", "reset variables", "reset First",
                            "reset Second", "task 1", "task 2"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to reset the game state: actor stuck"));
    EXPECT_EQ(variables.GetInt("g_Kept"), 3);
    EXPECT_FALSE(variables.Exists("Local"));

    // Dropping the subscriptions unregisters the steps, so the next reset reaches only the
    // services.
    steps.Clear();
    trace.clear();
    Run(Engine::ResetStateAsync());
    EXPECT_EQ(trace, (Trace{"reset First", "reset Second"}));
}

TEST_F(EngineTest, AFailingResetTaskFailsTheReset) {
    Run(Engine::InitializeAsync());
    // Unlike a failing step, a failing task must fault the whole reset. The task is kept rather
    // than given to Run so that its fault can be inspected.
    auto reset = Engine::ResetStateAsync({[]() -> Task<> {
        throw std::runtime_error("no script");
        co_return;
    }});
    ASSERT_TRUE(reset.IsCompleted());
    EXPECT_TRUE(reset.IsFaulted());
}

// ---- Configurations ----

struct SpeedConfiguration : Configuration {
    // Selects the file: "Speed" is read from config/Speed.json. The derived types below hide this
    // name and inherit the fields with their defaults.
    static constexpr const char* kName = "Speed";
    int Frames = 1;
    std::string Label = "default";
};
struct MissingConfiguration : SpeedConfiguration {
    static constexpr const char* kName = "Missing";
};
struct BrokenConfiguration : SpeedConfiguration {
    static constexpr const char* kName = "Broken";
};
struct WrongShapeConfiguration : SpeedConfiguration {
    static constexpr const char* kName = "WrongShape";
};

// A key that is absent keeps the value already there, while one of the wrong type throws. Taking
// the base by reference lets the derived configurations be read through it as well.
void from_json(const nlohmann::json& json, SpeedConfiguration& configuration) {
    configuration.Frames = json.value("Frames", configuration.Frames);
    configuration.Label = json.value("Label", configuration.Label);
}

// Returns the base type so that lookups of different configurations share one function pointer
// type and fit in one table.
template <class T>
SpeedConfiguration& Lookup() {
    return Engine::GetConfiguration<T>();
}

TEST_F(EngineTest, ConfigurationsLoadFromContentOrFallBackToDefaults) {
    struct Case {
        const char* name;
        SpeedConfiguration& (*lookup)();
        int frames;
        std::string label;
        // Read only when a line is expected, so its value in the "file" case has no effect.
        LogLevel level;
        std::string line;  // empty: no line expected
    };
    const std::vector<Case> cases = {
        {"file", &Lookup<SpeedConfiguration>, 12, "fixture", LogLevel::Warning, ""},
        {"missing", &Lookup<MissingConfiguration>, 1, "default", LogLevel::Warning,
         "Configuration file config/Missing.json not found; using defaults"},
        {"broken", &Lookup<BrokenConfiguration>, 1, "default", LogLevel::Error,
         "Configuration file config/Broken.json is invalid; using defaults: "},
        {"wrong shape", &Lookup<WrongShapeConfiguration>, 1, "default", LogLevel::Error,
         "Configuration file config/WrongShape.json is invalid; using defaults: "},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new capture for each case, so the line count at the end covers this case alone.
        ScopedLogCapture capture;
        auto& configuration = test.lookup();
        EXPECT_EQ(configuration.Frames, test.frames);
        EXPECT_EQ(configuration.Label, test.label);
        if (test.line.empty()) {
            EXPECT_TRUE(capture->Lines().empty());
        } else {
            // Matched as a part of the line, since the invalid cases end in a colon with the
            // error's own text after it.
            EXPECT_TRUE(capture->ContainsSubstring(test.level, test.line));
        }
        // Kept: the same object comes back, with what code changed in it, and the file is not read again.
        configuration.Frames = 99;
        EXPECT_EQ(&test.lookup(), &configuration);
        EXPECT_EQ(test.lookup().Frames, 99);
        // Three lookups have happened by now, so a single line shows that a fallback to defaults
        // is reported once and then kept.
        EXPECT_EQ(capture->Lines().size(), test.line.empty() ? 0u : 1u);
    }
}

}  // namespace orvane::enginetest
