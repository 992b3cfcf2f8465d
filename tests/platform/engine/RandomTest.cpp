/*
 * Draws many values from generators with fixed seeds and checks their bounds, spread and mean,
 * then checks that equal seeds repeat equal sequences. The shared generator is static state, so
 * the last test also covers seeding it and resetting it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/StaticState.h"

namespace orvane {
namespace {

// With four possible values, the chance that 2000 draws miss a given one is 0.75 to the power
// 2000, which is practically zero.
constexpr int kDraws = 2000;

TEST(RandomTest, IntegerRangesExcludeTheUpperEnd) {
    struct Case {
        int a, b;
        std::set<int> expected;  // every value that must show up, and nothing else
    };
    const std::vector<Case> cases = {
        {0, 4, {0, 1, 2, 3}},
        {-3, -1, {-3, -2}},
        {1, 2, {1}},
        {5, 5, {5}},  // empty range gives a
        {7, 3, {7}},  // reversed gives a
    };
    // A fixed seed makes the outcome the same on every run.
    Random random(1);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(random.Range(c.a, c.b));
        EXPECT_EQ(seen, c.expected) << c.a << ".." << c.b;
    }
    // The width of this range is 4294967295, which does not fit a signed int, so computing it as b
    // - a in int would overflow.
    for (int i = 0; i < kDraws; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangesStayBetweenTheEndsInEitherOrder) {
    struct Case {
        float a, b;
    };
    // For -FLT_MAX to FLT_MAX the difference overflows a float to infinity, so the range cannot be
    // scaled by a plain float subtraction.
    const std::vector<Case> cases = {{1.0f, 2.0f}, {5.0f, -5.0f}, {-1e30f, 1e30f}, {-FLT_MAX, FLT_MAX}, {0.25f, 0.25f}};
    Random random(2);
    for (const auto& c : cases) {
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        // Each extreme starts at the opposite end, so the draws themselves have to move it.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < kDraws; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_GE(value, low) << c.a << ".." << c.b;
            ASSERT_LE(value, high) << c.a << ".." << c.b;
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // Spread over the range, not stuck at one end.
        const double margin = (static_cast<double>(high) - low) * 0.05;
        // For 5 and -5 the margin is 0.5, so some draw must be at most -4.5 and another at least
        // 4.5.
        EXPECT_LE(smallest, low + margin) << c.a << ".." << c.b;
        EXPECT_GE(largest, high - margin) << c.a << ".." << c.b;
    }
    EXPECT_EQ(random.Range(0.25f, 0.25f), 0.25f);
}

TEST(RandomTest, UnitValueCoversZeroToOne) {
    Random random(3);
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of 2000 uniform draws has a standard error of about 0.0065, so 0.05 leaves ample
    // room.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.05);
}

TEST(RandomTest, SeedsRepeatSequencesAndTheSharedSourceIsSeedable) {
    // Takes the generator by reference, so the draws advance the caller's object.
    auto draws = [](Random& random) {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(random.Range(0, 1000));
        return out;
    };
    Random a(99);
    Random b(99);
    EXPECT_EQ(draws(a), draws(b));
    Random::Seed(99);
    Random c(99);
    EXPECT_EQ(draws(Random::Shared()), draws(c));
    // b has already drawn 20 values, so this checks that reseeding restarts the sequence.
    b.Reseed(5);
    Random d(5);
    EXPECT_EQ(draws(b), draws(d));
    // After a reset the shared source no longer replays the old seed.
    Random::Seed(99);
    StaticState::ResetAll();
    Random e(99);
    EXPECT_NE(draws(Random::Shared()), draws(e));
}

}  // namespace
}  // namespace orvane
