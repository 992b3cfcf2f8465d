/*
 * Follows stat changes from event strings such as "Tovren_romantic_+1", run by NodeEventExecutor,
 * to the popups Scenara_StatEffectUI shows one after another. The popups are UIs of the engine's
 * UIManager, one class for each direction of love and friendship, and the tests read the screen
 * back as text through Shown and Watch. The tests step the frame loop themselves, so durations are
 * counted in frames of 0.05 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/UIManager.h"
#include "story/RelationshipEffectUI.h"
#include "storygraph/NodeEventExecutor.h"
#include "storygraph/Scenara_StatEffectUI.h"

namespace orvane {
namespace {

class StatPopupQueueTest : public testing::EngineFixture {
protected:
    StatPopupQueueTest() {
        PlayerPrefs::Reload();
        RegisterEngineServices(ContentRoot());
        UIManager::AddUI<LoveEffectUI>("LoveEffectUI");
        UIManager::AddUI<DecreaseLoveEffectUI>("DecreaseLoveEffectUI");
        UIManager::AddUI<FriendshipEffectUI>("FriendshipEffectUI");
        UIManager::AddUI<DecreaseFriendshipEffectUI>("DecreaseFriendshipEffectUI");
        // The popup classes are added to UIManager before the engine starts, and the component
        // that uses them is created after it.
        Run(Engine::InitializeAsync());
        auto& object = GameObject::Create("Popups");
        popups = &object.AddComponent<Scenara_StatEffectUI>();
        // The function itself is handed over, not its result, so the popup is looked up in
        // UIManager when the function is called.
        popups->loveIncreaseTemplate = Of<LoveEffectUI>;
        popups->loveDecreaseTemplate = Of<DecreaseLoveEffectUI>;
        popups->friendshipIncreaseTemplate = Of<FriendshipEffectUI>;
        popups->friendshipDecreaseTemplate = Of<DecreaseFriendshipEffectUI>;
        root = &object;
    }
    // The component goes first and gets time to settle, because the lookups it holds need the
    // engine's UIManager.
    ~StatPopupQueueTest() override {
        Destroy(*root);
        Settle();
        Engine::Destroy();
    }
    template <class T>
    static RelationshipEffectUI* Of() {
        return Engine::GetService<UIManager>().GetUI<T>();
    }
    // The popup on screen as "Name: label count", or "".
    std::string Shown() {
        // Other visible UIs are passed over, and the first relationship popup found is the answer;
        // a second one on screen at the same time would not be reported.
        for (auto* ui : Engine::GetService<UIManager>().GetVisibleUIs()) {
            if (auto* effect = dynamic_cast<RelationshipEffectUI*>(ui)) {
                return effect->Name() + ": " + effect->NameLabel().Text() + " " + effect->CountLabel().Text();
            }
        }
        return "";
    }
    // What showed, each time it changed, over `seconds` in frames of 0.05 s.
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> seen;
        // Shown never returns "?", so the first frame is always recorded, even when nothing is on
        // screen. That is why an empty watch gives {""} and not an empty list.
        std::string last = "?";
        for (double t = 0; t < seconds; t += 0.05) {
            loop.Advance(1, 0.05);
            const std::string now = Shown();
            if (now != last) seen.push_back(now);
            last = now;
        }
        return seen;
    }

    World world{loop};
    GameObject* root = nullptr;
    Scenara_StatEffectUI* popups = nullptr;
};

TEST_F(StatPopupQueueTest, ChangesShowOneAtATimeInOrder) {
    NodeEventExecutor::ExecuteAll({"Tovren_romantic_+1", "Miral_friendship_-2", "reputation_+1"});
    // The first popup is up at once, before any frame has run.
    EXPECT_EQ(Shown(), "LoveEffectUI: Tovren +1");
    EXPECT_TRUE(popups->IsPlaying());
    // Each popup is followed by an empty stretch, the pause before the next. Reputation has no
    // popup class of its own and appears in the friendship one.
    EXPECT_EQ(Watch(10), (std::vector<std::string>{"LoveEffectUI: Tovren +1", "", "DecreaseFriendshipEffectUI: Miral -2", "",
                                                   "FriendshipEffectUI: Репутация +1", ""}));
    EXPECT_FALSE(popups->IsPlaying());
}

TEST_F(StatPopupQueueTest, PopupsLastInRealTimeAndThePauseWaitsForGameTime) {
    Time::SetTimeScale(0);
    NodeEventExecutor::ExecuteAll({"Tovren_romantic_+1", "Daro_romantic_-1"});
    // 3 s of real time with the game paused: the first popup is gone, the second waits.
    Watch(3.5);
    EXPECT_EQ(Shown(), "");
    Watch(5);
    EXPECT_EQ(Shown(), "") << "the pause between popups counts game time";
    Time::SetTimeScale(1);
    // Six frames of 0.05 s give 0.3 s of game time, enough to finish the pause that 5 s of real
    // time did not move.
    loop.Advance(6, 0.05);
    EXPECT_EQ(Shown(), "DecreaseLoveEffectUI: Daro -1");
}

TEST_F(StatPopupQueueTest, DisablingStopsTheQueueAndHidesThePopup) {
    NodeEventExecutor::ExecuteAll({"Tovren_romantic_+1", "Miral_romantic_+1"});
    loop.Advance(2, 0.05);
    ASSERT_EQ(Shown(), "LoveEffectUI: Tovren +1");
    popups->SetEnabled(false);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(popups->IsPlaying());
    NodeEventExecutor::Execute("Daro_romantic_+1");
    EXPECT_EQ(Watch(8), (std::vector<std::string>{""})) << "neither the waiting change nor a later one shows";
    // Enabling starts with an empty queue: the Zirk change shows at once, with neither Miral nor
    // Daro ahead of it.
    popups->SetEnabled(true);
    NodeEventExecutor::Execute("Zirk_friendship_+3");
    EXPECT_EQ(Shown(), "FriendshipEffectUI: Zirk +3");
    // A popup of the stopped queue does not cut a new one of its kind short.
    Watch(3.5);
    NodeEventExecutor::Execute("Pelk_romantic_+1");
    // The Pelk popup gets up to 1 s before the stop and the Kelvo popup then runs for 2.5 s.
    // Together that is more than the 3 s or so a popup lasts, so a hide left over from Pelk would
    // have struck Kelvo before the last check.
    loop.Advance(20, 0.05);
    popups->SetEnabled(false);
    popups->SetEnabled(true);
    NodeEventExecutor::Execute("Kelvo_romantic_+2");
    loop.Advance(50, 0.05);
    EXPECT_EQ(Shown(), "LoveEffectUI: Kelvo +2");
}

}  // namespace
}  // namespace orvane
