/*
 * Steps the scene manager frame by frame with a manual clock and checks what each frame brings. A
 * load reports 0.9 after the first frame, then builds the scene and completes on the second, while
 * an unload completes on the first. Scenes are registered as builder functions, and small
 * components placed in them record when they woke and what they could see. Event subscriptions
 * append to one list, so the order of unloading and loading can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tasks/Task.h"

namespace orvane {
namespace {

// Notes what it could see of its scene when it woke.
class Probe : public Component {
public:
    bool sawCamera = false;
    bool awake = false;

protected:
    // The Bootstrap builder creates the camera after the object that holds this component, so
    // sawCamera is true only if waking waits until the builder has finished.
    void Awake() override {
        awake = true;
        sawCamera = World::Require().Find("Camera") != nullptr;
    }
};

// Leaves its scene for the start-up scene from its own flow, as the story-graph player does.
class Leaver : public Component {
public:
    // Points at a flag owned by the test, since this component is destroyed before the result is
    // checked. It must be set before the first frame runs Start.
    bool* resumed = nullptr;

protected:
    void Start() override { Leave().Forget(); }

private:
    Task<> Leave() {
        // Waiting with the destroy token ties the flow to this component. The load destroys the
        // component's own scene, so the flow ends at this await instead of running on in a dead
        // object.
        co_await gameObject().GetWorld().Scenes().LoadSceneAsync("Bootstrap").Wait(DestroyToken());
        *resumed = true;  // never: this component is gone by then
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects created inside a builder belong to the scene being built.
        scenes.RegisterScene("Bootstrap", [this](Scene&) {
            ++bootstrapBuilds;
            GameObject& boot = GameObject::Create("Boot");
            boot.AddComponent<Probe>();
            // Accumulates over every build, so one early wake or activation in any of them leaves
            // the flag set.
            wokeDuringBuild = wokeDuringBuild || boot.GetComponent<Probe>()->awake || boot.ActiveInHierarchy();
            GameObject::Create("Camera");
        });
        scenes.RegisterScene("Chapter", [](Scene&) { GameObject::Create("Stage"); });
        scenes.RegisterScene("Minigame", [](Scene&) { GameObject::Create("Board"); });
        loadedSubscription = scenes.SceneLoaded().Subscribe([this](Scene& s, LoadMode) { events.push_back("loaded " + s.Name()); });
        unloadedSubscription = scenes.SceneUnloaded().Subscribe([this](Scene& s) { events.push_back("unloaded " + s.Name()); });
    }

    // Two frames are what a load takes. A failed ASSERT returns only from this helper, and the
    // calling test carries on.
    void Load(const std::string& name, LoadMode mode = LoadMode::Single) {
        auto operation = scenes.LoadSceneAsync(name, mode);
        loop.Advance(2);
        ASSERT_TRUE(operation.IsDone());
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (Scene* scene : scenes.LoadedScenes()) names.push_back(scene->Name());
        return names;
    }

    GameObject& MakePersistent() {
        GameObject& club = world.CreateObject("Club");
        club.AddComponent<Probe>();
        DontDestroyOnLoad(club);
        return club;
    }

    // Declaration order matters: the loop needs the clock, the world needs the loop, and scenes
    // refers into the world. Members are destroyed in reverse, so the subscriptions, whose
    // handlers write to events, go first.
    ManualClock clock;
    FrameLoop loop{clock};
    World world{loop};
    SceneManager& scenes = world.Scenes();
    int bootstrapBuilds = 0;
    bool wokeDuringBuild = false;
    std::vector<std::string> events;
    Subscription loadedSubscription;
    Subscription unloadedSubscription;
};

TEST_F(SceneManagerTest, ALoadReportsProgressAndCompletesOnALaterFrameWithTheSceneActive) {
    auto operation = scenes.LoadSceneAsync("Bootstrap");
    bool awaited = false;
    // The operation and the flag are parameters rather than captures because the lambda object
    // dies at the end of this statement, while the coroutine lives on. Parameters are kept in the
    // coroutine's own frame.
    auto waiter = [](SceneOperation op, bool& done) -> Task<> {
        co_await op;
        done = true;
    }(operation, awaited);
    EXPECT_EQ(operation.Progress(), 0.0f);
    EXPECT_FALSE(operation.IsDone());
    EXPECT_FALSE(scenes.IsLoaded("Bootstrap"));

    loop.Advance();
    EXPECT_FLOAT_EQ(operation.Progress(), 0.9f);
    EXPECT_FALSE(operation.IsDone());
    // At 0.9 the builder has not run yet; building belongs to the completing frame.
    EXPECT_EQ(bootstrapBuilds, 0);

    loop.Advance();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Progress(), 1.0f);
    EXPECT_TRUE(awaited);
    EXPECT_TRUE(scenes.IsLoaded("Bootstrap"));
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Bootstrap");
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded ", "loaded Bootstrap"}));  // the empty first scene went

    // Objects of the scene wake once the whole scene is there.
    EXPECT_FALSE(wokeDuringBuild);
    Probe* probe = world.FindObjectOfType<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawCamera);
    EXPECT_EQ(probe->gameObject().GetScene(), &scenes.GetActiveScene());
}

struct ModeCase {
    const char* name;
    LoadMode mode;
    bool stageSurvives;
    const char* activeScene;
    std::vector<std::string> loaded;
};

// Combines the fixture's world with one ModeCase per run.
class SceneLoadModeTest : public SceneManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SceneLoadModeTest, PersistentObjectsSurviveAndTheModeDecidesTheRest) {
    const ModeCase& c = GetParam();
    Load("Chapter");
    // A Ref can still be asked whether its object lives after the object is destroyed, which a raw
    // pointer cannot answer.
    Ref<GameObject> stage(world.Find("Stage"));
    Ref<GameObject> club(MakePersistent());
    ASSERT_TRUE(stage.IsAlive());

    Load("Minigame", c.mode);
    EXPECT_EQ(stage.IsAlive(), c.stageSurvives);
    ASSERT_TRUE(club.IsAlive());
    EXPECT_EQ(club->GetScene(), &scenes.PersistentScene());
    EXPECT_TRUE(club->GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_NE(world.Find("Board"), nullptr);
    // An additive load leaves Chapter active, whereas a single load makes the new scene active.
    // The persistent scene does not appear among the loaded names in either mode.
    EXPECT_EQ(scenes.GetActiveScene().Name(), c.activeScene);
    EXPECT_EQ(LoadedNames(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneLoadModeTest,
                         ::testing::Values(ModeCase{"Single", LoadMode::Single, false, "Minigame", {"Minigame"}},
                                           ModeCase{"Additive", LoadMode::Additive, true, "Chapter", {"Chapter", "Minigame"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, EnteringTheStartUpSceneAgainBuildsItAnew) {
    Load("Bootstrap");
    Ref<Probe> first(world.FindObjectOfType<Probe>());
    Ref<GameObject> club(MakePersistent());
    Load("Chapter");
    EXPECT_FALSE(first.IsAlive());

    bool resumed = false;
    // The component is added to an object that is already live, and the pointer is set before the
    // loop next advances and calls Start.
    world.Find("Stage")->AddComponent<Leaver>().resumed = &resumed;
    // Drops the events of the earlier loads, so only the change made by Leaver is compared.
    events.clear();
    loop.Advance(3);  // start, then the two frames of the load

    // One build came from the first Load and one from Leaver, so returning to the scene runs its
    // builder again.
    EXPECT_EQ(bootstrapBuilds, 2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(world.Find("Stage"), nullptr);
    Probe* second = world.Find("Boot")->GetComponent<Probe>();
    EXPECT_TRUE(second->awake);
    EXPECT_TRUE(second->sawCamera);
    // IsFreed is asked in addition to IsAlive: by now the first probe is not merely dead but
    // released.
    EXPECT_TRUE(first.IsFreed());
    EXPECT_TRUE(club.IsAlive());
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Bootstrap"});
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Chapter", "loaded Bootstrap"}));
}

TEST_F(SceneManagerTest, UnloadingRemovesTheScenesObjectsAndHandsOnTheActiveScene) {
    Load("Chapter");
    Load("Minigame", LoadMode::Additive);
    // Minigame is made active first, so unloading it forces the manager to choose another active
    // scene.
    ASSERT_TRUE(scenes.SetActiveScene(*scenes.GetSceneByName("Minigame")));
    Ref<GameObject> board(world.Find("Board"));
    events.clear();

    auto operation = scenes.UnloadSceneAsync("Minigame");
    EXPECT_EQ(operation.Progress(), 0.0f);
    // The request alone destroys nothing; the object lives until the next frame.
    EXPECT_TRUE(board.IsAlive());
    loop.Advance();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Progress(), 1.0f);
    EXPECT_FALSE(board.IsAlive());
    EXPECT_FALSE(scenes.IsLoaded("Minigame"));
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Chapter");
    EXPECT_EQ(events, std::vector<std::string>{"unloaded Minigame"});
    // The persistent scene holds surviving objects but can never become the active one.
    EXPECT_FALSE(scenes.SetActiveScene(scenes.PersistentScene()));
}

TEST_F(SceneManagerTest, RefusedOperationsFailWithALoggedError) {
    ScopedLogCapture capture;
    Load("Chapter");
    struct Case {
        const char* name;
        SceneOperation operation;
        const char* error;
    };
    // Throws after creating an object, so the build fails halfway through.
    scenes.RegisterScene("Broken", [](Scene&) {
        GameObject::Create("Half");
        throw std::runtime_error("no stage");
    });
    // All the requests are made before the loop advances. Chapter is still the only loaded scene
    // when its unload is asked for, because Broken is requested after it.
    std::vector<Case> cases;
    cases.push_back({"unregistered", scenes.LoadSceneAsync("Nowhere"), "Scene 'Nowhere' cannot be loaded: it is not registered."});
    cases.push_back({"not loaded", scenes.UnloadSceneAsync("Minigame"), "Scene 'Minigame' cannot be unloaded: it is not loaded."});
    cases.push_back(
        {"only scene", scenes.UnloadSceneAsync("Chapter"), "Scene 'Chapter' cannot be unloaded: it is the only loaded scene."});
    cases.push_back({"failing builder", scenes.LoadSceneAsync("Broken", LoadMode::Additive), "Scene 'Broken' failed to build: no stage"});
    loop.Advance(2);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.operation.IsDone());
        EXPECT_TRUE(capture->Contains(LogLevel::Error, c.error));
        // A refused operation still counts as done, so the failure shows only in the faulted task
        // and the log.
        auto task = c.operation.AsTask();
        EXPECT_TRUE(task.IsFaulted());
    }
    // None of the failures may disturb the scene that was already there.
    EXPECT_TRUE(scenes.IsLoaded("Chapter"));
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Chapter");
}

TEST_F(SceneManagerTest, OnlyRootObjectsCanPersist) {
    ScopedLogCapture capture;
    Load("Chapter");
    GameObject& child = world.CreateObject("Child", world.Find("Stage"));
    // The call warns and changes nothing, so the child later goes down with its parent's scene.
    DontDestroyOnLoad(child);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "DontDestroyOnLoad applies to root objects only; 'Child' has a parent."));
    Ref<GameObject> ref(child);
    Load("Minigame");
    EXPECT_FALSE(ref.IsAlive());
}

}  // namespace
}  // namespace orvane
