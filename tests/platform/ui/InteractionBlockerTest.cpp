/*
 * Checks the counting behind InteractionBlocker: each held Scope adds one, and the blocker is
 * blocked while the count is above zero. A scope gives its hold back once, through Release,
 * destruction or being assigned over.
 */
#include <gtest/gtest.h>

#include "platform/ui/InteractionBlocker.h"

namespace orvane {
namespace {

TEST(InteractionBlockerTest, CountsNestedAndOverlappingScopes) {
    InteractionBlocker blocker;
    EXPECT_FALSE(blocker.IsBlocked());
    {
        auto outer = blocker.Block();
        {
            auto inner = blocker.Block();
            EXPECT_EQ(blocker.Count(), 2);
        }
        EXPECT_TRUE(blocker.IsBlocked());  // the outer scope still holds
        EXPECT_EQ(blocker.Count(), 1);
    }
    EXPECT_FALSE(blocker.IsBlocked());

    auto first = blocker.Block();
    auto second = blocker.Block();
    first.Release();  // released out of order
    // A second Release must not lower the count again, or it would undo the hold that second still
    // has.
    first.Release();  // twice: harmless
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(blocker.Count(), 1);
    second = InteractionBlocker::Scope{};  // assigning over a held scope releases it
    EXPECT_EQ(blocker.Count(), 0);
}

TEST(InteractionBlockerTest, MovingAScopeMovesTheHoldNotTheCount) {
    InteractionBlocker blocker;
    auto scope = blocker.Block();
    InteractionBlocker::Scope moved = std::move(scope);
    EXPECT_FALSE(scope.IsHeld());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_EQ(blocker.Count(), 1);
    std::vector<InteractionBlocker::Scope> kept;
    kept.push_back(std::move(moved));
    // Growing the vector may move the scope already in it, and the count has to stay right through
    // that too.
    kept.push_back(blocker.Block());
    EXPECT_EQ(blocker.Count(), 2);
    kept.clear();
    EXPECT_EQ(blocker.Count(), 0);
}

TEST(InteractionBlockerTest, AScopeMayOutliveItsBlocker) {
    InteractionBlocker::Scope scope;
    {
        InteractionBlocker blocker;
        scope = blocker.Block();
    }
    // The blocker died first, so the scope no longer counts as held, and releasing it must not
    // reach into the dead blocker.
    EXPECT_FALSE(scope.IsHeld());
    scope.Release();
}

}  // namespace
}  // namespace orvane
