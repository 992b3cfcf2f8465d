/*
 * Checks the rewards for opening community links, which reach the wallet by two routes.
 * CommunityLinks::Open pays a fixed amount once for each community, while SocialNetworkService
 * pays the price carried by a link asset once for each GUID; the button puts a link asset on
 * screen. The tests start with 20 souls and compare the balance with the addresses that
 * Application was asked to open, since opening and paying are separate outcomes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BalanceTestFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "story/community/CommunityLinks.h"
#include "story/community/GoToSocialNetworkButton.h"
#include "story/community/SocialNetworkService.h"

namespace orvane {
namespace {

class CommunityRewardsTest : public testing::BalanceFixture {
protected:
    // The service is added before Start, which begins the game with 20 souls; the balances
    // expected below count from there.
    CommunityRewardsTest() {
        Engine::AddService<SocialNetworkService>();
        Start(20);
    }
    // Looked up on each call, so tests can use it before and after Restart without holding a
    // reference.
    static SocialNetworkService& Social() { return Engine::GetService<SocialNetworkService>(); }
    int Souls() { return balance().Balance().SoulCurrency; }

    const std::string telegram = CommunityLinks::TelegramUrl();
    const std::string discord = CommunityLinks::DiscordUrl();
};

TEST_F(CommunityRewardsTest, EachCommunityLinkRewardsItsFirstOpeningOnce) {
    struct Case {
        std::string address;
        bool rewarded;
        int souls;
    };
    // The rows share one wallet and depend on their order: 20 + 5 = 25 for the first community,
    // unchanged on the repeat, then 25 + 5 = 30 for the second.
    const std::vector<Case> cases = {
        {discord, true, 25}, {discord, false, 25}, {telegram, true, 30}, {telegram, false, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommunityLinks::Open(c.address, "chapter_end"), c.rewarded) << c.address;
        EXPECT_EQ(Souls(), c.souls);
    }
    // A false result from Open meant no reward, not a refusal: the repeats were opened as well.
    EXPECT_EQ(Application::RequestedUrls(), (std::vector<std::string>{discord, discord, telegram, telegram}));
    EXPECT_EQ(PlayerPrefs::GetInt("CommunityJoined_discord"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CommunityJoined_telegram"), 1);
}

TEST_F(CommunityRewardsTest, AnAddressOutsideTheCommunityIsNeitherOpenedNorRewarded) {
    // Covers an empty address, a foreign web address and a local file; the checks after the loop
    // confirm that no request went out and no souls were paid.
    for (const std::string address : {"", "https://evil.example/", "file:///etc/passwd"}) {
        EXPECT_FALSE(CommunityLinks::Open(address, "main_menu")) << address;
    }
    EXPECT_TRUE(Application::RequestedUrls().empty());
    EXPECT_EQ(Souls(), 20);
    EXPECT_EQ(CommunityLinks::PrimaryUrl("uk"), telegram);
    EXPECT_EQ(CommunityLinks::PrimaryUrl("de"), discord);
}

TEST_F(CommunityRewardsTest, ALinkAssetRewardsOncePerGuidAlsoAfterARestart) {
    // The trailing slash does not stop the address from being recognised. The second asset has the
    // same address but another GUID, which shows that use is tracked by GUID.
    SocialNetworkData link("guid-1", telegram + "/", Price(CurrencyType::SoulCurrency, 7));
    SocialNetworkData other("guid-2", telegram, Price(CurrencyType::SoulCurrency, 3));
    Social().GoToNetwork(link);
    Social().GoToNetwork(link);
    EXPECT_EQ(Souls(), 27);
    EXPECT_TRUE(Social().IsLinkUsed(link));
    EXPECT_FALSE(Social().IsLinkUsed(other));
    EXPECT_EQ(Application::RequestedUrls().size(), 2u);  // opened both times

    Settle();
    // Restarts with the same default of 20, so a lost wallet would show as 20. A forgotten GUID
    // would show as 27 + 7 = 34 after the next visit.
    Restart(20);
    EXPECT_EQ(Souls(), 27);  // the stored wallet, not the new default
    EXPECT_TRUE(Social().IsLinkUsed(link));
    Social().GoToNetwork(link);
    EXPECT_EQ(Souls(), 27);

    // The large price makes a wrong payment obvious. A refused link is not marked as used either.
    SocialNetworkData outside("guid-3", "https://evil.example", Price(CurrencyType::SoulCurrency, 100));
    Social().GoToNetwork(outside);
    EXPECT_EQ(Souls(), 27);
    EXPECT_FALSE(Social().IsLinkUsed(outside));
}

TEST_F(CommunityRewardsTest, TheButtonShowsTheRewardUntilUsedAndIsOffForOtherAddresses) {
    // Spaces around the address and extra slashes at its end are tolerated. The click pays 20 + 5
    // = 25 and hides the reward group.
    GoToSocialNetworkButton button("Community", SocialNetworkData("guid-9", " " + telegram + "// ", Price(CurrencyType::SoulCurrency, 5)), "Join");
    EXPECT_TRUE(button.IsActiveSelf());
    EXPECT_TRUE(button.RewardGroup().IsActiveSelf());
    EXPECT_EQ(button.RewardText().Text(), "+5<sprite=0>");
    EXPECT_TRUE(button.GetButton().Click());
    EXPECT_FALSE(button.RewardGroup().IsActiveSelf());
    EXPECT_EQ(Souls(), 25);

    // This address earns a reward through CommunityLinks::Open, yet the button stays hidden for
    // it, so the two accept different addresses. A button without link data is hidden too.
    GoToSocialNetworkButton chat("Chat", SocialNetworkData("guid-8", discord, Price(CurrencyType::SoulCurrency, 5)), "Chat");
    EXPECT_FALSE(chat.IsActiveSelf());
    GoToSocialNetworkButton none("None", std::nullopt, "None");
    EXPECT_FALSE(none.IsActiveSelf());
}

}  // namespace
}  // namespace orvane
