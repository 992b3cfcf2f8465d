/*
 * Checks when component hooks run and when destroyed objects are really freed. Recorder components
 * write their hooks into a shared trace, and each test compares that trace with the exact expected
 * order after an action or a frame. Destruction has two stages: Destroy runs the final hooks and
 * makes the object unreachable at once, while the memory goes at the end of the frame, so code
 * still on the stack can finish. Other tests cover tasks bound to a component's lifetime, failing
 * hooks and the teardown of the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"

namespace orvane {
namespace {

using Lines = std::vector<std::string>;

// Take empties the trace as it returns it, so each comparison sees only what was written since the
// previous one. Tests also call it just to discard setup lines.
struct Trace {
    Lines lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    Lines Take() { return std::exchange(lines, {}); }
};

// Writes every hook it receives into a trace, as "label.Hook" (or "Hook" without a label).
class Recorder : public Component {
public:
    // The enabled flag is set during construction, before the object can wake the component, so a
    // component built disabled gets Awake but no OnEnable.
    Recorder(Trace& trace, std::string label = "", bool enabled = true) : trace_(trace), label_(std::move(label)) {
        SetEnabled(enabled);
    }
    // Counts the actual end of the object, not the call to Destroy; tests use the difference to
    // see when memory is released.
    ~Recorder() override {
        if (freed) ++*freed;
    }

    // Own ties the subscription to this component, so destroying the component also unsubscribes
    // it. The handler captures this and depends on that.
    void Listen(Event<>& event) {
        Own(event.Subscribe([this] {
            Write("ping");
            if (onPing) onPing(*this);
        }));
    }
    void Write(const std::string& what) { trace_.Add(label_.empty() ? what : label_ + "." + what); }

    // These callbacks let a test act from inside a running hook. They run after the hook's own
    // line is written, so anything they cause appears after it in the trace.
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onPing;
    // Points at a counter that has to outlive the component, because the destructor writes to it.
    int* freed = nullptr;

protected:
    void Awake() override {
        Write("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    Trace& trace_;
    std::string label_;
};

class ObjectLifecycleTest : public ::testing::Test {
protected:
    // Scaled time stands still, so no fixed steps appear unless a test asks for them.
    ObjectLifecycleTest() { loop.SetTimeScale(0); }
    void Frame() { loop.Advance(); }

    // Declared before the world: its teardown still writes to them.
    Trace trace;
    // Shared by all recorders of a test that are given its address.
    int freed = 0;
    ManualClock clock;
    FrameLoop loop{clock};
    World world{loop};
};

// One scenario: the state before the component is added, the hooks expected from adding it, then
// one action and the hooks expected from that.
struct HookCase {
    const char* name;
    bool parentActive;
    bool objectActive;
    bool componentEnabled;
    Lines onAdd;
    std::function<void(GameObject& parent, GameObject& object, Recorder& component)> then;
    Lines afterThen;
};

// Awake waits until the object is active in the hierarchy and runs once, even for a disabled
// component. OnEnable needs the component to be enabled as well. Teardown mirrors this: OnDisable
// is sent only if the component was enabled and active, and OnDestroy only if it ever woke.
// Destroying something again adds no hooks.
TEST_F(ObjectLifecycleTest, HooksOnAddActivationAndDestructionFollowTheObjectsState) {
    const std::vector<HookCase> cases = {
        {"active object", true, true, true, {"Awake", "OnEnable"},
         [](GameObject&, GameObject& o, Recorder&) { o.SetActive(false); }, {"OnDisable"}},
        {"reactivated object wakes once", true, true, true, {"Awake", "OnEnable"},
         [](GameObject&, GameObject& o, Recorder&) { o.SetActive(false), o.SetActive(true); }, {"OnDisable", "OnEnable"}},
        {"disabled component", true, true, false, {"Awake"},
         [](GameObject&, GameObject&, Recorder& c) { c.SetEnabled(true); }, {"OnEnable"}},
        {"inactive object", true, false, true, {},
         [](GameObject&, GameObject& o, Recorder&) { o.SetActive(true); }, {"Awake", "OnEnable"}},
        {"inactive parent", false, true, true, {},
         [](GameObject& p, GameObject&, Recorder&) { p.SetActive(true); }, {"Awake", "OnEnable"}},
        {"inactive object, disabled component", true, false, false, {},
         [](GameObject&, GameObject& o, Recorder&) { o.SetActive(true); }, {"Awake"}},
        {"enabling on an inactive object waits", true, false, false, {},
         [](GameObject&, GameObject&, Recorder& c) { c.SetEnabled(true); }, {}},
        {"destroyed before it ever woke", true, false, true, {},
         [](GameObject&, GameObject& o, Recorder&) { Destroy(o); }, {}},
        {"active object destroyed", true, true, true, {"Awake", "OnEnable"},
         [](GameObject&, GameObject& o, Recorder&) { Destroy(o); }, {"OnDisable", "OnDestroy"}},
        {"parent destroyed", true, true, true, {"Awake", "OnEnable"},
         [](GameObject& p, GameObject&, Recorder&) { Destroy(p); }, {"OnDisable", "OnDestroy"}},
        {"disabled component destroyed", true, true, false, {"Awake"},
         [](GameObject&, GameObject&, Recorder& c) { Destroy(c); }, {"OnDestroy"}},
        {"destroyed twice", true, true, true, {"Awake", "OnEnable"},
         [](GameObject&, GameObject& o, Recorder& c) { Destroy(c), Destroy(o), Destroy(c); }, {"OnDisable", "OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.CreateObject("Parent");
        // Both activity flags are set before the component exists, so adding it is the first
        // moment at which a hook could run.
        parent.SetActive(c.parentActive);
        GameObject& object = world.CreateObject("Object", &parent);
        object.SetActive(c.objectActive);
        Recorder& component = object.AddComponent<Recorder>(trace, "", c.componentEnabled);
        EXPECT_EQ(trace.Take(), c.onAdd);
        c.then(parent, object, component);
        EXPECT_EQ(trace.Take(), c.afterThen);
        // Clears up for the next case: some cases leave the tree alive, so this may write more
        // hooks. The frame frees the objects and the last Take drops those lines.
        Destroy(parent);
        Frame();
        trace.Take();
    }
}

// A component added during an update wakes at once but joins the loop only in the next frame,
// where its Start comes before any Update.
TEST_F(ObjectLifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenForComponentsAddedMidFrame) {
    Recorder& a = world.CreateObject("A").AddComponent<Recorder>(trace, "a");
    // Created before B but disabled, so that its later place in the update order can be told apart
    // from the order of enabling.
    Recorder& late = world.CreateObject("Late").AddComponent<Recorder>(trace, "late", false);
    bool spawned = false;
    a.onUpdate = [&](Recorder&) {
        // exchange returns the old value: false the first time, so B is created once and later
        // updates return here.
        if (std::exchange(spawned, true)) return;
        world.CreateObject("B").AddComponent<Recorder>(trace, "b");
    };
    trace.Take();

    Frame();
    // B has neither Start nor Update nor LateUpdate in the frame that created it.
    EXPECT_EQ(trace.Take(), (Lines{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(trace.Take(), (Lines{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    late.SetEnabled(true);  // a component that was disabled at first starts when it is enabled
    EXPECT_EQ(trace.Take(), (Lines{"late.OnEnable"}));
    Frame();
    // Late runs between A and B, its place by creation, although it was enabled last.
    EXPECT_EQ(trace.Take(), (Lines{"late.Start", "a.Update", "late.Update", "b.Update", "a.LateUpdate", "late.LateUpdate",
                                   "b.LateUpdate"}));
    // Toggling the flag after Start has run must not bring a second Start.
    late.SetEnabled(false);
    late.SetEnabled(true);
    trace.Take();
    Frame();
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "late.Start"), 0);
}

TEST_F(ObjectLifecycleTest, FixedUpdatesComeFirstAndUpdatesFollowCreationOrderNotTheHierarchy) {
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    first.AddComponent<Recorder>(trace, "first");
    second.AddComponent<Recorder>(trace, "second");
    // Turns the hierarchy against the creation order: First is now a child of Second, yet it still
    // has to be updated first.
    first.transform().SetParent(&second.transform());
    second.transform().SetAsFirstSibling();
    trace.Take();
    // The fixture stops scaled time, and fixed steps are counted in scaled time, so it has to run
    // again here.
    loop.SetTimeScale(1);
    loop.Advance(1, FrameLoop::kFixedDeltaTime);
    // Exactly one fixed step falls in this frame. Start comes before even that step, so
    // FixedUpdate can rely on it.
    EXPECT_EQ(trace.Take(), (Lines{"first.Start", "second.Start", "first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                   "second.Update", "first.LateUpdate", "second.LateUpdate"}));
    loop.Advance(1, FrameLoop::kFixedDeltaTime / 2);  // no fixed step falls in this frame
    EXPECT_EQ(trace.Take(), (Lines{"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

// The first of three listeners destroys the second and then itself while the event is being
// raised. The second must not be called any more, the third still must be, and the first has to be
// able to finish its handler.
TEST_F(ObjectLifecycleTest, DestroyingDuringAnEventRaiseSilencesTheTargetsAndFreesThemAtTheEndOfTheFrame) {
    Event<> ping;
    Recorder& a = world.CreateObject("A").AddComponent<Recorder>(trace, "a");
    Recorder& b = world.CreateObject("B").AddComponent<Recorder>(trace, "b");
    Recorder& c = world.CreateObject("C").AddComponent<Recorder>(trace, "c");
    for (Recorder* each : {&a, &b, &c}) {
        each->Listen(ping);
        each->freed = &freed;
    }
    // Taken while the targets are alive, to follow both stages: no longer alive after Destroy,
    // freed after the frame.
    Ref<Recorder> refA(a);
    Ref<Recorder> refB(b);
    Ref<GameObject> objectB(b.gameObject());
    a.onPing = [&](Recorder& self) {
        Destroy(b.gameObject());
        Destroy(self.gameObject());  // its own handler is on the stack
        self.Write("still running");
    };
    trace.Take();

    ping.Raise();
    // The final hooks run inside Destroy itself, so B's lines stand within A's handler. No
    // "b.ping" follows.
    EXPECT_EQ(trace.Take(), (Lines{"a.ping", "b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy", "a.still running",
                                   "c.ping"}));
    EXPECT_FALSE(refA.IsAlive());
    EXPECT_EQ(refB.Get(), nullptr);
    EXPECT_FALSE(objectB.IsAlive());
    // Not alive but not yet freed: Get already returns null, while the memory remains until the
    // frame ends.
    EXPECT_FALSE(refB.IsFreed());
    // Only C is left, because the owned subscriptions of A and B went with them.
    EXPECT_EQ(ping.SubscriberCount(), 1u);
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(world.Find("B"), nullptr);

    Frame();
    EXPECT_TRUE(refA.IsFreed());
    EXPECT_TRUE(refB.IsFreed());
    EXPECT_TRUE(objectB.IsFreed());
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(ObjectLifecycleTest, DestroyingItselfInsideUpdateEndsItsFrameAndFreesItAtTheEnd) {
    Recorder& self = world.CreateObject("Self").AddComponent<Recorder>(trace, "self");
    Recorder& watcher = world.CreateObject("Watcher").AddComponent<Recorder>(trace, "watcher");
    Ref<Recorder> ref(self);
    self.onUpdate = [](Recorder& me) {
        Destroy(me.gameObject());
        me.Write("after Destroy");
        // The component already went down with its object, so this second call must add nothing to
        // the trace.
        Destroy(me);
    };
    // Starts as true so that a false result proves the task below ran and looked at the reference.
    bool freedBeforeEndOfFrame = true;
    // The values are passed as parameters because the lambda object is gone after this statement,
    // while the coroutine goes on. Both references name locals that outlive it. It resumes at the
    // end of the next frame and still finds the component unfreed, so freeing comes after tasks
    // waiting for EndOfFrame.
    auto check = [](Ref<Recorder>& r, bool& out) -> Task<> {
        co_await NextFrame();
        co_await EndOfFrame();
        out = r.IsFreed();
    }(ref, freedBeforeEndOfFrame);
    (void)watcher;
    trace.Take();

    Frame();
    // The destroyed component finishes its Update but gets no LateUpdate in the same frame.
    EXPECT_EQ(trace.Take(), (Lines{"self.Start", "watcher.Start", "self.Update", "self.OnDisable", "self.OnDestroy",
                                   "self.after Destroy", "watcher.Update", "watcher.LateUpdate"}));
    EXPECT_FALSE(freedBeforeEndOfFrame);
    EXPECT_TRUE(ref.IsFreed());
}

TEST_F(ObjectLifecycleTest, AnObjectDestroyedEarlierInTheFrameGetsNoMoreUpdates) {
    Recorder& killer = world.CreateObject("Killer").AddComponent<Recorder>(trace, "killer");
    Recorder& victim = world.CreateObject("Victim").AddComponent<Recorder>(trace, "victim");
    // Gets both Start calls out of the way, so the next frame shows updates only.
    Frame();
    killer.onUpdate = [&](Recorder&) { Destroy(victim.gameObject()); };
    trace.Take();
    Frame();
    // Victim was due right after Killer, but it loses both its Update and its LateUpdate.
    EXPECT_EQ(trace.Take(), (Lines{"killer.Update", "victim.OnDisable", "victim.OnDestroy", "killer.LateUpdate"}));
}

// Starts an endless detached task whose lifetime is bound to the component. Without the token, the
// task could resume and touch ticks after the component is freed.
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Start() override { Run().Forget(); }

private:
    Task<> Run() {
        // The loop has no exit of its own; cancelling the token ends it through the await.
        while (true) {
            co_await NextFrame(DestroyToken());
            ++ticks;
        }
    }
};

// Destroying a component cancels its token at once, which must end a frame loop, a timed delay and
// an open wait alike, without another frame.
TEST_F(ObjectLifecycleTest, TheDestroyTokenEndsTheComponentsTasks) {
    GameObject& object = world.CreateObject("Object");
    Ticker& ticker = object.AddComponent<Ticker>();
    auto delay = [](CancellationToken token) -> Task<> { co_await Delay(10, TimeKind::Unscaled, token); }(ticker.DestroyToken());
    // Nothing completes this source, so cancellation is the one way for the wait to end.
    CompletionSource<> never;
    auto wait = [](CompletionSource<>& source, CancellationToken token) -> Task<> { co_await source.Wait(token); }(
        never, ticker.DestroyToken());
    GameObject& sleeping = world.CreateObject("Sleeping");
    sleeping.SetActive(false);
    // This component never wakes, as its object is inactive, but its token must be cancelled on
    // destruction all the same.
    CancellationToken sleepingToken = sleeping.AddComponent<Ticker>().DestroyToken();

    loop.Advance(3);
    int ticks = ticker.ticks;
    // Start runs in the first of the three frames and the task resumes in the following ones,
    // which gives at least two ticks.
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(delay.IsCompleted());

    Destroy(object);
    // Cancelling must not let the task go round once more.
    EXPECT_EQ(ticker.ticks, ticks);
    Destroy(sleeping);
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_TRUE(sleepingToken.IsCancellationRequested());
    loop.Advance(3);  // the ticker's flow ended with its token; nothing touches the freed component
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The forgotten task has to be gone too, not just silent.
    EXPECT_EQ(detail::DetachedTasks::Count(), 0u);
}

// An exception from one hook is logged and stays with that call: the other component is still
// updated, and the failing one even gets its LateUpdate.
TEST_F(ObjectLifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture capture;
    Recorder& failing = world.CreateObject("Failing").AddComponent<Recorder>(trace, "failing");
    world.CreateObject("Next").AddComponent<Recorder>(trace, "next");
    failing.onUpdate = [](Recorder&) { throw std::runtime_error("update failed"); };
    trace.Take();
    Frame();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "update failed"));
    EXPECT_EQ(trace.Take(), (Lines{"failing.Start", "next.Start", "failing.Update", "next.Update", "failing.LateUpdate",
                                   "next.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, RemovedComponentsLeaveAtOnceAndAreFreedAtTheEndOfTheFrame) {
    GameObject& object = world.CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(trace, "r");
    recorder.freed = &freed;
    Ticker& ticker = object.AddComponent<Ticker>();
    trace.Take();

    // Removal acts like Destroy for one component: final hooks now, lookups empty now, memory at
    // the end of the frame. The object and its Ticker carry on.
    EXPECT_TRUE(object.RemoveComponent<Recorder>());
    EXPECT_EQ(trace.Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(object.RemoveComponent<Recorder>());
    EXPECT_EQ(object.GetComponents<Component>(), (std::vector<Component*>{&ticker}));
    EXPECT_EQ(freed, 0);
    Frame();
    EXPECT_EQ(freed, 1);
    EXPECT_TRUE(object.ActiveInHierarchy());
    // The removed recorder got no update in the frame, and Ticker does not write to the trace.
    EXPECT_EQ(trace.Take(), Lines{});
}

TEST_F(ObjectLifecycleTest, DestroyImmediateFreesAtOnceOutsideHooksAndWaitsInsideThem) {
    Recorder& outside = world.CreateObject("Outside").AddComponent<Recorder>(trace, "outside");
    outside.freed = &freed;
    // No hook is running here, so the component is freed before the call returns.
    DestroyImmediate(outside.gameObject());
    EXPECT_EQ(freed, 1);

    Recorder& inside = world.CreateObject("Inside").AddComponent<Recorder>(trace, "inside");
    inside.freed = &freed;
    inside.onUpdate = [&](Recorder& me) {
        // Here the component's own Update is on the stack, so freeing waits for the end of the
        // frame. The count stays at 1, from the first object, until then.
        DestroyImmediate(me.gameObject());
        me.Write("alive");
        EXPECT_EQ(freed, 1);
    };
    Frame();
    EXPECT_EQ(freed, 2);
}

TEST_F(ObjectLifecycleTest, AddingToADestroyedObjectIsAnError) {
    GameObject& object = world.CreateObject("Gone");
    Destroy(object);
    // The reference is still valid, since no frame has run since Destroy. Adding parts throws,
    // whereas SetActive below is accepted without bringing the object back.
    EXPECT_THROW(object.AddComponent<Ticker>(), std::logic_error);
    EXPECT_THROW(world.CreateObject("Child", &object), std::logic_error);
    object.SetActive(true);
    EXPECT_FALSE(object.ActiveInHierarchy());
}

// Uses no fixture, because the fixture's own world would already be the current one. The inner
// scope ends the world while the loop and the trace live on.
TEST(ObjectWorldTest, TheWorldTearsDownWhatIsLeftAndStopsBeingCurrent) {
    ManualClock clock;
    FrameLoop loop(clock);
    Trace trace;
    EXPECT_EQ(World::Current(), nullptr);
    {
        World world(loop);
        EXPECT_EQ(World::Current(), &world);
        GameObject& root = world.CreateObject("Root");
        root.AddComponent<Recorder>(trace, "root");
        world.CreateObject("Child", &root).AddComponent<Recorder>(trace, "child");
        trace.Take();
    }
    // Teardown makes two passes, parents before children in each: every OnDisable comes before the
    // first OnDestroy.
    EXPECT_EQ(trace.Take(), (Lines{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(World::Current(), nullptr);
    // Create puts objects into the current world, so without one it has to throw.
    EXPECT_THROW(GameObject::Create("Nowhere"), std::logic_error);
    loop.Advance();  // the world left the loop
}

}  // namespace
}  // namespace orvane
