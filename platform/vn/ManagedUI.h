#pragma once
// The base of every managed UI: a named screen whose widgets hang under one canvas it owns.
// A derived UI builds its widgets in its constructor or in BuildWidgets() and writes them from
// its own code; front ends only read the tree.
//
// Visibility: a hidden UI's canvas is inactive and transparent, so nothing of it takes clicks or
// shows in a dump. UIs start hidden. Show() and Hide() are instant and overridable; every other
// path goes through them, so an override sees each change: ShowAsync calls Show() and then fades
// in, HideAsync fades out (taking no clicks meanwhile) and then calls Hide(). Fades run on unscaled
// time, so a paused game still fades its menus. A completion request (cancelling `completion`)
// ends a fade at once at its end value; the await returns normally. A newer show or hide ends an
// older fade where it is. VisibilityChanged is raised on every actual change, not on repeats.
//
// The UI owns its canvas's active flag, alpha and interactable flag; derived UIs put groups of
// their own below the canvas for anything they fade or lock themselves.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Canvas.h"
#include "platform/vn/actors/Tweener.h"

namespace orvane {

class UIManager;

class ManagedUI {
public:
    static constexpr float kDefaultFadeSeconds = 0.3f;

    explicit ManagedUI(std::string name = {});
    virtual ~ManagedUI();
    ManagedUI(const ManagedUI&) = delete;
    ManagedUI& operator=(const ManagedUI&) = delete;

    // The name it is registered under (the manager sets it when it creates the UI).
    const std::string& Name() const { return name_; }

    Canvas& Root() { return *canvas_; }
    const Canvas& Root() const { return *canvas_; }

    bool IsVisible() const { return visible_; }
    virtual void Show();
    virtual void Hide();
    Task<> ShowAsync(float fadeSeconds = kDefaultFadeSeconds, CancellationToken completion = {});
    Task<> HideAsync(float fadeSeconds = kDefaultFadeSeconds, CancellationToken completion = {});

    Event<bool>& VisibilityChanged() { return visibilityChanged_; }

    int SortingOrder() const { return canvas_->SortingOrder(); }
    void SetSortingOrder(int order) { canvas_->SetSortingOrder(order); }
    bool IsModal() const { return canvas_->IsModal(); }
    void SetModal(bool modal) { canvas_->SetModal(modal); }

    // Whether this UI takes the title-UI role when the manager creates it (see DeclareTitleUI).
    bool DeclaresTitleUI() const { return declaresTitle_; }

    // Run once by the manager, in registration order, after the state stores are loaded.
    virtual Task<> InitializeAsync() { co_return; }
    // Run by the manager after the selected locale changed, so the UI rewrites its texts.
    virtual void OnLocaleChanged() {}
    // Run by the manager before it lets the UI go (engine shutdown), the latest created first.
    virtual void DestroyUI() {}

protected:
    // Run once by the manager right after it created the UI, before any UI initializes.
    virtual void BuildWidgets() {}
    // Called on every actual change of visibility; the base raises VisibilityChanged, so an
    // override that does its own work first ends by calling it.
    virtual void OnVisibilityChanged(bool visible);
    // Call from the constructor of the UI that fills the title-UI role.
    void DeclareTitleUI() { declaresTitle_ = true; }

private:
    friend class UIManager;

    void SetName(std::string name);
    // Ends a running fade where it is; its await returns without touching this UI again.
    void StopFade();
    void ChangeVisibility(bool visible);

    std::string name_;
    std::unique_ptr<Canvas> canvas_;
    Tweener tweener_;
    bool visible_ = false;
    bool declaresTitle_ = false;
    uint64_t fadeGeneration_ = 0;
    Event<bool> visibilityChanged_;
    // Declared last so it expires first: a fade that resumes during destruction sees it gone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
