/*
 * Slides a fractional position across the child widgets and gives every effect each child's
 * distance from it. GoTo sets a target, and Update has to be called with the elapsed time until
 * the position arrives, when Settle makes the target current and raises the event. The child hooks
 * renumber position, start, target and current index as panels come and go, so these keep matching
 * the children.
 */
#include "platform/ui/ScrollSnapList.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace orvane {

ScrollSnapList::ScrollSnapList(std::string name)
    : Widget(std::move(name)), easing_(AnimationCurve::Smooth({{0, 0}, {1, 1}})) {}

Widget* ScrollSnapList::Panel(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= ChildCount()) return nullptr;
    return &ChildAt(static_cast<size_t>(index));
}

int ScrollSnapList::IndexOf(const Widget& panel) const {
    return panel.Parent() == this ? static_cast<int>(panel.SiblingIndex()) : -1;
}

Widget* ScrollSnapList::InsertPanel(int index, std::unique_ptr<Widget>&& panel) {
    if (index < 0 || static_cast<size_t>(index) > ChildCount()) {
        Log::Error("ScrollSnapList " + Name() + ": cannot insert a panel at index " + std::to_string(index));
        return nullptr;
    }
    return &InsertChild(static_cast<size_t>(index), std::move(panel));
}

bool ScrollSnapList::RemovePanel(int index) {
    Widget* panel = Panel(index);
    if (!panel) {
        Log::Error("ScrollSnapList " + Name() + ": no panel at index " + std::to_string(index) + " to remove");
        return false;
    }
    return RemoveChild(*panel);
}

// On an empty list this asks for index -1, which RemovePanel logs and refuses.
bool ScrollSnapList::RemoveLastPanel() { return RemovePanel(static_cast<int>(ChildCount()) - 1); }

bool ScrollSnapList::GoTo(int index, SnapTransition transition) {
    if (!Panel(index)) {
        Log::Error("ScrollSnapList " + Name() + ": no panel at index " + std::to_string(index) + " to go to");
        return false;
    }
    if (transition == SnapTransition::Instant || duration_ <= 0) {
        transitioning_ = false;
        from_ = position_ = static_cast<float>(index);
        target_ = index;
        ApplyEffects();
        Settle(index);
        return true;
    }
    // A repeated request for the same target must not reset elapsed_, or calling this every frame
    // would keep the slide from finishing.
    if (transitioning_ ? target_ == index : current_ == index && position_ == static_cast<float>(index)) return true;
    // Starting from the present position lets a slide change target midway without a jump.
    from_ = position_;
    target_ = index;
    elapsed_ = 0;
    transitioning_ = true;
    return true;
}

void ScrollSnapList::Update(double deltaTime) {
    if (!transitioning_) return;
    elapsed_ += std::max(0.0, deltaTime);
    // A duration of zero or less finishes at once and avoids the division.
    double progress = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    if (progress >= 1) {
        transitioning_ = false;
        // Assigned rather than eased, so the position is exactly the whole number that GoTo
        // compares with.
        from_ = position_ = static_cast<float>(target_);
    } else {
        position_ = from_ + (static_cast<float>(target_) - from_) * easing_.Evaluate(static_cast<float>(progress));
    }
    ApplyEffects();
    // Comes last so that listeners find the position and effects already final.
    if (!transitioning_) Settle(target_);
}

void ScrollSnapList::AddTransitionEffect(std::unique_ptr<TransitionEffect> effect) {
    if (!effect) return;
    effects_.push_back(std::move(effect));
    ApplyEffects();
}

void ScrollSnapList::ApplyEffects() {
    for (size_t i = 0; i < ChildCount(); ++i) {
        // The distance is signed: at position 1.25, panels 0, 1 and 2 get -1.25, -0.25 and 0.75.
        float distance = static_cast<float>(i) - position_;
        for (auto& effect : effects_) effect->Apply(ChildAt(i), distance);
    }
}

void ScrollSnapList::Settle(int index) {
    if (current_ == index) return;
    current_ = index;
    onCurrentChanged_.Raise(index);
}

void ScrollSnapList::OnChildAdded(Widget&, size_t added) {
    auto index = static_cast<int>(added);
    if (ChildCount() == 1) {
        transitioning_ = false;
        target_ = 0;
        from_ = position_ = 0;
        ApplyEffects();
        Settle(0);
        return;
    }
    if (target_ >= index) ++target_;
    // The half step makes the position follow the panel it is nearest to. Inserting at 1 moves 0.6
    // to 1.6 but leaves 0.4 alone.
    auto shiftAt = static_cast<float>(index) - 0.5f;
    if (position_ >= shiftAt) position_ += 1;
    if (from_ >= shiftAt) from_ += 1;
    ApplyEffects();
    if (current_ >= index) Settle(current_ + 1);
}

void ScrollSnapList::OnChildRemoved(size_t removed) {
    auto index = static_cast<int>(removed);
    auto count = static_cast<int>(ChildCount());
    if (count == 0) {
        transitioning_ = false;
        target_ = -1;
        from_ = position_ = 0;
        Settle(-1);
        return;
    }
    auto last = static_cast<float>(count - 1);
    // The count is already the reduced one. If the target itself was removed, its index now names
    // the next panel, or steps back when it was the last: target 2 of three panels becomes 1.
    if (target_ > index || target_ == count) --target_;
    auto shiftAfter = static_cast<float>(index) + 0.5f;
    if (position_ > shiftAfter) position_ -= 1;
    if (from_ > shiftAfter) from_ -= 1;
    position_ = std::clamp(position_, 0.0f, last);
    from_ = std::clamp(from_, 0.0f, last);
    // At rest the position must sit exactly on the target, whatever the shifts above left.
    if (!transitioning_) position_ = from_ = static_cast<float>(target_);
    ApplyEffects();
    if (current_ > index || current_ == count) {
        Settle(current_ - 1);
    } else if (current_ == index) {
        onCurrentChanged_.Raise(current_);  // same index, another panel
    }
}

}  // namespace orvane
