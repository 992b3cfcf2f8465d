// Test entry point: every test starts from the same static state.
#include <gtest/gtest.h>

#include "support/TestReset.h"

namespace {
class ResetStaticState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { orvane::testing::ResetStaticState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { orvane::testing::ResetStaticState(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticState);
    return RUN_ALL_TESTS();
}
