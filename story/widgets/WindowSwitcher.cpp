/*
 * Keeps one window shown at a time: ShowWindow hides the recorded window, records the new one,
 * then turns on its group and name.
 */
#include "story/widgets/WindowSwitcher.h"

namespace orvane {

WindowSwitcher::WindowSwitcher(std::vector<Window> windows) : windows_(std::move(windows)) {
    for (const auto& window : windows_) {
        if (!window.Button()) continue;
        // Points at the element inside windows_, not at a copy, so the vector must not grow or be
        // reassigned while the handlers live.
        const Window* target = &window;
        clicks_ += window.Button()->OnClick().Subscribe([this, target] { ShowWindow(*target); });
    }
    DisableAllWindows();
    if (!windows_.empty()) ShowWindow(windows_.front());
}

void WindowSwitcher::ShowWindow(const Window& window) {
    // Windows are compared by address and current_ keeps the pointer, so pass an element of
    // Windows().
    if (current_ == &window) return;
    if (current_) HideWindow(*current_);
    current_ = &window;
    if (auto* group = window.Group()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (auto* name = window.WindowName()) name->SetActive(true);
}

void WindowSwitcher::HideWindow(const Window& window) {
    auto* group = window.Group();
    if (!group) return;
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    if (auto* name = window.WindowName()) name->SetActive(false);
}

void WindowSwitcher::DisableAllWindows() {
    for (const auto& window : windows_) HideWindow(window);
}

}  // namespace orvane
