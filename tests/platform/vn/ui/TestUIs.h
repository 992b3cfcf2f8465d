#pragma once
// Small managed UIs for the UI manager tests. They note what happens to them in a shared trace.
#include <string>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/vn/ManagedUI.h"

namespace orvane::uitest {

using Trace = std::vector<std::string>;

class IPauseUI {
public:
    virtual ~IPauseUI() = default;
    virtual std::string Kind() const = 0;
};

// A title label and a "Play" button with a caption, counting its clicks.
class MenuUI : public ManagedUI {
public:
    explicit MenuUI(Trace* trace = nullptr, std::string name = {}) : ManagedUI(std::move(name)), trace_(trace) {
        Note("create");
    }

    Task<> InitializeAsync() override {
        Note("init");
        co_return;
    }
    void OnLocaleChanged() override { ++localeChanges; }
    void DestroyUI() override { Note("destroy"); }

    Button& Play() { return *Root().Find<Button>("Play"); }

    int clicks = 0;
    int localeChanges = 0;

protected:
    void BuildWidgets() override {
        Note("build");
        Root().AddChild<Label>("Title", "Menu");
        auto& play = Root().AddChild<Button>("Play");
        play.AddChild<Label>("Caption", "Play");
        subscriptions_ += play.OnClick().Subscribe([this] { ++clicks; });
    }
    void Note(const std::string& what) {
        if (trace_) trace_->push_back(what + " " + Name());
    }

    Trace* trace_;
    SubscriptionBag subscriptions_;
};

class PauseUI : public MenuUI, public IPauseUI {
public:
    using MenuUI::MenuUI;
    std::string Kind() const override { return "pause"; }
};

class OtherPauseUI : public MenuUI, public IPauseUI {
public:
    using MenuUI::MenuUI;
    std::string Kind() const override { return "other pause"; }
};

class GameMenuUI : public MenuUI {
public:
    explicit GameMenuUI(Trace* trace = nullptr, std::string name = {}) : MenuUI(trace, std::move(name)) {
        DeclareTitleUI();
    }
};

// A dialog whose own Hide answers the open question, so every hide path must go through it.
class AnswerPanel : public MenuUI {
public:
    using MenuUI::MenuUI;
    void Hide() override {
        if (trace_) trace_->push_back("answer Close");
        ManagedUI::Hide();
    }
};

// Built at once, for tests without a manager.
class StandaloneMenu : public MenuUI {
public:
    explicit StandaloneMenu(Trace* trace = nullptr) : MenuUI(trace, "Standalone") { BuildWidgets(); }
};

// Never created: lookups of it find nothing.
class UnregisteredUI : public ManagedUI {};

}  // namespace orvane::uitest
