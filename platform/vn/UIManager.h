#pragma once
// The managed UIs of the script engine and the one stack their canvases are drawn on.
//
// UIs are registered by type and name before the engine starts (AddUI, a static registry that the
// app fills and tests reset). The manager is a built-in engine service; when it is created it
// installs the engine's managed-UI step, which runs after the settings and global stores are
// loaded and, in registration order:
//   1. creates every registered UI, runs its BuildWidgets and puts its canvas on the stack (the
//      stack is ticked by the running frame loop from then on);
//   2. gives the title-UI role to the first UI that declares it, unless a role was set already;
//   3. awaits each UI's InitializeAsync, one after the other. A UI that fails to be created or
//      initialized is logged and the others go on.
// Lookups find UIs by concrete type or interface (the first registered that is one) or by name.
// On a locale change every UI's OnLocaleChanged runs. The destroy step runs every UI's DestroyUI,
// the latest first, and lets the UIs go.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIStack.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/TypeName.h"

namespace orvane {

class FrameLoop;

class UIManager : public EngineService {
public:
    using UIFactory = std::function<std::unique_ptr<ManagedUI>()>;

    // What ClickWidget did: `clicked` when the button's click got through; otherwise `reason`
    // says why not.
    struct ClickResult {
        bool clicked = false;
        std::string reason;
    };

    // Registers T under `name`; T is made from the name when it takes one, else default-made.
    template <class T>
    static void AddUI(std::string name) {
        static_assert(std::is_base_of_v<ManagedUI, T>, "a managed UI derives from ManagedUI");
        UIFactory factory;
        if constexpr (std::is_constructible_v<T, std::string>) {
            factory = [name] { return std::make_unique<T>(name); };
        } else {
            factory = [] { return std::make_unique<T>(); };
        }
        Register(std::move(name), TypeName<T>(), std::move(factory));
    }
    // The same with a factory of the caller's (for UIs that need more than a name).
    template <class T, class Factory>
    static void AddUI(std::string name, Factory factory) {
        static_assert(std::is_base_of_v<ManagedUI, T>, "a managed UI derives from ManagedUI");
        Register(std::move(name), TypeName<T>(), [factory = std::move(factory)]() -> std::unique_ptr<ManagedUI> {
            return factory();
        });
    }
    // Names of the registered UIs, in registration order.
    static std::vector<std::string> RegisteredUINames();

    UIManager();
    ~UIManager() override;

    Task<> InitializeAsync() override;
    void DestroyService() override;

    template <class T>
    T* GetUI() const {
        for (auto& ui : uis_) {
            if (auto* match = dynamic_cast<T*>(ui.get())) return match;
        }
        return nullptr;
    }
    // GetUI, logging "Failed to get UI <full type name>" as an error when there is none.
    template <class T>
    T* GetUIOrLog() const {
        T* ui = GetUI<T>();
        if (!ui) Log::Error("Failed to get UI " + TypeName<T>());
        return ui;
    }
    ManagedUI* GetUI(std::string_view name) const;
    // In registration order.
    std::vector<ManagedUI*> GetAllUIs() const;
    // Bottom to top: by sorting order, and among equal orders the one created later on top.
    std::vector<ManagedUI*> GetVisibleUIs() const;

    // The UI that scripts return to (the game menu); null when there is none. Only a UI of this
    // manager can take the role; null clears it.
    ManagedUI* GetTitleUI() const { return titleUI_; }
    void SetTitleUI(ManagedUI* ui);

    // Hides every visible UI at once, through its own Hide.
    void HideAllUIs();

    // Where click checks happen: a modal UI or a blocking panel stops clicks below it.
    UIStack& Stack() { return stack_; }
    const UIStack& Stack() const { return stack_; }
    InteractionBlocker& Blocker() { return stack_.Blocker(); }

    // The headless driver's tap: clicks the button at `widgetPath` (see Widget::Find) in the UI
    // named `uiName`, or on a canvas of that name that belongs to no UI (the popups' canvas).
    ClickResult ClickWidget(std::string_view uiName, std::string_view widgetPath);
    // The headless driver's set: moves a slider to a number, picks a drop-down's option by its
    // text, or turns a toggle "on" or "off", as the player would (refused where a tap would be).
    ClickResult SetWidgetValue(std::string_view uiName, std::string_view widgetPath, std::string_view value);
    // The visible UIs bottom to top: a line "ui <Name>" (" (modal)" for a modal one), then what the
    // UI shows (WidgetDump), indented by two spaces; then each canvas of no UI that shows
    // something, as "canvas <Name>".
    std::vector<std::string> Dump() const;

private:
    static void Register(std::string name, std::string typeName, UIFactory factory);
    Task<> CreateAndInitializeUIsAsync();
    void CreateUIs();
    bool Owns(const ManagedUI* ui) const;
    const ManagedUI* OwnerOf(const Canvas& canvas) const;
    const Widget* FreeCanvas(std::string_view name) const;
    void StopTicking();

    UIStack stack_;
    std::vector<std::unique_ptr<ManagedUI>> uis_;
    ManagedUI* titleUI_ = nullptr;
    bool created_ = false;
    FrameLoop* tickingLoop_ = nullptr;
    Subscription localeChanged_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
