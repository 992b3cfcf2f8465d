/*
 * Drives a set of tabs from their buttons or from ShowAtIndex; both end in Show, which updates
 * panels, buttons, current_ and the header together. SetUp runs once, either in the constructor or
 * when the engine reports that it is ready. Show a tab only after that, since SetUp hides every
 * panel. Panels, buttons and the header are looked up at each use, and a missing one is skipped.
 */
#include "core/ScriptableUIBehaviourSwitcher.h"

#include "core/CanvasGroupExtension.h"
#include "core/LocalizationTextRecord.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/TypeName.h"

namespace orvane {

ScriptableUIBehaviourSwitcher::ScriptableUIBehaviourSwitcher(std::vector<ScriptableUIBehaviourData> tabs,
                                                             Label* header)
    : tabs_(std::move(tabs)), header_(header) {
    if (Engine::IsInitialized()) {
        SetUp();
    } else {
        engineInitialized_ = Engine::InitializationFinished().Subscribe([this] {
            // Dropped at the first signal, so that SetUp can't run twice and bind every button a
            // second time.
            engineInitialized_.Reset();
            SetUp();
        });
    }
}

ScriptableUIBehaviourSwitcher::~ScriptableUIBehaviourSwitcher() = default;

void ScriptableUIBehaviourSwitcher::SetUp() {
    localeManager_ = Engine::TryGetService<LocalizationManager>();
    if (localeManager_) {
        localeChanged_ = localeManager_->LocaleChanged().Subscribe([this](const std::string&) { RefreshHeader(); });
    } else {
        Log::Error("Failed to get service " + TypeName<LocalizationManager>());
    }
    textManager_ = Engine::TryGetService<TextManager>();
    if (!textManager_) Log::Error("Failed to get service " + TypeName<TextManager>());

    for (size_t i = 0; i < tabs_.size(); ++i) {
        if (auto* button = tabs_[i].Button.Get()) {
            // The index is captured by value, so each button keeps its own tab; the list never
            // changes size after construction.
            tabClicks_ += button->OnClick().Subscribe([this, i] { Show(i); });
        }
    }
    for (auto& tab : tabs_) {
        if (auto* panel = tab.UIBehaviour.Get()) CanvasGroupExtension::Hide(*panel);
    }
}

void ScriptableUIBehaviourSwitcher::ShowAtIndex(int index) {
    // With three tabs, 0 to 2 pass, while -1 and 3 are logged. The sign is tested before the cast,
    // which would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= tabs_.size()) {
        Log::Error("Tab index " + std::to_string(index) + " is out of range of " + std::to_string(tabs_.size()) +
                   " tabs");
        return;
    }
    Show(static_cast<size_t>(index));
}

void ScriptableUIBehaviourSwitcher::Show(size_t index) {
    current_ = index;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        if (i == index) continue;
        if (auto* panel = tabs_[i].UIBehaviour.Get()) CanvasGroupExtension::Hide(*panel);
        if (auto* button = tabs_[i].Button.Get()) button->SetInteractable(true);
    }
    auto& shown = tabs_[index];
    if (auto* panel = shown.UIBehaviour.Get()) CanvasGroupExtension::Show(*panel);
    if (auto* button = shown.Button.Get()) button->SetInteractable(false);
    RefreshHeader();
}

void ScriptableUIBehaviourSwitcher::HideAll() {
    for (auto& tab : tabs_) {
        if (auto* panel = tab.UIBehaviour.Get()) CanvasGroupExtension::Hide(*panel);
    }
    // The current tab's button is freed too, so its panel can be opened again.
    for (auto& tab : tabs_) {
        if (auto* button = tab.Button.Get()) button->SetInteractable(true);
    }
}

void ScriptableUIBehaviourSwitcher::RefreshHeader() {
    if (!current_ || !textManager_) return;
    auto* header = header_.Get();
    if (!header) return;
    // In range: current_ is set only from checked indexes or from those bound in SetUp.
    const auto& tab = tabs_[*current_];
    header->SetText(LocalizationTextRecord{tab.Category, tab.Key, tab.DefaultValue}.Resolve(*textManager_));
}

}  // namespace orvane
