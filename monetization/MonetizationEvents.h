#pragma once
// The monetization events that offer schemes wait for, and the one place they are raised. No
// scheme listens yet: the game raises them here so that one can, and tests do.
#include "platform/tasks/Event.h"

namespace orvane {

enum class MonetizationEventEnum : int {
    InsufficientBalanceOpenChapter = 0,
    EndChapter = 1,
    InsufficientBalanceBuyChoice = 2,
    SecondEnter = 3,
    EnterInWardrobe = 4,
    InsufficientBalanceBuyDress = 5,
    InsufficientBalance = 6,
};

class MonetizationEvents {
public:
    static void HandleEvent(MonetizationEventEnum event);
    static Event<MonetizationEventEnum>& Raised();
};

}  // namespace orvane
