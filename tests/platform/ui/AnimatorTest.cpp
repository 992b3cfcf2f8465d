/*
 * Drives one Animator through a fixed series of calls and checks both things it keeps: the ordered
 * history and the latest state, controller and parameter values. The history can be cleared
 * without touching those values.
 */
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"

namespace orvane {
namespace {

TEST(AnimatorTest, RecordsEveryCallInOrderAndKeepsTheLatestValues) {
    Animator animator("Popup");
    EXPECT_EQ(animator.CurrentState(), "");
    animator.SetController("Miral");
    animator.Play("Positive");
    animator.SetBool("InJump", true);
    animator.SetInt("Count", 3);
    animator.SetFloat("Speed", 0.5f);
    animator.SetTrigger("Damage");
    animator.SetEnabled(false);  // still recorded: callers decide what to skip
    animator.SetBool("InJump", false);
    animator.Play("NoActive");
    // The two InJump calls stay separate entries although the second replaces the value.
    // SetEnabled leaves no line of its own.
    EXPECT_EQ(animator.HistoryLines(),
              (std::vector<std::string>{"SetController Miral", "Play Positive", "SetBool InJump=true", "SetInt Count=3",
                                        "SetFloat Speed=0.5", "SetTrigger Damage", "SetBool InJump=false",
                                        "Play NoActive"}));
    // Entries count from zero, so index 3 is the fourth call, SetInt.
    EXPECT_EQ(animator.History()[3], (AnimatorCall{AnimatorCallKind::SetInt, "Count", 3}));
    EXPECT_EQ(animator.CurrentState(), "NoActive");
    EXPECT_EQ(animator.Controller(), "Miral");
    EXPECT_FALSE(animator.GetBool("InJump"));
    EXPECT_EQ(animator.GetInt("Count"), 3);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
    // A parameter that was never set reads as zero.
    EXPECT_EQ(animator.GetInt("Never"), 0);
    animator.ClearHistory();
    EXPECT_TRUE(animator.History().empty());
    EXPECT_EQ(animator.CurrentState(), "NoActive");  // clearing the record leaves the state
}

}  // namespace
}  // namespace orvane
