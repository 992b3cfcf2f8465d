/*
 * Shows a gain or loss popup for a set time and lets overlapping calls hand over to the newest,
 * using a generation number to tell them apart.
 */
#include "story/RelationshipEffectUI.h"

#include "platform/tasks/Awaitables.h"

namespace orvane {

RelationshipEffectUI::RelationshipEffectUI(std::string name, bool increase)
    : ManagedUI(std::move(name)),
      increase_(increase),
      name_(Root().AddChild<Label>("Name")),
      count_(Root().AddChild<Label>("Count")),
      animator_(Root().AddChild<Animator>("Animator")) {}

Task<> RelationshipEffectUI::ShowEffect(std::string character, int count, float duration) {
    // Held in the coroutine itself, so that after the wait it can tell whether the object still
    // exists before touching a member.
    std::weak_ptr<char> alive = alive_;
    const uint64_t generation = ++generation_;
    name_.SetText(std::move(character));
    count_.SetText((increase_ ? "+" : "-") + std::to_string(count));
    Show();
    animator_.Play(increase_ ? "Positive" : "Negative");
    // Cut to whole milliseconds: 0.0625 seconds waits 0.062.
    co_await Delay(static_cast<int>(duration * 1000) / 1000.0, TimeKind::Unscaled);
    // Gone, or shown again meanwhile by a newer call, which hides it itself.
    if (alive.expired() || generation != generation_) co_return;
    if (animator_.Enabled() && animator_.IsActiveInHierarchy()) animator_.Play("NoActive");
    Hide();
    co_await NextFrame();
}

}  // namespace orvane
