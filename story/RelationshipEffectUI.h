#pragma once
// The relationship popups: a character's name and the size of a gain or loss of love or
// friendship. ShowEffect shows the popup, plays its animation, waits the duration on unscaled
// time and hides it again; one popup object serves every call, so callers show one at a time.
#include <cstdint>
#include <string>

#include "platform/tasks/Task.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class RelationshipEffectUI : public ManagedUI {
public:
    RelationshipEffectUI(std::string name, bool increase);

    // Ends when the popup has closed; at once, without hiding, when the UI goes away meanwhile.
    Task<> ShowEffect(std::string character, int count, float duration);

    bool IsIncrease() const { return increase_; }
    Label& NameLabel() { return name_; }
    Label& CountLabel() { return count_; }
    Animator& PopupAnimator() { return animator_; }

private:
    bool increase_;
    Label& name_;
    Label& count_;
    Animator& animator_;
    uint64_t generation_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class LoveEffectUI final : public RelationshipEffectUI {
public:
    explicit LoveEffectUI(std::string name = "LoveEffectUI") : RelationshipEffectUI(std::move(name), true) {}
};
class DecreaseLoveEffectUI final : public RelationshipEffectUI {
public:
    explicit DecreaseLoveEffectUI(std::string name = "DecreaseLoveEffectUI") : RelationshipEffectUI(std::move(name), false) {}
};
class FriendshipEffectUI final : public RelationshipEffectUI {
public:
    explicit FriendshipEffectUI(std::string name = "FriendshipEffectUI") : RelationshipEffectUI(std::move(name), true) {}
};
class DecreaseFriendshipEffectUI final : public RelationshipEffectUI {
public:
    explicit DecreaseFriendshipEffectUI(std::string name = "DecreaseFriendshipEffectUI")
        : RelationshipEffectUI(std::move(name), false) {}
};

}  // namespace orvane
