/*
 * Checks three local device services that need no hardware: one records the vibrations asked of
 * it, the other two report values set by the test. Those values come in through JSON settings at
 * construction or through a setter afterwards, and both ways are covered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdk/LocalGyroscope.h"
#include "platform/sdk/LocalReachability.h"
#include "platform/sdk/LocalVibration.h"

namespace orvane {
namespace {

// The fixed effects are recorded with their lengths, 50 for a pop and 100 for a peek, while a
// pattern keeps its whole list, the leading 0 included.
TEST(LocalVibrationTest, RecordsEveryVibrationWithItsLengths) {
    LocalVibration vibration;
    vibration.Initialize();
    vibration.VibratePop();
    vibration.VibratePeek();
    vibration.Vibrate(250);
    vibration.VibratePattern({0, 100, 50, 100});
    EXPECT_TRUE(vibration.IsInitialized());
    EXPECT_EQ(vibration.Records(), (std::vector<LocalVibration::Record>{
                                       {"pop", {50}}, {"peek", {100}}, {"vibrate", {250}}, {"pattern", {0, 100, 50, 100}}}));
}

// The configured rate stays hidden behind a default RotationRate until the gyroscope is enabled;
// after that a new rate shows at once, with no frame in between.
TEST(LocalGyroscopeTest, ReportsTheSetRateOnlyWhileEnabled) {
    LocalGyroscope gyroscope(LocalGyroscope::Settings::FromJson({{"rotationRate", {0.5, -0.25, 0}}}));
    EXPECT_FALSE(gyroscope.Enabled());
    EXPECT_EQ(gyroscope.RotationRateUnbiased(), RotationRate{});
    gyroscope.SetEnabled(true);
    EXPECT_EQ(gyroscope.RotationRateUnbiased(), (RotationRate{0.5f, -0.25f, 0}));
    gyroscope.SetRotationRate({0.04f, 0, 0});
    EXPECT_EQ(gyroscope.RotationRateUnbiased(), (RotationRate{0.04f, 0, 0}));
}

TEST(LocalReachabilityTest, ReportsTheSetReachability) {
    // Each value goes through its text form, so this also checks that the settings read what
    // ToString writes.
    for (auto expected : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrier,
                          NetworkReachability::ViaLocalArea}) {
        LocalReachability reachability(LocalReachability::Settings::FromJson({{"reachability", ToString(expected)}}));
        EXPECT_EQ(reachability.Reachability(), expected);
    }
    LocalReachability reachability(LocalReachability::Settings{});
    reachability.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(reachability.Reachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace orvane
