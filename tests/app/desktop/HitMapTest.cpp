// The hit map: boxes inside a clip take taps only where they are drawn, and drags and the wheel
// reach a list through the cards on it but not through what catches taps.
#include <gtest/gtest.h>

#include "app/desktop/HitMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace orvane {
namespace {

class HitMapTest : public ::testing::Test {
protected:
    HitMapTest() : root("T"), list(root.AddChild<Widget>("List")), card(list.AddChild<Button>("Card")) {}

    HitTarget Tappable(Box box) {
        return {box, WidgetRef<Widget>(&card), [this](Vector2) { ++taps; }, {}, {}};
    }
    HitTarget Scrolling(Box box) {
        return {box, WidgetRef<Widget>(&list), {}, [this](Vector2 from, Vector2 to) { dragged += from.y - to.y; },
                [this](float amount) { scrolled += amount; }};
    }

    Canvas root;
    Widget& list;
    Button& card;
    HitMap hits;
    int taps = 0;
    float dragged = 0;
    float scrolled = 0;
};

TEST_F(HitMapTest, ABoxInsideAClipIsCutToItAndOneOutsideIsLeftOut) {
    hits.PushClip({0, 0, 400, 400});
    hits.PushClip({100, 100, 400, 400});  // cut to the outer clip: 100..400
    hits.Add(Tappable({300, 300, 300, 300}));
    hits.Add(Tappable({0, 0, 50, 50}));  // wholly clipped away
    hits.PopClip();
    hits.PopClip();
    hits.Add(Tappable({500, 500, 10, 10}));  // after the clips: as it is
    ASSERT_EQ(hits.Targets().size(), 2u);
    EXPECT_EQ(hits.Targets()[0].box, (Box{300, 300, 100, 100}));
    EXPECT_EQ(hits.Targets()[1].box, (Box{500, 500, 10, 10}));

    struct Case {
        Vector2 point;
        bool taken;
    };
    const Case cases[] = {{{350, 350}, true}, {{450, 450}, false}, {{20, 20}, false}, {{505, 505}, true}};
    for (const auto& c : cases) {
        taps = 0;
        EXPECT_EQ(hits.Tap(c.point), c.taken) << c.point.x;
        EXPECT_EQ(taps, c.taken ? 1 : 0) << c.point.x;
    }
}

TEST_F(HitMapTest, DragsAndTheWheelReachTheListThroughACardButNotThroughACatcher) {
    hits.Add(Scrolling({0, 0, 500, 1000}));
    hits.Add(Tappable({0, 0, 500, 200}));
    hits.AddCatcher({0, 800, 500, 200});  // a panel over the list's lower part

    const HitTarget* onCard = hits.DragAt({100, 100});
    ASSERT_NE(onCard, nullptr);
    EXPECT_EQ(onCard->widget.Get(), &list);
    onCard->drag({100, 100}, {100, 40});
    EXPECT_EQ(dragged, 60);
    EXPECT_EQ(hits.WidgetAt({100, 100}), &card);  // a tap still goes to the card

    EXPECT_TRUE(hits.Scroll({100, 100}, 120));
    EXPECT_TRUE(hits.Scroll({100, 500}, -40));
    EXPECT_EQ(scrolled, 80);

    EXPECT_EQ(hits.DragAt({100, 900}), nullptr);
    EXPECT_FALSE(hits.Scroll({100, 900}, 120));
    EXPECT_FALSE(hits.Scroll({700, 100}, 120));
    EXPECT_EQ(scrolled, 80);
}

}  // namespace
}  // namespace orvane
