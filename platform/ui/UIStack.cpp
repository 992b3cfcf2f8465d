#include "platform/ui/UIStack.h"

#include <algorithm>

#include "platform/ui/WidgetRef.h"

namespace orvane {

namespace {

// Looks for a blocking panel that catches clicks in the subtree of `node`. With `after` set, only
// panels drawn after that widget count, and its own subtree is skipped. Canvases of their own on
// `stack` are judged on their own and skipped here.
bool FindBlockingPanel(const Widget& node, const Widget* after, bool& passed, const UIStack& stack) {
    if (&node == after) {
        passed = true;
        return false;
    }
    if (!node.IsActiveSelf()) return false;
    if (auto* group = dynamic_cast<const CanvasGroup*>(&node); group && !group->BlocksRaycasts()) return false;
    if (passed && node.IsBlocking()) return true;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Widget& child = node.ChildAt(i);
        if (auto* canvas = dynamic_cast<const Canvas*>(&child); canvas && stack.Contains(*canvas)) continue;
        if (FindBlockingPanel(child, after, passed, stack)) return true;
    }
    return false;
}

}  // namespace

UIStack::~UIStack() {
    for (auto& entry : entries_) entry.canvas->stack_ = nullptr;
}

void UIStack::Add(Canvas& canvas) {
    if (canvas.stack_ == this) return;
    if (canvas.stack_) canvas.stack_->Remove(canvas);
    canvas.stack_ = this;
    entries_.push_back({&canvas, nextOrder_++});
}

void UIStack::Remove(Canvas& canvas) {
    if (canvas.stack_ != this) return;
    std::erase_if(entries_, [&](const Entry& e) { return e.canvas == &canvas; });
    canvas.stack_ = nullptr;
}

std::vector<UIStack::Entry> UIStack::SortedEntries() const {
    auto sorted = entries_;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.order < b.order;
    });
    return sorted;
}

std::vector<Canvas*> UIStack::Canvases() const {
    std::vector<Canvas*> canvases;
    for (auto& entry : SortedEntries()) canvases.push_back(entry.canvas);
    return canvases;
}

ClickRefusal UIStack::CheckOwnTree(const Widget& widget) {
    if (!widget.IsActiveInHierarchy()) return ClickRefusal::Inactive;
    if (!CanvasGroup::InteractableAbove(widget)) return ClickRefusal::NotInteractable;
    if (!CanvasGroup::RaycastsReach(widget)) return ClickRefusal::PassesThrough;
    return ClickRefusal::None;
}

bool UIStack::CatchesClicks(const Canvas& canvas) const {
    if (!canvas.IsActiveInHierarchy() || !CanvasGroup::RaycastsReach(canvas)) return false;
    if (canvas.IsModal()) return true;
    bool passed = true;
    return FindBlockingPanel(canvas, nullptr, passed, *this);
}

bool UIStack::HasBlockingPanelAfter(const Canvas& canvas, const Widget& widget) const {
    bool passed = false;
    return FindBlockingPanel(canvas, &widget, passed, *this);
}

ClickRefusal UIStack::CheckClick(const Widget& widget) const {
    if (auto refusal = CheckOwnTree(widget); refusal != ClickRefusal::None) return refusal;
    if (blocker_.IsBlocked()) return ClickRefusal::Blocked;

    // The nearest canvas of this stack holds the widget; nested canvases of other stacks do not count.
    const Canvas* home = nullptr;
    for (const Widget* w = &widget; w && !home; w = w->Parent()) {
        if (auto* canvas = dynamic_cast<const Canvas*>(w); canvas && Contains(*canvas)) home = canvas;
    }
    if (!home) return ClickRefusal::None;

    auto sorted = SortedEntries();
    auto it = std::find_if(sorted.begin(), sorted.end(), [&](const Entry& e) { return e.canvas == home; });
    for (++it; it != sorted.end(); ++it) {
        if (CatchesClicks(*it->canvas)) return ClickRefusal::Covered;
    }
    if (HasBlockingPanelAfter(*home, widget)) return ClickRefusal::Covered;
    return ClickRefusal::None;
}

void UIStack::Update(double deltaTime) {
    // Snapshot first: an update may add, remove or destroy widgets.
    std::vector<Widget*> found;
    auto note = [&](Widget* w) {
        // A canvas nested in another one on the stack would otherwise be ticked twice.
        if (w->IsAnimating() && std::find(found.begin(), found.end(), w) == found.end()) found.push_back(w);
    };
    for (auto& entry : SortedEntries()) {
        Canvas& canvas = *entry.canvas;
        if (!canvas.IsActiveInHierarchy()) continue;
        note(&canvas);
        for (Widget* w : canvas.FindAll<Widget>()) note(w);
    }
    std::vector<WidgetRef<Widget>> animating(found.begin(), found.end());
    for (auto& ref : animating) {
        if (auto* w = ref.Get(); w && w->IsActiveInHierarchy() && w->IsAnimating()) w->Update(deltaTime);
    }
}

void UIStack::OnUpdate() { Update(Time::UnscaledDeltaTime()); }

}  // namespace orvane
