#pragma once
// A node of the UI model. Game code builds and writes a tree of widgets; front ends read it and
// draw it. A widget owns its children, in sibling order, and is destroyed with its parent.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/engine/Vector2.h"

namespace orvane {

class Canvas;
template <class T>
class WidgetRef;

class Widget {
public:
    explicit Widget(std::string name);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const;

    // A blocking panel catches clicks meant for whatever is drawn below it (see UIStack).
    bool IsBlocking() const { return blocking_; }
    void SetBlocking(bool blocking) { blocking_ = blocking; }

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }
    // The anchored positions of this widget and its ancestors added up.
    Vector2 Position() const;
    void SetPosition(Vector2 position);

    Widget* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    Widget& ChildAt(size_t index) const { return *children_.at(index); }
    std::vector<Widget*> Children() const;
    // Position among the parent's children; 0 for a widget without a parent.
    size_t SiblingIndex() const;
    bool IsAncestorOf(const Widget& other) const;

    template <class T = Widget, class... Args>
    T& AddChild(std::string name, Args&&... args) {
        auto child = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& added = *child;
        InsertChild(children_.size(), std::move(child));
        return added;
    }
    Widget& AddChild(std::unique_ptr<Widget>&& child) { return InsertChild(children_.size(), std::move(child)); }
    // An index past the end appends. Adopting null, this widget or one of its ancestors throws and
    // leaves `child` with the caller.
    Widget& InsertChild(size_t index, std::unique_ptr<Widget>&& child);
    // Takes a child out of the tree and hands it over; null when `child` is not a child of this.
    std::unique_ptr<Widget> DetachChild(Widget& child);
    // Destroys a child at once; false when `child` is not a child of this.
    bool RemoveChild(Widget& child);
    // Destroys this widget through its parent; a widget without a parent is owned elsewhere and
    // is left alone (false).
    bool Destroy();

    // Finds a descendant by name, inactive ones included, depth first in sibling order. A path
    // "A/B" finds a B anywhere below the first A (anywhere below this) that has one.
    Widget* Find(std::string_view path) const;
    // The same, for a descendant that is also a T.
    template <class T>
    T* Find(std::string_view path) const {
        return static_cast<T*>(FindMatching(path, [](const Widget& w) { return dynamic_cast<const T*>(&w) != nullptr; }));
    }
    // Every descendant that is a T, depth first in sibling order, inactive ones included.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        CollectDescendants([&](Widget& w) {
            if (auto* t = dynamic_cast<T*>(&w)) found.push_back(t);
        });
        return found;
    }

    // The nearest canvas at or above this widget; null when the tree has none.
    Canvas* OwningCanvas() const;

    // One line for a plain-text dump of the screen; empty when the widget has nothing to show.
    virtual std::string DumpLine() const { return {}; }

    // Widgets that animate (a scroll-snap transition) are ticked by the UI stack while this holds.
    virtual bool IsAnimating() const { return false; }
    virtual void Update(double /*deltaTime*/) {}

protected:
    virtual void OnChildAdded(Widget& /*child*/, size_t /*index*/) {}
    // Called after the child at `index` left; it still exists until the caller lets it go.
    virtual void OnChildRemoved(size_t /*index*/) {}

private:
    template <class T>
    friend class WidgetRef;

    template <class Predicate>
    Widget* FindMatching(std::string_view path, Predicate&& matches) const;
    template <class Visit>
    void CollectDescendants(Visit&& visit) const {
        for (auto& child : children_) {
            visit(*child);
            child->CollectDescendants(visit);
        }
    }

    std::string name_;
    bool active_ = true;
    bool blocking_ = false;
    RectTransform rect_;
    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    std::shared_ptr<char> lifetime_;  // expires when the widget dies; WidgetRef watches it
};

namespace detail {
// Depth-first search of the descendants of `from` for one named `name` that `matches`.
template <class Predicate>
Widget* FindDescendant(const Widget& from, std::string_view name, Predicate&& matches) {
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        Widget& child = from.ChildAt(i);
        if (child.Name() == name && matches(child)) return &child;
        if (auto* found = FindDescendant(child, name, matches)) return found;
    }
    return nullptr;
}

template <class Predicate>
Widget* FindPath(const Widget& from, std::string_view path, Predicate&& matches) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return path.empty() ? nullptr : FindDescendant(from, path, matches);
    auto head = path.substr(0, slash);
    auto rest = path.substr(slash + 1);
    if (head.empty()) return nullptr;
    // Try every widget named like the head, so a first "A" without a B does not hide a later one.
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        Widget& child = from.ChildAt(i);
        if (child.Name() == head) {
            if (auto* found = FindPath(child, rest, matches)) return found;
        }
        if (auto* found = FindPath(child, path, matches)) return found;
    }
    return nullptr;
}
}  // namespace detail

template <class Predicate>
Widget* Widget::FindMatching(std::string_view path, Predicate&& matches) const {
    return detail::FindPath(*this, path, matches);
}

}  // namespace orvane
