/*
 * Keeps the widget tree: a parent owns its children and each child points back through parent_,
 * and InsertChild and DetachChild change both sides together. Their hooks run once the links are
 * updated, so an override sees the new child list. Positions and active states are worked out by
 * walking up the parents on each call, with nothing cached.
 */
#include "platform/ui/Widget.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Canvas.h"

namespace orvane {

Widget::Widget(std::string name) : name_(std::move(name)), lifetime_(std::make_shared<char>()) {}

Widget::~Widget() {
    // Refs see the widget gone before its children go, so nothing reaches a half-destroyed tree.
    lifetime_.reset();
    children_.clear();
}

bool Widget::IsActiveInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_) {
        if (!w->active_) return false;
    }
    return true;
}

Vector2 Widget::Position() const {
    Vector2 position;
    for (const Widget* w = this; w; w = w->parent_) position = position + w->rect_.anchoredPosition;
    return position;
}

void Widget::SetPosition(Vector2 position) {
    // With the parent at (10, 5), a target of (12, 9) is stored as (2, 4).
    rect_.anchoredPosition = parent_ ? position - parent_->Position() : position;
}

std::vector<Widget*> Widget::Children() const {
    std::vector<Widget*> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.push_back(child.get());
    return children;
}

size_t Widget::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    return static_cast<size_t>(it - siblings.begin());
}

bool Widget::IsAncestorOf(const Widget& other) const {
    // Starts at the parent, so a widget is not its own ancestor; InsertChild tests that case
    // separately.
    for (const Widget* w = other.parent_; w; w = w->parent_) {
        if (w == this) return true;
    }
    return false;
}

Widget& Widget::InsertChild(size_t index, std::unique_ptr<Widget>&& child) {
    if (!child) throw std::invalid_argument("cannot add a null widget to '" + name_ + "'");
    // Adopting an ancestor would close a ring of owners that nothing outside holds.
    if (child.get() == this || child->IsAncestorOf(*this)) {
        throw std::invalid_argument("widget '" + child->name_ + "' cannot become a child of its own descendant");
    }
    // Clamped before the hook runs, so OnChildAdded gets the real index.
    index = std::min(index, children_.size());
    // Taken now because the move below empties `child`.
    Widget& added = *child;
    added.parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    OnChildAdded(added, index);
    return added;
}

std::unique_ptr<Widget> Widget::DetachChild(Widget& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto index = static_cast<size_t>(it - children_.begin());
    // Moved out before the erase, which would otherwise destroy the widget.
    std::unique_ptr<Widget> detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    OnChildRemoved(index);
    return detached;
}

bool Widget::RemoveChild(Widget& child) {
    auto detached = DetachChild(child);
    return detached != nullptr;  // destroyed here, after the parent has settled
}

// On success this object is gone when the call returns, so the caller must not touch it again.
bool Widget::Destroy() { return parent_ && parent_->RemoveChild(*this); }

Widget* Widget::Find(std::string_view path) const {
    return FindMatching(path, [](const Widget&) { return true; });
}

Canvas* Widget::OwningCanvas() const {
    for (const Widget* w = this; w; w = w->parent_) {
        if (auto* canvas = dynamic_cast<const Canvas*>(w)) return const_cast<Canvas*>(canvas);
    }
    return nullptr;
}

}  // namespace orvane
