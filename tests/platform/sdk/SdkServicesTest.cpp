/*
 * Checks that the local set of SDK services can be built whole from the shipped settings without
 * logging a warning or an error.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

TEST(SdkServicesTest, CreateLocalMakesEveryStandInFromTheShippedSettings) {
    testing::TempDir data;
    ScopedLogCapture capture;
    auto services = SdkServices::CreateLocal(data.Path());
    EXPECT_TRUE(services.analytics && services.ads && services.store && services.notifications &&
                services.vibration && services.gyroscope && services.reachability && services.console);
    // The store comes back uninitialized, so its catalogue cannot be relied on yet.
    EXPECT_FALSE(services.store->IsInitialized());
    EXPECT_EQ(services.reachability->Reachability(), NetworkReachability::ViaLocalArea);
    EXPECT_EQ(capture->Count(LogLevel::Warning) + capture->Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace orvane
