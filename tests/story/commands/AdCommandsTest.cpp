// `showInterstitial` and `showReward`: unpaced, they hold the script until an ad is started or
// the ads' wait time is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryCommandsFixture.h"

namespace orvane {
namespace {

// The script alias to play, paired with the kind of ad the SDK must report as opened for it.
struct AdCase {
    const char* alias;
    AdKind kind;
};
const std::vector<AdCase> kAdCases = {{"showInterstitial", AdKind::Interstitial}, {"showReward", AdKind::Rewarded}};

class AdCommandsTest : public testing::StoryCommandsFixture {
protected:
    // The base constructor has already started the engine and loaded the ads when this subscribes,
    // so `openedKinds` starts empty and records the openings from here on.
    explicit AdCommandsTest(LocalAdsSdk::Settings settings = ReadyAds()) : StoryCommandsFixture(settings) {
        opened = adsSdk->OnAdOpened.Subscribe([this](AdKind kind, const std::string&) { openedKinds.push_back(kind); });
    }

    std::vector<AdKind> openedKinds;
    // Declared after `openedKinds`, so it is destroyed before the vector its handler writes to.
    Subscription opened;
};

TEST_F(AdCommandsTest, AReadyAdIsShownAtOnceWithoutPacing) {
    int index = 0;
    for (const auto& c : kAdCases) {
        SCOPED_TRACE(c.alias);
        // The pacer must not be due here. Otherwise an ad that opened could not be told apart from
        // one the pacer allowed.
        ASSERT_FALSE(InterstitialPacer::IsDue());
        openedKinds.clear();
        loop.Advance(3);  // the ad shown before is closed and the next one loaded
        // A name of its own per case, "Ads0" and then "Ads1", so the second case does not play the
        // first one's chapter.
        const std::string chapter = "Ads" + std::to_string(index++);
        WriteScript(chapter, std::string("@") + c.alias + "\n@set wentOn = true\n");

        Run(chapters().Load(chapter));
        EXPECT_TRUE(variables().GetBool("wentOn"));
        // Two frames more give a late or a second opening time to be recorded. The comparison
        // below is with a list of exactly one ad.
        loop.Advance(2);

        EXPECT_EQ(openedKinds, std::vector<AdKind>{c.kind});
        EXPECT_TRUE(askedPlacements.empty());
    }
}

// Makes loading fail for both kinds, so the commands never find an ad to start and have to fall
// back on the wait time.
LocalAdsSdk::Settings NoAds() {
    LocalAdsSdk::Settings settings;
    settings.rewarded.loadFails = true;
    settings.interstitial.loadFails = true;
    return settings;
}

class AdCommandsWithoutAdsTest : public AdCommandsTest {
protected:
    AdCommandsWithoutAdsTest() : AdCommandsTest(NoAds()) {}
};

TEST_F(AdCommandsWithoutAdsTest, TheScriptWaitsForTheAdsWaitTimeThenGoesOn) {
    const double waitAdTime = ads().Configuration().WaitAdTime;
    int index = 0;
    for (const auto& c : kAdCases) {
        SCOPED_TRACE(c.alias);
        const std::string chapter = "NoAds" + std::to_string(index++);
        WriteScript(chapter, std::string("@") + c.alias + "\n@set wentOn = true\n");

        Run(chapters().Load(chapter));
        // Stops one second short of the limit and then passes it by half a second: for a wait of
        // 10 s, the checks would fall at 9 s and 10.5 s.
        loop.AdvanceSeconds(waitAdTime - 1);
        // In the second case this also needs the new chapter to start without the `wentOn` that
        // the first one set.
        EXPECT_FALSE(variables().GetBool("wentOn"));
        EXPECT_TRUE(player().IsPlaying());
        loop.AdvanceSeconds(1.5);

        EXPECT_TRUE(variables().GetBool("wentOn"));
        EXPECT_FALSE(player().IsPlaying());
        EXPECT_TRUE(openedKinds.empty());
    }
}

}  // namespace
}  // namespace orvane
