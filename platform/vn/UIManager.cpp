/*
 * Builds the managed UIs from a registration list shared by the whole process, and owns them until
 * the service is destroyed. The constructor hands the engine a step that creates them all, puts
 * their root canvases on one stack, hooks that stack to the frame loop and then initializes them
 * one after another. Failures in creating, initializing, relocalizing or destroying one UI are
 * logged and do not stop the others. The remaining methods find UIs by name, operate their widgets
 * from text and describe what is on screen.
 */
#include "platform/vn/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "platform/engine/ExceptionText.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetDump.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"

namespace orvane {

namespace {

struct Registration {
    std::string name;
    std::string typeName;
    UIManager::UIFactory factory;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    // A function-local static, so the reset callback is registered once, on first use. It empties
    // the list but leaves the list object itself in place, so references to it stay valid.
    static const bool registered = StaticState::OnReset([] { registrations.clear(); });
    (void)registered;
    return registrations;
}

}  // namespace

void UIManager::Register(std::string name, std::string typeName, UIFactory factory) {
    auto& registrations = Registrations();
    // Names must be unique because lookups go by name; the first registration wins and a later one
    // is dropped.
    if (std::any_of(registrations.begin(), registrations.end(), [&](auto& r) { return r.name == name; })) {
        Log::Error("UI " + name + " is already registered");
        return;
    }
    if (Engine::IsInitializing() || Engine::IsInitialized()) {
        Log::Warning("UI " + name + " was registered after the engine started; it is created at the next start");
    }
    registrations.push_back({std::move(name), std::move(typeName), std::move(factory)});
}

std::vector<std::string> UIManager::RegisteredUINames() {
    std::vector<std::string> names;
    for (auto& registration : Registrations()) names.push_back(registration.name);
    return names;
}

UIManager::UIManager() {
    // The engine keeps the step until its Destroy; a step that outlives this manager does nothing.
    std::weak_ptr<char> alive = lifetime_;
    Engine::SetManagedUiInitializer([this, alive]() -> Task<> {
        // Tested before any member is touched, since the captured this may already be gone.
        if (alive.expired()) return CompletedTask();
        return CreateAndInitializeUIsAsync();
    });
}

UIManager::~UIManager() {
    // Expires the weak references held by the engine's step and by an initialization still in
    // progress, which is how both learn that the manager is gone.
    lifetime_.reset();
    StopTicking();
}

Task<> UIManager::InitializeAsync() {
    if (auto* localization = Engine::TryGetService<LocalizationManager>()) {
        localeChanged_ = localization->LocaleChanged().Subscribe([this](const std::string&) {
            for (ManagedUI* ui : GetAllUIs()) {
                try {
                    ui->OnLocaleChanged();
                } catch (...) {
                    Log::Error("Failed to update UI " + ui->Name() + " to the new locale: " +
                               ExceptionText(std::current_exception()));
                }
            }
        });
    }
    co_return;
}

Task<> UIManager::CreateAndInitializeUIsAsync() {
    // The UIs are created once per manager; a second run neither creates nor initializes anything
    // again.
    if (created_) co_return;
    CreateUIs();
    std::weak_ptr<char> alive = lifetime_;
    // A UI initializing here may destroy the engine; nothing of this manager is touched after that.
    std::vector<ManagedUI*> snapshot = GetAllUIs();
    for (ManagedUI* ui : snapshot) {
        // Built before the call, because the UI and its name may no longer exist by the time a
        // failure is logged.
        std::string failure = "Failed to initialize UI " + ui->Name() + ": ";
        try {
            auto initializing = ui->InitializeAsync();
            // An override may return an empty task when it has nothing to wait for; only a valid
            // one is awaited.
            if (initializing.IsValid()) co_await initializing;
        } catch (...) {
            Log::Error(failure + ExceptionText(std::current_exception()));
        }
        if (alive.expired()) co_return;
    }
}

void UIManager::CreateUIs() {
    created_ = true;
    for (auto& registration : Registrations()) {
        std::unique_ptr<ManagedUI> ui;
        try {
            ui = registration.factory();
            if (!ui) {
                Log::Error("Failed to create UI " + registration.name + ": the factory made nothing");
                continue;
            }
            ui->SetName(registration.name);
            ui->BuildWidgets();
        } catch (...) {
            Log::Error("Failed to create UI " + registration.name + ": " + ExceptionText(std::current_exception()));
            // Leaving the iteration here destroys the partly built UI. It was not yet on the stack
            // or in the list, so nothing refers to it.
            continue;
        }
        stack_.Add(ui->Root());
        // Moving the pointer does not move the UI, so the root canvas just given to the stack
        // keeps its address.
        uis_.push_back(std::move(ui));
    }
    // The first UI in registration order that declares itself the title UI gets the role, unless
    // one is already set; later ones only cause a warning.
    if (!titleUI_) {
        for (auto& ui : uis_) {
            if (!ui->DeclaresTitleUI()) continue;
            if (!titleUI_) {
                titleUI_ = ui.get();
            } else {
                Log::Warning("UI " + ui->Name() + " also declares the title UI; " + titleUI_->Name() + " keeps it");
            }
        }
    }
    if (auto* loop = FrameLoop::Current(); loop && !tickingLoop_) {
        loop->AddListener(&stack_);
        // Remembered so that the listener is removed from this same loop, and so that it is not
        // added twice.
        tickingLoop_ = loop;
    }
}

void UIManager::DestroyService() {
    // The subscription and the ticking end first, so neither a locale change nor a frame reaches a
    // UI that is being destroyed.
    localeChanged_.Reset();
    StopTicking();
    titleUI_ = nullptr;
    // All UIs are still allocated during this pass, so one may still look up another. With A, B
    // and C created in that order, DestroyUI runs on C, B, A, and only then are they freed.
    for (auto it = uis_.rbegin(); it != uis_.rend(); ++it) {
        ManagedUI& ui = **it;
        try {
            ui.DestroyUI();
        } catch (...) {
            Log::Error("Failed to destroy UI " + ui.Name() + ": " + ExceptionText(std::current_exception()));
        }
    }
    // Let them go the latest first, the way they were destroyed.
    while (!uis_.empty()) uis_.pop_back();
}

void UIManager::StopTicking() {
    // A loop that has already gone is no longer current, and is left alone.
    if (tickingLoop_ && FrameLoop::Current() == tickingLoop_) tickingLoop_->RemoveListener(&stack_);
    // Makes a repeated call harmless: the destructor calls this again after DestroyService has
    // done so.
    tickingLoop_ = nullptr;
}

ManagedUI* UIManager::GetUI(std::string_view name) const {
    for (auto& ui : uis_) {
        if (ui->Name() == name) return ui.get();
    }
    return nullptr;
}

std::vector<ManagedUI*> UIManager::GetAllUIs() const {
    std::vector<ManagedUI*> all;
    for (auto& ui : uis_) all.push_back(ui.get());
    return all;
}

std::vector<ManagedUI*> UIManager::GetVisibleUIs() const {
    std::vector<ManagedUI*> visible;
    // Follows the order of the canvas stack, not that of registration. Canvases without a managed
    // UI find no match and are left out.
    for (Canvas* canvas : stack_.Canvases()) {
        auto found = std::find_if(uis_.begin(), uis_.end(), [&](auto& ui) { return &ui->Root() == canvas; });
        if (found != uis_.end() && (*found)->IsVisible()) visible.push_back(found->get());
    }
    return visible;
}

bool UIManager::Owns(const ManagedUI* ui) const {
    // Compares addresses only and does not dereference the argument.
    return std::any_of(uis_.begin(), uis_.end(), [&](auto& owned) { return owned.get() == ui; });
}

void UIManager::SetTitleUI(ManagedUI* ui) {
    // Null passes this check and clears the title UI.
    if (ui && !Owns(ui)) {
        Log::Error("UI " + ui->Name() + " is not one of the managed UIs and cannot be the title UI");
        return;
    }
    titleUI_ = ui;
}

void UIManager::HideAllUIs() {
    // Over a snapshot: a UI's hide may show or hide others.
    for (ManagedUI* ui : GetAllUIs()) {
        if (ui->IsVisible()) ui->Hide();
    }
}

UIManager::ClickResult UIManager::ClickWidget(std::string_view uiName, std::string_view widgetPath) {
    const std::string ui(uiName);
    const std::string path(widgetPath);
    ManagedUI* target = GetUI(uiName);
    // A managed UI takes precedence over an unmanaged canvas of the same name.
    const Widget* root = target ? &target->Root() : FreeCanvas(uiName);
    if (!root) return {false, "unknown UI " + ui};
    // The untyped search comes first so that a wrong path and a widget of another type give
    // different messages.
    if (!root->Find(widgetPath)) return {false, "unknown widget " + path + " in UI " + ui};
    auto* button = root->Find<Button>(widgetPath);
    if (!button) return {false, path + " in UI " + ui + " is not a button"};
    // Asked before clicking because it gives the reason for a refusal, while Click only tells
    // whether it went through.
    if (auto refusal = button->CheckClick(); refusal != ClickRefusal::None) {
        return {false, path + " in UI " + ui + " refused the click: " + std::string(ToString(refusal))};
    }
    // The click's listeners may hide or destroy the button, so it is not looked at afterwards.
    if (!button->Click()) return {false, path + " in UI " + ui + " refused the click"};
    return {true, {}};
}

UIManager::ClickResult UIManager::SetWidgetValue(std::string_view uiName, std::string_view widgetPath, std::string_view value) {
    const std::string ui(uiName);
    const std::string path(widgetPath);
    const std::string text(value);
    ManagedUI* target = GetUI(uiName);
    const Widget* root = target ? &target->Root() : FreeCanvas(uiName);
    if (!root) return {false, "unknown UI " + ui};
    if (!root->Find(widgetPath)) return {false, "unknown widget " + path + " in UI " + ui};
    auto* control = root->Find<Selectable>(widgetPath);
    // The control is null when the widget is not a Selectable. dynamic_cast turns null into null,
    // so the single test below covers that case along with selectables of other kinds.
    auto* slider = dynamic_cast<Slider*>(control);
    auto* dropdown = dynamic_cast<Dropdown*>(control);
    auto* toggle = dynamic_cast<Toggle*>(control);
    if (!slider && !dropdown && !toggle) return {false, path + " in UI " + ui + " is not a slider, drop-down or toggle"};
    if (auto refusal = control->CheckClick(); refusal != ClickRefusal::None) {
        return {false, path + " in UI " + ui + " refused the change: " + std::string(ToString(refusal))};
    }
    if (slider) {
        float number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be one finite number: "0.5" is accepted, "0.5x" stops early at the
        // x, and "inf" parses but is not finite.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
            return {false, path + " in UI " + ui + " takes a number"};
        }
        slider->SetValue(number);
    } else if (dropdown) {
        const auto& options = dropdown->Options();
        auto found = std::find(options.begin(), options.end(), text);
        if (found == options.end()) return {false, path + " in UI " + ui + " has no option " + text};
        // The option is matched by its exact text and set by position: with Low, Medium and High,
        // "Medium" sets 1. Of equal options the first is taken.
        dropdown->SetValue(static_cast<int>(found - options.begin()));
    } else {
        if (text != "on" && text != "off") return {false, path + " in UI " + ui + " takes on or off"};
        toggle->SetIsOn(text == "on");
    }
    return {true, {}};
}

