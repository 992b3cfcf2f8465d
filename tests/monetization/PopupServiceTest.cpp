/*
 * Shows gift popups and checks which variant each family picks, when the variants change, and how
 * popups stack and close. The service is a static instance that the fixture initialises, and its
 * indices and last change date live in PlayerPrefs, where tests read or plant them. A manual wall
 * clock lets days pass at once. By default the templates come from the game content, so renaming
 * or removing one there breaks tests here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "monetization/PopupService.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/UIManager.h"
#include "support/TempDir.h"

namespace orvane::popuptest {

using namespace std::chrono_literals;
using Popup = PopupService::Popup;

class PopupServiceTest : public testing::EngineFixture {
protected:
    PopupServiceTest() {
        Resources::SetRoot(ORVANE_CONTENT_DIR);
        // The clock is a member, so it is already built when this constructor body runs.
        WallClock::SetCurrent(wallClock);
        PopupService::Initialize();
    }

    static PopupService& popups() { return *PopupService::Instance(); }
    static std::vector<Popup*> Shown() {
        std::vector<Popup*> shown;
        Canvas& canvas = popups().GetPopupsCanvas();
        // Children come in the order they were shown, so the last entry is the newest popup. The
        // cast gives null for a child of another type.
        for (size_t i = 0; i < canvas.ChildCount(); ++i) shown.push_back(dynamic_cast<Popup*>(&canvas.ChildAt(i)));
        return shown;
    }
    // The order is reward, small, big, and the expected lists below rely on it. A key that was
    // never stored reads as 0.
    static std::vector<int> Indices() {
        return {PlayerPrefs::GetInt(PopupService::RewardAdsKey), PlayerPrefs::GetInt(PopupService::BuySmallKey),
                PlayerPrefs::GetInt(PopupService::BuyBigKey)};
    }
    // The stamp is in local time, so the starting moment reads as 13:05:09 and not 10:05:09.
    std::string Stamp() const { return TimeFormat::FormatIso8601(wallClock->LocalNow()); }

    // 10:05:09 UTC seen from UTC+3.
    std::shared_ptr<ManualWallClock> wallClock =
        std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 10, 5, 9), 180);
};

TEST_F(PopupServiceTest, InitializeMakesOneServiceWithTheVariantTable) {
    PopupService* first = PopupService::Instance();
    ASSERT_NE(first, nullptr);
    PopupService::Initialize();
    EXPECT_EQ(PopupService::Instance(), first);

    const std::map<PopupType, std::vector<std::string>> expected = {
        {PopupType::RewardAds, {"RewardAds1", "RewardAds2", "RewardAds3"}},
        {PopupType::BuySmall, {"BuySmall1", "BuySmall2", "BuySmall3"}},
        {PopupType::BuyBig, {"BuyBig1", "BuyBig2", "BuyBig3"}},
    };
    EXPECT_EQ(popups().PopupNamesByType(), expected);
}

TEST_F(PopupServiceTest, EveryVariantTemplateIsInTheGameContent) {
    ScopedLogCapture capture;
    for (const auto& [type, names] : popups().PopupNamesByType()) {
        for (const auto& name : names) {
            SCOPED_TRACE(name);
            auto content = Resources::LoadJson("Popups/" + name);
            // Has to be an assert, because the next line reads from the optional.
            ASSERT_TRUE(content.has_value());
            EXPECT_FALSE(content->at("texts").empty());
        }
    }
    // Checks the log as well, so a template that loads but complains on the way also fails.
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(PopupServiceTest, TheFirstPopupEverStampsTheDateAndMovesEveryFamilyOn) {
    popups().ShowPopup(PopupType::BuyBig);

    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    Popup& popup = *shown[0];
    // With no stored date the variants move on before the popup is chosen: the index goes from 0
    // to 1, which is the second name in the table.
    EXPECT_EQ(popup.Name(), "BuyBig2");
    EXPECT_TRUE(popup.IsActiveInHierarchy());
    EXPECT_EQ(popup.Find<Label>("GiftTitle")->Text(), "A gift from Pelk");
    EXPECT_EQ(popup.Find<Label>("Souls")->Text(), "700");
    EXPECT_EQ(popup.RemainingTime(), TimeSpan(std::chrono::days(7)));

    PlayerPrefs::Reload();  // what was stored reached the file
    // Only one family was shown, yet all three indices moved.
    EXPECT_EQ(Indices(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(PlayerPrefs::GetString(PopupService::LastChangeDataKey), Stamp());
}

TEST_F(PopupServiceTest, VariantsChangeTogetherEverySevenDays) {
    struct Step {
        TimeSpan later;  // since the step before
        PopupType type;
        const char* shown;
        TimeSpan remaining;
        std::vector<int> indices;
    };
    // The second step ends one second short of seven days, so the variants stay and 1 second
    // remains. One more second makes exactly seven days, and index 1 becomes 2. The next change
    // wraps from 2 to 0. A gap of 30 days still moves one place, from 0 to 1, and not one for each
    // week missed.
    const std::vector<Step> steps = {
        {0s, PopupType::BuyBig, "BuyBig2", std::chrono::days(7), {1, 1, 1}},
        {std::chrono::days(6) + 23h + 59min + 59s, PopupType::BuySmall, "BuySmall2", 1s, {1, 1, 1}},
        {1s, PopupType::RewardAds, "RewardAds3", std::chrono::days(7), {2, 2, 2}},  // exactly 7 days
        {std::chrono::days(7), PopupType::BuyBig, "BuyBig1", std::chrono::days(7), {0, 0, 0}},  // they wrap
        {std::chrono::days(30), PopupType::BuySmall, "BuySmall2", std::chrono::days(7), {1, 1, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        wallClock->Advance(step.later);
        popups().ShowPopup(step.type);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back()->Name(), step.shown);
        EXPECT_EQ(Shown().back()->RemainingTime(), step.remaining);
        EXPECT_EQ(Indices(), step.indices);
    }
    EXPECT_EQ(Shown().size(), steps.size()) << "popups stack until closed";
}

TEST_F(PopupServiceTest, AStoredDateThatDoesNotReadBackCountsAsNone) {
    // This date is not in the form that Stamp() writes, so it cannot be read back.
    PlayerPrefs::SetString(PopupService::LastChangeDataKey, "27.12.2026 13:05:09");
    PlayerPrefs::SetInt(PopupService::BuySmallKey, 1);

    // The unreadable date triggers a change, so the planted index 1 becomes 2 and picks the third
    // name.
    EXPECT_EQ(popups().GetPopupName(PopupType::BuySmall), "BuySmall3");
    EXPECT_EQ(PlayerPrefs::GetString(PopupService::LastChangeDataKey), Stamp());
}

TEST_F(PopupServiceTest, AMissingTemplateShowsNothing) {
    testing::TempDir empty;
    // Replaces the content root set by the fixture with an empty folder.
    Resources::SetRoot(empty.Path());
    ScopedLogCapture capture;

    popups().ShowPopup(PopupType::BuySmall);

    // The whole log is compared, so this must be its only line. It names BuySmall2 because the
    // index had already moved when the template was looked up.
    EXPECT_EQ(capture->Lines(), (std::vector<LogLine>{{LogLevel::Error, "Popup BuySmall2 not found in Resources/Popups"}}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PopupServiceTest, TheCloseButtonClosesItsPopupOnly) {
    popups().ShowPopup(PopupType::RewardAds);
    popups().ShowPopup(PopupType::BuyBig);
    ASSERT_EQ(Shown().size(), 2u);

    // Entry 0 is the older of the two popups, so closing it also shows that the newest one is not
    // simply taken off the top.
    ASSERT_TRUE(Shown()[0]->Find<Button>("Close")->Click());

    // Shown() is called afresh, since a pointer to the closed popup may no longer be valid, and no
    // frame is run before the canvas is counted.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->Name(), "BuyBig2");

    ScopedLogCapture capture;
    popups().HidePopup(nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Popup instance is null"));
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(PopupServiceTest, AnUnknownFamilyIsAnError) {
    // A cast makes a value that none of the families in the variant table has.
    const auto unknown = static_cast<PopupType>(3);
    EXPECT_THROW(popups().ShowPopup(unknown), std::out_of_range);
    EXPECT_THROW(popups().GenerateNewDayData(unknown), std::out_of_range);
    // The throw has to come before any index is stored, so a bad call leaves the rotation where it
    // was.
    EXPECT_EQ(Indices(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PopupServiceTest, PopupsAreDrawnAboveEveryManagedUI) {
    // Added here and not in the fixture: the other tests show popups without registering a UI
    // manager, so the service has to work both ways.
    Engine::AddBuiltInService<UIManager>();
    Run(Engine::InitializeAsync());

    popups().ShowPopup(PopupType::BuyBig);

    Canvas& canvas = popups().GetPopupsCanvas();
    EXPECT_EQ(canvas.Name(), "NewPopupsCanvas");
    EXPECT_EQ(canvas.SortingOrder(), 500);
    EXPECT_TRUE(Engine::GetService<UIManager>().Stack().Contains(canvas));
    EXPECT_TRUE(Shown()[0]->IsBlocking()) << "the screen below takes no taps";
}

}  // namespace orvane::popuptest
