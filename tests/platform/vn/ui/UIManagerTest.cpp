/*
 * Exercises the UI manager inside a running engine, from creating the registered UIs to tearing
 * them down. A test first registers UIs under names, because they are created when the engine
 * starts, and then calls Start(), which adds the manager, initializes the engine and hands the
 * manager back. UIs and services write to the fixture's trace while log captures collect messages,
 * and the tests compare both to prove order and failure handling. The later tests drive widgets by
 * UI name and widget path, and check the answer together with the widget's own state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/vn/Engine.h"
#include "platform/vn/IStatefulService.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/EngineTestFixture.h"
#include "TestUIs.h"

namespace orvane::uitest {

namespace {

// Notes when the engine hands it the settings and global stores.
class StoreWatcher : public EngineService, public IStatefulService {
public:
    explicit StoreWatcher(Trace& trace) : trace_(trace) {}
    // Says no to game stores, so the loads noted at engine start are "load settings" and "load
    // global".
    bool IsBoundTo(StoreKind kind) const override { return kind != StoreKind::Game; }
    void SaveServiceState(StateStore&) override {}
    void LoadServiceState(const StateStore& store) override {
        trace_.push_back("load " + std::string(ToString(store.Kind())));
    }

private:
    Trace& trace_;
};

// Takes a frame to initialize, so the next UI must wait for it.
class SlowMenu : public MenuUI {
public:
    using MenuUI::MenuUI;
    Task<> InitializeAsync() override {
        Note("init");
        // Suspends between the two notes. If the manager did not wait for this task, "init Second"
        // would land between "init First" and "init done First".
        co_await NextFrame();
        Note("init done");
    }
};

class FailingMenu : public MenuUI {
public:
    using MenuUI::MenuUI;
    Task<> InitializeAsync() override {
        throw std::runtime_error("no layout");
        // Never reached, but its presence makes the function a coroutine. The exception is then
        // delivered through the returned task to whoever awaits it, instead of leaving the call
        // itself.
        co_return;
    }
};

// Waits on a gate the test opens; it keeps what it needs in the frame, as a UI must when the
// engine can go while it waits.
class GatedMenu : public MenuUI {
public:
    GatedMenu(Trace* trace, std::string name, CompletionSource<> gate) : MenuUI(trace, std::move(name)), gate_(gate) {}
    Task<> InitializeAsync() override {
        // These locals live in the coroutine frame, so nothing after the co_await touches this,
        // which may be destroyed by then. The trace pointer stays good because the trace belongs
        // to the test and not to the engine.
        Trace* trace = trace_;
        std::string name = Name();
        // Copies of a completion source share one gate: the test opens its own copy and this one
        // is released.
        CompletionSource<> gate = gate_;
        trace->push_back("init " + name);
        co_await gate.Wait();
        trace->push_back("init done " + name);
    }

private:
    CompletionSource<> gate_;
};

// A widget that counts the UI stack's ticks.
class Ticker : public Widget {
public:
    using Widget::Widget;
    bool IsAnimating() const override { return true; }
    void Update(double) override { ++ticks; }
    int ticks = 0;
};

class UIManagerTest : public testing::EngineFixture {
protected:
    template <class T>
    void Add(const std::string& name) {
        // The factory runs later, at engine start, so it holds its own copy of name; a reference
        // would outlive the caller's string.
        UIManager::AddUI<T>(name, [this, name] { return std::make_unique<T>(&trace, name); });
    }
    // Call it after the UIs are registered, since one added later is not created until the next
    // start.
    UIManager& Start() {
        Engine::AddBuiltInService<UIManager>();
        Run(Engine::InitializeAsync());
        return Engine::GetService<UIManager>();
    }
    template <class T>
    T& Ui(const std::string& name) {
        // The name must belong to a created UI that is a T. For anything else the cast gives null,
        // and it is dereferenced unchecked.
        return *dynamic_cast<T*>(Engine::GetService<UIManager>().GetUI(name));
    }

    Trace trace;
};

TEST_F(UIManagerTest, CreatesAndInitializesTheUIsInOrderAfterTheStoresLoad) {
    ScopedLogCapture capture;
    Engine::AddService<StoreWatcher>([this](ServiceLocator&) { return std::make_unique<StoreWatcher>(trace); });
    Add<SlowMenu>("First");
    Add<FailingMenu>("Failing");
    Add<MenuUI>("Second");
    Add<MenuUI>("Second");  // the name is taken
    // The return type is spelled out because the body only throws, and without it the lambda would
    // be taken to return void.
    UIManager::AddUI<MenuUI>("Broken", []() -> std::unique_ptr<MenuUI> { throw std::runtime_error("bad art"); });
    UIManager::AddUI<MenuUI>("Empty", [] { return std::unique_ptr<MenuUI>(); });
    UIManager::AddUI<MenuUI>("Plain");  // made by the default factory
    // The duplicate is reported at registration, before the engine has started.
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "UI Second is already registered"));
    // Names keep the order of registration, with the duplicate left out. Broken and Empty are
    // still listed because their factories have not run yet.
    EXPECT_EQ(UIManager::RegisteredUINames(),
              (std::vector<std::string>{"First", "Failing", "Second", "Broken", "Empty", "Plain"}));
    Engine::AddPostInitializationTask([this]() -> Task<> {
        trace.push_back("post task");
        co_return;
    });

    UIManager& manager = Start();

    // Creation and initialization are separate passes: every UI is created and built before the
    // first one initializes, and the post tasks come last. Failing has no "init" entry because it
    // throws without a note, Broken and Empty never became UIs, and Plain was given no trace to
    // write to.
    EXPECT_EQ(trace, (Trace{"load settings", "load global", "create First", "build First", "create Failing",
                            "build Failing", "create Second", "build Second", "init First", "init done First",
                            "init Second", "post task"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to initialize UI Failing: no layout"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to create UI Broken: bad art"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to create UI Empty: the factory made nothing"));
    std::vector<std::string> names;
    for (ManagedUI* ui : manager.GetAllUIs()) {
        names.push_back(ui->Name());
        EXPECT_FALSE(ui->IsVisible()) << ui->Name();  // every UI starts hidden
        EXPECT_TRUE(manager.Stack().Contains(ui->Root())) << ui->Name();
    }
    // A UI that fails to initialize is still kept and can be found, while one whose factory threw
    // or returned null is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Failing", "Second", "Plain"}));
    // Nothing else in this test names that UI, so the name on its root comes from the
    // registration.
    EXPECT_EQ(manager.GetUI("Plain")->Root().Name(), "Plain");

    // A UI registered once the engine runs waits for the next start.
    UIManager::AddUI<MenuUI>("Late");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "UI Late was registered after the engine started; it is created at the next start"));
    EXPECT_EQ(manager.GetUI("Late"), nullptr);
}

TEST_F(UIManagerTest, FindsUIsByTypeInterfaceAndName) {
    Add<MenuUI>("Menu");
    Add<PauseUI>("Pause");
    Add<OtherPauseUI>("OtherPause");
    UIManager& manager = Start();

    EXPECT_EQ(manager.GetUI<PauseUI>(), manager.GetUI("Pause"));
    // PauseUI and OtherPauseUI are MenuUIs too, so the answer depends on Menu having been
    // registered first.
    EXPECT_EQ(manager.GetUI<MenuUI>(), manager.GetUI("Menu"));  // the first that is one
    // IPauseUI is not derived from ManagedUI, so the lookup has to test each UI's real type. Two
    // UIs implement it, and Pause wins as the earlier one.
    ASSERT_NE(manager.GetUI<IPauseUI>(), nullptr);
    EXPECT_EQ(manager.GetUI<IPauseUI>()->Kind(), "pause");
    EXPECT_EQ(manager.GetUI<OtherPauseUI>()->Kind(), "other pause");
    EXPECT_EQ(manager.GetUI("Nothing"), nullptr);
    EXPECT_EQ(manager.GetUI<UnregisteredUI>(), nullptr);

    // Started after the engine, so that messages from the start cannot upset the exact checks on
    // the lines.
    ScopedLogCapture capture;
    EXPECT_EQ(manager.GetUIOrLog<PauseUI>(), manager.GetUI("Pause"));
    EXPECT_TRUE(capture->Lines().empty());
    EXPECT_EQ(manager.GetUIOrLog<UnregisteredUI>(), nullptr);
    EXPECT_EQ(capture->Lines(), (std::vector<LogLine>{{LogLevel::Error, "Failed to get UI orvane::uitest::UnregisteredUI"}}));
}

TEST_F(UIManagerTest, TheTitleUIRole) {
    ScopedLogCapture capture;
    Add<MenuUI>("Menu");
    Add<GameMenuUI>("GameMenu");
    Add<GameMenuUI>("SecondGameMenu");
    UIManager& manager = Start();

    EXPECT_EQ(manager.GetTitleUI(), manager.GetUI("GameMenu"));  // the first that declares it
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "UI SecondGameMenu also declares the title UI; GameMenu keeps it"));

    // Menu never declared the role: setting it by hand only requires that the UI is managed.
    manager.SetTitleUI(manager.GetUI("Menu"));
    EXPECT_EQ(manager.GetTitleUI(), manager.GetUI("Menu"));

    // A complete UI, but one the manager did not create. It is refused, and the present title UI
    // stays in place.
    StandaloneMenu stranger;
    manager.SetTitleUI(&stranger);
    EXPECT_TRUE(capture->Contains(LogLevel::Error,
                                  "UI Standalone is not one of the managed UIs and cannot be the title UI"));
    EXPECT_EQ(manager.GetTitleUI(), manager.GetUI("Menu"));

    // Unlike a stranger, null is accepted, and it clears the role.
    manager.SetTitleUI(nullptr);
    EXPECT_EQ(manager.GetTitleUI(), nullptr);
}

TEST_F(UIManagerTest, NoTitleUIWhenNoneDeclaresIt) {
    Add<MenuUI>("Menu");
    EXPECT_EQ(Start().GetTitleUI(), nullptr);
}

TEST_F(UIManagerTest, HideAllHidesEveryVisibleUIThroughItsOwnHide) {
    Add<MenuUI>("Menu");
    Add<GameMenuUI>("GameMenu");
    Add<AnswerPanel>("Confirm");
    Add<AnswerPanel>("ClosedConfirm");
    UIManager& manager = Start();
    // ClosedConfirm is left hidden on purpose, to show that HideAllUIs does not call Hide on it.
    for (auto* name : {"Menu", "GameMenu", "Confirm"}) manager.GetUI(name)->Show();
    std::vector<std::string> hidden;
    SubscriptionBag subscriptions;
    for (ManagedUI* ui : manager.GetAllUIs()) {
        // The pointer is copied because ui changes with each pass of the loop, while hidden is
        // shared by all the handlers.
        subscriptions += ui->VisibilityChanged().Subscribe([&hidden, ui](bool visible) {
            if (!visible) hidden.push_back(ui->Name());
        });
    }
    trace.clear();

    manager.HideAllUIs();

    EXPECT_TRUE(manager.GetVisibleUIs().empty());
    // One event for each UI that was open, in the order they were created, and none for
    // ClosedConfirm.
    EXPECT_EQ(hidden, (std::vector<std::string>{"Menu", "GameMenu", "Confirm"}));
    EXPECT_EQ(trace, (Trace{"answer Close"}));  // the open dialog answered; the closed one was left alone
}

TEST_F(UIManagerTest, VisibleUIsAndTheDumpFollowTheSortingOrder) {
    Add<MenuUI>("Top");
    Add<MenuUI>("Bottom");
    Add<MenuUI>("Hidden");
    Add<MenuUI>("Dialog");
    UIManager& manager = Start();
    ManagedUI& top = *manager.GetUI("Top");
    ManagedUI& dialog = *manager.GetUI("Dialog");
    top.SetSortingOrder(10);
    dialog.SetSortingOrder(10);  // created after Top, so above it
    dialog.SetModal(true);
    EXPECT_EQ(dialog.Root().SortingOrder(), 10);
    EXPECT_TRUE(dialog.Root().IsModal());
    for (auto* name : {"Top", "Bottom", "Dialog"}) manager.GetUI(name)->Show();
    dialog.Root().Find<Label>("Title")->SetText("Sure?");
    // An inactive widget drops out of the dump, which is why Dialog's Play button is listed below
    // without a caption.
    dialog.Root().Find("Caption")->SetActive(false);

    std::vector<std::string> order;
    for (ManagedUI* ui : manager.GetVisibleUIs()) order.push_back(ui->Name());
    // Bottom keeps the default order, which is below 10, so it comes first although Top was
    // created earlier. Hidden was never shown and does not appear.
    EXPECT_EQ(order, (std::vector<std::string>{"Bottom", "Top", "Dialog"}));
    // Each level of nesting adds two spaces. The texts are read when the dump is made, so Dialog
    // shows "Sure?" instead of the "Menu" it was built with.
    EXPECT_EQ(manager.Dump(), (std::vector<std::string>{
                                  "ui Bottom",
                                  "  label Title: Menu",
                                  "  button Play",
                                  "    label Caption: Play",
                                  "ui Top",
                                  "  label Title: Menu",
                                  "  button Play",
                                  "    label Caption: Play",
                                  "ui Dialog (modal)",
                                  "  label Title: Sure?",
                                  "  button Play",
                              }));
}

// One tap of the headless driver, and what it answers.
struct ClickCase {
    // Also becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    std::string name;
    // Runs after Menu is shown and Dialog, still hidden, has been raised to order 5. Null when a
    // case needs nothing more.
    std::function<void(UIManager&)> arrange;
    std::string ui;
    std::string path;
    bool clicked;
    std::string reason;
    // Has a default so that only the blocker case needs to mention it.
    bool holdBlocker = false;
};

class ClickWidgetTest : public UIManagerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickWidgetTest, AnswersWhetherTheClickFired) {
    const ClickCase& c = GetParam();
    Add<MenuUI>("Menu");
    Add<MenuUI>("Dialog");
    UIManager& manager = Start();
    manager.GetUI("Menu")->Show();
    manager.GetUI("Dialog")->SetSortingOrder(5);
    // A case that passes nullptr gets an empty std::function, and calling that would throw.
    if (c.arrange) c.arrange(manager);
    // Declared outside the if so that the block is still held when the click is made. A default
    // Scope blocks nothing, as the cases that do click show.
    InteractionBlocker::Scope blocked;
    if (c.holdBlocker) blocked = manager.Blocker().Block();

    auto result = manager.ClickWidget(c.ui, c.path);

    EXPECT_EQ(result.clicked, c.clicked);
    EXPECT_EQ(result.reason, c.reason);
    // Counted by the button's own handler, so the answer is checked against what really happened.
    EXPECT_EQ(Ui<MenuUI>("Menu").clicks, c.clicked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ClickWidgetTest,
    ::testing::ValuesIn(std::vector<ClickCase>{
        {"visible_button", nullptr, "Menu", "Play", true, ""},
        {"unknown_ui", nullptr, "Settings", "Play", false, "unknown UI Settings"},
        {"unknown_widget", nullptr, "Menu", "Quit", false, "unknown widget Quit in UI Menu"},
        {"not_a_button", nullptr, "Menu", "Title", false, "Title in UI Menu is not a button"},
        {"hidden_ui", [](UIManager& m) { m.GetUI("Menu")->Hide(); }, "Menu", "Play", false,
         "Play in UI Menu refused the click: Inactive"},
        {"not_interactable", [](UIManager& m) { m.GetUI("Menu")->Root().Find<Button>("Play")->SetInteractable(false); },
         "Menu", "Play", false, "Play in UI Menu refused the click: NotInteractable"},
        {"blocker_held", nullptr, "Menu", "Play", false, "Play in UI Menu refused the click: Blocked", true},
        {"modal_ui_above",
         [](UIManager& m) {
             // Being modal matters only while the UI is shown: the hidden_modal_ui_above case sets
             // the same flag without Show, and the click goes through.
             m.GetUI("Dialog")->SetModal(true);
             m.GetUI("Dialog")->Show();
         },
         "Menu", "Play", false, "Play in UI Menu refused the click: Covered"},
        {"hidden_modal_ui_above", [](UIManager& m) { m.GetUI("Dialog")->SetModal(true); }, "Menu", "Play", true, ""},
        {"modal_ui_below",
         [](UIManager& m) {
             // Replaces the 5 set by the test body and puts Dialog under Menu, since a modal UI
             // covers only what lies below it.
             m.GetUI("Dialog")->SetSortingOrder(-5);
             m.GetUI("Dialog")->SetModal(true);
             m.GetUI("Dialog")->Show();
         },
         "Menu", "Play", true, ""},
        {"blocking_panel_above",
         [](UIManager& m) {
             // Dialog itself is not modal here. One blocking child is enough to cover the button
             // below, whereas non_blocking_ui_above shows the same UI without it and the click
             // fires.
             m.GetUI("Dialog")->Root().AddChild<Widget>("Shade").SetBlocking(true);
             m.GetUI("Dialog")->Show();
         },
         "Menu", "Play", false, "Play in UI Menu refused the click: Covered"},
        {"non_blocking_ui_above", [](UIManager& m) { m.GetUI("Dialog")->Show(); }, "Menu", "Play", true, ""},
    }),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(UIManagerTest, AButtonMayHideItsUIAndDestroyWidgetsFromItsOwnClick) {
    Add<MenuUI>("Menu");
    Add<AnswerPanel>("Confirm");
    UIManager& manager = Start();
    ManagedUI& menu = *manager.GetUI("Menu");
    ManagedUI& confirm = *manager.GetUI("Confirm");
    menu.Show();
    confirm.Show();

    // The menu's button takes its whole row with it, hides the menu, and hides everything else.
    auto& row = menu.Root().AddChild<Widget>("Row");
    auto& close = row.AddChild<Button>("Close");
    close.AddChild<Label>("Caption", "Close");
    // The handler destroys the button whose click is still being raised. Once it has run, row and
    // close refer to widgets that are gone, so the checks below look them up by name instead.
    auto first = close.OnClick().Subscribe([&] {
        menu.Hide();
        menu.Root().Find("Title")->Destroy();
        row.Destroy();
        // Menu is already hidden by now, so Confirm is the only UI left for this call to hide.
        manager.HideAllUIs();
    });
    auto second = close.OnClick().Subscribe([] {});  // still listening when the button goes
    trace.clear();

    // The path gives only "Close" although the button sits inside Row, so the search reaches
    // nested widgets.
    auto result = manager.ClickWidget("Menu", "Close");

    EXPECT_TRUE(result.clicked);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_FALSE(confirm.IsVisible());
    // This entry comes from Confirm's Hide and has nothing to do with the button's name. It
    // appears once, so the dialog was hidden a single time.
    EXPECT_EQ(trace, (Trace{"answer Close"}));
    EXPECT_EQ(menu.Root().Find("Close"), nullptr);
    EXPECT_EQ(menu.Root().Find("Title"), nullptr);
    // Only visible UIs are dumped, and both are hidden. Showing Menu again below proves that its
    // title and row are really gone.
    EXPECT_TRUE(manager.Dump().empty());
    menu.Show();
    EXPECT_EQ(manager.Dump(), (std::vector<std::string>{"ui Menu", "  button Play", "    label Caption: Play"}));
    EXPECT_EQ(manager.ClickWidget("Menu", "Close").reason, "unknown widget Close in UI Menu");
    // A few more frames, so that anything still queued for the destroyed widgets would run within
    // the test.
    loop.Advance(3);
}

TEST_F(UIManagerTest, TheStackIsTickedByTheFrameLoopUntilTheEngineGoes) {
    Add<MenuUI>("Menu");
    UIManager& manager = Start();
    ManagedUI& menu = *manager.GetUI("Menu");
    auto& ticker = menu.Root().AddChild<Ticker>("Spinner");
    menu.Show();
    loop.Advance(2);
    // One tick for each frame advanced, so the stack is not updated twice in a frame.
    EXPECT_EQ(ticker.ticks, 2);

    trace.clear();
    // The UIs go with the engine, so neither menu nor ticker may be used after this line.
    Engine::Destroy();
    EXPECT_EQ(trace, (Trace{"destroy Menu"}));
    loop.Advance(2);  // the stack went with the manager and is no longer ticked
}

TEST_F(UIManagerTest, DestroyRunsEveryUIsDestroyStepLatestFirst) {
    Add<MenuUI>("A");
    Add<MenuUI>("B");
    Add<MenuUI>("C");
    Start();
    trace.clear();
    Engine::Destroy();
    // The reverse of creation, so a UI is still there while those made after it are being
    // destroyed.
    EXPECT_EQ(trace, (Trace{"destroy C", "destroy B", "destroy A"}));
}

TEST_F(UIManagerTest, AnEngineDestroyedWhileAUIInitializesStopsTheRest) {
    CompletionSource<> gate;
    // Registered directly because GatedMenu needs the gate as a third argument, which the Add
    // helper does not pass.
    UIManager::AddUI<GatedMenu>("Gated", [&] { return std::make_unique<GatedMenu>(&trace, "Gated", gate); });
    Add<MenuUI>("Next");
    // Start() would not do here: it runs the initialization through, and this one has to be left
    // waiting at the gate.
    Engine::AddBuiltInService<UIManager>();
    auto start = Engine::InitializeAsync();
    Drive(start, 5);
    EXPECT_EQ(trace.back(), "init Gated");

    // The order is the point of the test. The engine goes first and the gate opens after it, so
    // Gated's coroutine resumes when its UI no longer exists.
    Engine::Destroy();
    gate.TrySetResult();
    loop.Advance(3);

    // The waiting coroutine still runs to its end, but Next is never initialized, and the start
    // task completes instead of hanging.
    EXPECT_EQ(trace.back(), "init done Gated");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "init Next"), 0);
    EXPECT_TRUE(start.IsCompleted());
}

TEST_F(UIManagerTest, ALocaleChangeReachesEveryUI) {
    Add<MenuUI>("Menu");
    Add<PauseUI>("Pause");
    UIManager& manager = Start();
    Run(Engine::GetService<LocalizationManager>().SelectLocaleAsync("de"));
    EXPECT_EQ(Ui<MenuUI>("Menu").localeChanges, 1);
    EXPECT_EQ(Ui<PauseUI>("Pause").localeChanges, 1);
    // Looked up by type this time, and it reaches the same object, so the count is still 1.
    EXPECT_EQ(manager.GetUI<PauseUI>()->localeChanges, 1);
}

// The driver's set: the value a control takes as the player's change, or why it takes none.
TEST_F(UIManagerTest, SetMovesSlidersDropDownsAndTogglesAsThePlayerWould) {
    Add<MenuUI>("Menu");
    UIManager& manager = Start();
    auto& root = manager.GetUI("Menu")->Root();
    auto& volume = root.AddChild<Slider>("Volume", 0, 1, 0.5f);
    auto& language = root.AddChild<Dropdown>("Language");
    language.SetOptions({"en", "ru"});
    auto& vibrate = root.AddChild<Toggle>("Vibrate", true);
    manager.GetUI("Menu")->Show();
    struct Case {
        const char* path;
        const char* value;
        std::string reason;  // empty: taken
    };
    // The cases share the widgets and run in order, so a refused value must leave the last
    // accepted one in place. Volume takes 0.25, then 7 is held to the slider's top of 1, and
    // "loud" and "nan" change nothing. A "nan" needs its own refusal, because number parsers
    // commonly accept it although it fits no range.
    const std::vector<Case> cases = {
        {"Volume", "0.25", ""},
        {"Volume", "7", ""},  // the slider keeps it in its range
        {"Volume", "loud", "Volume in UI Menu takes a number"},
        {"Volume", "nan", "Volume in UI Menu takes a number"},
        {"Language", "ru", ""},
        {"Language", "xx", "Language in UI Menu has no option xx"},
        {"Vibrate", "off", ""},
        {"Vibrate", "maybe", "Vibrate in UI Menu takes on or off"},
        {"Play", "1", "Play in UI Menu is not a slider, drop-down or toggle"},
        {"Nothing", "1", "unknown widget Nothing in UI Menu"},
    };
    for (const auto& c : cases) {
        auto result = manager.SetWidgetValue("Menu", c.path, c.value);
        // The result type is shared with clicks; here clicked means that the value was taken.
        EXPECT_EQ(result.clicked, c.reason.empty()) << c.path << " " << c.value;
        EXPECT_EQ(result.reason, c.reason) << c.path << " " << c.value;
    }
    EXPECT_FLOAT_EQ(volume.Value(), 1);
    EXPECT_EQ(language.SelectedText(), "ru");
    EXPECT_FALSE(vibrate.IsOn());

    // Kept in a variable so that the block lasts through the call. The path and the value "0" are
    // both valid, so the blocker is the only reason left to refuse.
    auto blocked = manager.Blocker().Block();
    auto refused = manager.SetWidgetValue("Menu", "Volume", "0");
    EXPECT_EQ(refused.reason, "Volume in UI Menu refused the change: Blocked");
    EXPECT_FLOAT_EQ(volume.Value(), 1);
}

}  // namespace

}  // namespace orvane::uitest
