/*
 * Checks how the local SDK services load their settings from JSON files under a content root. The
 * shipped files must give the expected values and leave the log empty. A temporary root then
 * supplies a missing, a broken and a partly wrong file: loading still returns settings, logs the
 * problem and falls back to defaults, for the whole file or for one value.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/sdk/LocalAdsSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/LocalGyroscope.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalReachability.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/SdkSettingsFile.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

TEST(SdkSettingsFileTest, TheShippedSettingsLoadCleanlyWithTheirDefaults) {
    ScopedLogCapture capture;
    // The macro comes from the build, so these checks read the real content files.
    const std::filesystem::path root = ORVANE_CONTENT_DIR;
    EXPECT_EQ(LocalAnalyticsSdk::Settings::Load(root).dependencyStatus, DependencyStatus::Available);
    auto ads = LocalAdsSdk::Settings::Load(root);
    EXPECT_DOUBLE_EQ(ads.rewarded.readyDelaySeconds, 2);
    EXPECT_DOUBLE_EQ(ads.interstitial.readyDelaySeconds, 2);
    EXPECT_TRUE(ads.autoLoad);
    auto store = LocalStore::Settings::Load(root);
    EXPECT_EQ(store.outcome, LocalStore::PurchaseOutcome::Confirm);
    // Adding or removing a shipped product means changing this number.
    EXPECT_EQ(store.products.size(), 18u);
    for (const auto& product : store.products) {
        EXPECT_GT(product.localizedPrice, 0) << product.id;
        EXPECT_FALSE(product.localizedPriceText.empty()) << product.id;
        EXPECT_EQ(product.isoCurrencyCode.size(), 3u) << product.id;
    }
    EXPECT_EQ(LocalNotifications::Settings::Load(root).permissionAnswer, NotificationPermission::Allowed);
    EXPECT_EQ(LocalGyroscope::Settings::Load(root).rotationRate, RotationRate{});
    EXPECT_EQ(LocalReachability::Settings::Load(root).reachability, NetworkReachability::ViaLocalArea);
    // Covers every log level, not only warnings. The streamed text is evaluated only on failure,
    // when there is a first line to read.
    EXPECT_TRUE(capture->Lines().empty()) << capture->Lines().front().text;
}

TEST(SdkSettingsFileTest, MissingBrokenOrMistypedSettingsFallBackToTheDefaults) {
    testing::TempDir root;
    // An output stream does not create directories, so this one must exist before the files are
    // written. Analytics gets no file, which makes it the missing case.
    std::filesystem::create_directories(root / "config/sdk");
    std::ofstream(SdkSettingsFile::PathOf("Store", root.Path())) << "{ \"outcome\": ";
    std::ofstream(SdkSettingsFile::PathOf("Ads", root.Path())) << R"({"adDurationSeconds": "long", "autoLoad": false})";

    ScopedLogCapture capture;
    EXPECT_EQ(LocalAnalyticsSdk::Settings::Load(root.Path()).dependencyStatus, DependencyStatus::Available);
    // A missing file is a warning, while one that cannot be parsed is an error.
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[SDK] No settings file " +
                                                         SdkSettingsFile::PathOf("Analytics", root.Path()).string() +
                                                         "; using the defaults"));
    EXPECT_TRUE(LocalStore::Settings::Load(root.Path()).products.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "[SDK] Settings file " +
                                                       SdkSettingsFile::PathOf("Store", root.Path()).string() +
                                                       " is not a JSON object; using the defaults"));
    auto ads = LocalAdsSdk::Settings::Load(root.Path());
    // The text "long" is rejected and the default of 5 stays, without affecting the other value in
    // the file.
    EXPECT_DOUBLE_EQ(ads.adDurationSeconds, 5);
    EXPECT_FALSE(ads.autoLoad) << "the good values of a file still count";
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "[SDK] Setting 'adDurationSeconds' has the wrong kind of value; using the default"));
}

}  // namespace
}  // namespace orvane
