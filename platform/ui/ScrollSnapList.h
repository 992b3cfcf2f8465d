#pragma once
// A paged list that snaps one panel to the centre. Its children are its panels, in order. The
// scroll position is counted in panels (2.5 is half way between panels 2 and 3); the current
// panel is the one the list has settled on.
//
// GoTo either jumps or scrolls over TransitionDuration() seconds of Update() time (the UIStack
// ticks it each frame); the current index, and OnCurrentChanged, change when the list settles.
// Adding or removing panels keeps the current panel in view: a panel inserted at or before it
// shifts its index up, removing it shows the panel that takes its place (or the new last one).
// OnCurrentChanged is raised whenever the current index changes or the current panel is removed;
// an empty list has index -1. After every move each transition effect dresses every panel.
#include <memory>
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/TransitionEffect.h"
#include "platform/ui/Widget.h"

namespace orvane {

enum class SnapTransition { Animated, Instant };

class ScrollSnapList : public Widget {
public:
    explicit ScrollSnapList(std::string name);

    size_t PanelCount() const { return ChildCount(); }
    std::vector<Widget*> Panels() const { return Children(); }
    // Null when there is no panel at `index`.
    Widget* Panel(int index) const;
    int IndexOf(const Widget& panel) const;

    template <class T = Widget, class... Args>
    T& AddPanel(std::string name, Args&&... args) {
        return AddChild<T>(std::move(name), std::forward<Args>(args)...);
    }
    Widget& AddPanel(std::unique_ptr<Widget>&& panel) { return AddChild(std::move(panel)); }
    // `index` may be the panel count (append); beyond it is an error (logged, null, and the panel
    // stays with the caller).
    Widget* InsertPanel(int index, std::unique_ptr<Widget>&& panel);
    // Removes and destroys the panel; a missing index is an error (logged, false).
    bool RemovePanel(int index);
    bool RemoveLastPanel();

    // A missing index is an error (logged, false); the list stays where it is.
    bool GoTo(int index, SnapTransition transition = SnapTransition::Animated);
    int CurrentIndex() const { return current_; }
    // Where a transition is heading; the current index when there is none.
    int TargetIndex() const { return target_; }
    float Position() const { return position_; }
    bool IsTransitioning() const { return transitioning_; }
    Event<int>& OnCurrentChanged() { return onCurrentChanged_; }

    double TransitionDuration() const { return duration_; }
    // Zero or less makes every GoTo a jump.
    void SetTransitionDuration(double seconds) { duration_ = seconds; }

    void AddTransitionEffect(std::unique_ptr<TransitionEffect> effect);
    // Dresses every panel by its distance from the centre now.
    void ApplyEffects();

    bool IsAnimating() const override { return transitioning_; }
    void Update(double deltaTime) override;

protected:
    void OnChildAdded(Widget& child, size_t index) override;
    void OnChildRemoved(size_t index) override;

private:
    void Settle(int index);

    int current_ = -1;
    int target_ = -1;
    float position_ = 0;
    float from_ = 0;
    double elapsed_ = 0;
    double duration_ = 0.25;
    bool transitioning_ = false;
    AnimationCurve easing_;
    std::vector<std::unique_ptr<TransitionEffect>> effects_;
    Event<int> onCurrentChanged_;
};

}  // namespace orvane