std::vector<std::string> UIManager::Dump() const {
    std::vector<std::string> lines;
    for (ManagedUI* ui : GetVisibleUIs()) {
        lines.push_back("ui " + ui->Name() + (ui->IsModal() ? " (modal)" : ""));
        for (auto& line : DumpVisible(ui->Root())) lines.push_back("  " + line);
    }
    // Canvases of no managed UI (the buy popups' own canvas) are drawn above, when they show anything.
    for (Canvas* canvas : stack_.Canvases()) {
        // Owned canvases are skipped even when their UI is hidden, so a hidden managed UI does not
        // turn up here as a plain canvas.
        if (!canvas->IsActiveSelf() || OwnerOf(*canvas)) continue;
        auto shown = DumpVisible(*canvas);
        if (shown.empty()) continue;
        lines.push_back("canvas " + canvas->Name());
        for (auto& line : shown) lines.push_back("  " + line);
    }
    return lines;
}

const ManagedUI* UIManager::OwnerOf(const Canvas& canvas) const {
    for (auto& ui : uis_) {
        if (&ui->Root() == &canvas) return ui.get();
    }
    return nullptr;
}

const Widget* UIManager::FreeCanvas(std::string_view name) const {
    for (Canvas* canvas : stack_.Canvases()) {
        // A canvas that belongs to a managed UI is passed over, and the search goes on for an
        // unowned one of that name. Inactive canvases are found too.
        if (canvas->Name() == name && !OwnerOf(*canvas)) return canvas;
    }
    return nullptr;
}

}  // namespace orvane
