#pragma once
// Tabs over canvas-group windows: one button per window shows it and hides the one shown before.
// After it is made the first window is shown and every other one hidden.
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace orvane {

class WindowSwitcher {
public:
    class Window {
    public:
        Window(CanvasGroup* group, Label* windowName, orvane::Button* button) : group_(group), windowName_(windowName), button_(button) {}
        CanvasGroup* Group() const { return group_; }
        Label* WindowName() const { return windowName_; }
        orvane::Button* Button() const { return button_; }

    private:
        CanvasGroup* group_;
        Label* windowName_;
        orvane::Button* button_;
    };

    explicit WindowSwitcher(std::vector<Window> windows);

    void ShowWindow(const Window& window);
    void HideWindow(const Window& window);
    // Hides every window; the current one stays recorded.
    void DisableAllWindows();

    const std::vector<Window>& Windows() const { return windows_; }
    const Window* CurrentWindow() const { return current_; }

private:
    std::vector<Window> windows_;
    const Window* current_ = nullptr;
    SubscriptionBag clicks_;
};

}  // namespace orvane
