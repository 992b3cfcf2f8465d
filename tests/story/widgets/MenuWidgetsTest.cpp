/*
 * Checks four small menu widgets one by one, each built directly in the test without the story
 * engine. The rating dialog and the window switcher are driven by clicks and pointer events, and
 * their result is read from events, requested addresses and what is shown. The author line and the
 * camera size are checked by comparing computed values. The rating tests share the application's
 * list of requested addresses, which keeps growing, so they compare its size before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "story/widgets/AuthorNameChat.h"
#include "story/widgets/RatingUI.h"
#include "story/widgets/ScaleWidthCamera.h"
#include "story/widgets/WindowSwitcher.h"

namespace orvane {
namespace {

// Draws the row from left to right, so two lit stars out of five read "**...", and a gap or a
// wrong order would show too.
std::string Lit(const StarsGroup& group) {
    std::string lit;
    for (const Star* star : group.Stars()) lit += star->IsLit() ? '*' : '.';
    return lit;
}

struct RatingCase {
    int clickedStar;  // 0 for none
    int sent;
    bool storePage;
};

TEST(RatingUITest, SendGivesTheClickedCountAndFourOrFiveStarsOpenTheStorePage) {
    // Covers both sides of the limit: 3 sends its count without opening a page, while 4 and 5 open
    // it. Sending without a click still raises the event, with a count of 0.
    const RatingCase cases[] = {{0, 0, false}, {3, 3, false}, {4, 4, true}, {5, 5, true}};
    for (const auto& c : cases) {
        RatingUI rating;
        std::vector<int> sent;
        auto subscription = rating.SendRatingEvent().Subscribe([&](int count) { sent.push_back(count); });
        // Earlier cases leave their entries in the list, so a new request shows as growth. When 5
        // is tested, the page opened for 4 is already there.
        const size_t pagesBefore = Application::RequestedUrls().size();
        // Stars are indexed from 0 while the count starts at 1, so a rating of 4 clicks index 3.
        if (c.clickedStar > 0) rating.Stars().OnStarClick(c.clickedStar - 1);
        rating.OnSendRatingButtonClick();
        EXPECT_EQ(sent, std::vector<int>{c.sent}) << c.clickedStar;
        const bool opened = Application::RequestedUrls().size() > pagesBefore;
        EXPECT_EQ(opened, c.storePage) << c.clickedStar;
        if (opened) {
            EXPECT_EQ(Application::RequestedUrls().back(), RatingUI::kStorePage);
        }
    }
}

TEST(RatingUITest, HoverPreviewsAndLeavingGoesBackToTheClickedCount) {
    RatingUI rating;
    rating.Show();
    auto& stars = rating.Stars();
    EXPECT_EQ(Lit(stars), ".....");
    // Index 1 is the second star, so the clicked count becomes 2. Pointing at index 2 then lights
    // three stars without changing that count, and leaving goes back to two.
    ASSERT_TRUE(stars.Stars()[1]->Click());
    stars.Stars()[2]->PointerEnter();
    EXPECT_EQ(Lit(stars), "***..");
    stars.Stars()[2]->PointerExit();
    EXPECT_EQ(Lit(stars), "**...");
    EXPECT_EQ(stars.CountEnableStars(), 2);
    bool cancelled = false;
    auto subscription = rating.CancelEvent().Subscribe([&] { cancelled = true; });
    rating.OnCancelButtonClick();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(stars.CountEnableStars(), 2) << "the dialog keeps its count";
}

class WindowSwitcherTest : public ::testing::Test {
protected:
    // The title sits inside its window's group, but the tab button hangs directly under the root,
    // so hiding a group does not take away the tab that brings it back. The window entries hold
    // pointers to widgets owned by `root`.
    WindowSwitcherTest() {
        for (const char* name : {"Story", "Outfits", "Stamps"}) {
            auto& group = root.AddChild<CanvasGroup>(name);
            auto& title = group.AddChild<Label>("Title", name);
            auto& button = root.AddChild<Button>(std::string(name) + "Tab");
            windows.emplace_back(&group, &title, &button);
        }
    }
    // "1 0 0": which windows are shown.
    std::string Shown(const WindowSwitcher& switcher) const {
        std::string shown;
        for (const auto& window : switcher.Windows()) {
            // A window counts as shown when its group is opaque, interactable and blocks raycasts,
            // and its title is active. One that was switched halfway reads as '0'.
            const bool visible = window.Group()->Alpha() == 1 && window.Group()->Interactable() &&
                                 window.Group()->BlocksRaycasts() && window.WindowName()->IsActiveSelf();
            shown += visible ? '1' : '0';
        }
        return shown;
    }
    // Declared before `windows`, so the widgets outlive the entries that point to them.
    Widget root{"root"};
    std::vector<WindowSwitcher::Window> windows;
};

TEST_F(WindowSwitcherTest, OneWindowIsShownAtATimeAndItsTabShowsIt) {
    WindowSwitcher switcher(windows);
    EXPECT_EQ(Shown(switcher), "100");
    switcher.Windows()[2].Button()->Click();
    EXPECT_EQ(Shown(switcher), "001");
    switcher.Windows()[2].Button()->Click();
    EXPECT_EQ(Shown(switcher), "001") << "its own tab again changes nothing";
    switcher.DisableAllWindows();
    EXPECT_EQ(Shown(switcher), "000");
    // Hiding the windows does not forget the selection: the third one, whose tab was clicked last,
    // is still the current window.
    EXPECT_EQ(switcher.CurrentWindow(), &switcher.Windows()[2]);
}

TEST(AuthorNameChatTest, TheLineShowsTheAuthorBeforeTheMessage) {
    Label finalText("Final"), message("Message", "Hello"), author("Author");
    AuthorNameChat chat(&finalText, &message, &author);
    chat.SetText("");
    // An empty author leaves out the separator as well, so the bare message remains.
    EXPECT_EQ(finalText.Text(), "Hello");
    chat.SetTextColor(Color{1, 0, 0, 1});
    // Setting a colour wraps the author part in a tag even when the name is empty, and the
    // separator appears with it. The channels are written as two hex digits each, so red with full
    // alpha becomes FF0000FF.
    EXPECT_EQ(finalText.Text(), "<color=#FF0000FF></color>: Hello");
    chat.SetText("Miral");
    // Setting the text builds the line again from the plain name, without the colour tag from
    // before.
    EXPECT_EQ(finalText.Text(), "Miral: Hello");
    // Without an author label, the getters fall back to an empty text and a clear colour.
    AuthorNameChat empty(&finalText, &message, nullptr);
    EXPECT_EQ(empty.Text(), "");
    EXPECT_EQ(empty.TextColor(), Color::Clear());
}

TEST(ScaleWidthCameraTest, APortraitScreenGivesItsSquaredRatioPlusTheExtra) {
    // 1920 / 1080 is about 1.778, its square about 3.16, and adding the extra 4.5 gives about
    // 7.66.
    EXPECT_NEAR(ScaleWidthCamera::OrthographicSize(1080, 1920, 4.5f), 7.66f, 0.01f);
}

}  // namespace
}  // namespace orvane
