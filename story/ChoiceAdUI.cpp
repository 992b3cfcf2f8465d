/*
 * Asks in a loop whether to watch a video and returns true once one was watched to its reward. The
 * button handlers only set flags; WaitResult waits on them and, after a yes, awaits WatchAdAsync
 * to decide between finishing and asking again. The dialog can be destroyed while the coroutine is
 * suspended, so a weak pointer to lifetime_ tells it whether its members still exist.
 */
#include "story/ChoiceAdUI.h"

#include "monetization/AdsService.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"

namespace orvane {

namespace {

constexpr int kSortingOrder = 200;


}  // namespace

ChoiceAdUI::ChoiceAdUI(std::string name) : ManagedUI(std::move(name)) {
    SetModal(true);
    SetSortingOrder(kSortingOrder);
    auto& panel = Root().AddChild<Widget>("Panel");
    panel.AddChild<Label>("Question", "Watch a video to unlock this choice?");
    yesButton_ = &AddCaptionedButton(panel, "Yes", "Watch");
    noButton_ = &AddCaptionedButton(panel, "No", "No");
    clicks_ += yesButton_->OnClick().Subscribe([this] { OnYesButtonClick(); });
    clicks_ += noButton_->OnClick().Subscribe([this] { OnNoButtonClick(); });
}

// Expires the weak pointer held by a suspended WaitResult, which then ends with false.
ChoiceAdUI::~ChoiceAdUI() { lifetime_.reset(); }

Task<bool> ChoiceAdUI::WaitResult(CancellationToken token) {
    // Held by the coroutine itself, so it can be tested after the dialog is gone. Test it after
    // each co_await before touching a member.
    const std::weak_ptr<char> alive = lifetime_;
    Show();
    while (true) {
        // Cleared each round; otherwise the previous yes would start the next video without
        // asking, and clicks made during a video would count.
        yesClick_ = false;
        noClick_ = false;
        // The expiry test comes first so that the flags of a destroyed dialog are not read.
        auto answered = [this, alive] { return alive.expired() || yesClick_ || noClick_; };
        const bool canceled = co_await WaitUntil(answered, token).OrCanceled();
        if (alive.expired()) co_return false;
        // A no wins if both buttons were clicked before the wait noticed. Cancellation counts as a
        // no.
        if (canceled || noClick_) {
            Hide();
            co_return false;
        }
        const bool watched = co_await WatchAdAsync(token);
        if (alive.expired()) co_return false;
        if (watched) {
            Hide();
            co_return true;
        }
    }
}

// Works on locals and the service alone, so it can finish after the dialog is destroyed.
Task<bool> ChoiceAdUI::WatchAdAsync(CancellationToken token) {
    auto* ads = Engine::TryGetService<AdsService>();
    if (!ads || !ads->RewardEvent()) co_return false;
    // Followed from before the show, so a callback of the same frame is not missed.
    struct Outcome {
        bool rewarded = false;
        bool ended = false;
    };
    // Shared with the callbacks by value, so none of them refers to this coroutine's locals.
    auto outcome = std::make_shared<Outcome>();
    SubscriptionBag adEvents;
    adEvents += ads->RewardEvent()->Subscribe([outcome] { outcome->rewarded = true; });
    adEvents += ads->RewardedVideoClosedEvent()->Subscribe([outcome] { outcome->ended = true; });
    adEvents += ads->RewardedVideoFailEvent()->Subscribe([outcome](const std::string&) { outcome->ended = true; });
    const bool started = co_await ads->TryShowRewardVideo();
    if (!started) co_return false;
    // The reward comes before the close; a close alone means the video was not watched.
    auto over = [outcome] { return outcome->rewarded || outcome->ended; };
    const bool canceled = co_await WaitUntil(over, token).OrCanceled();
    co_return !canceled && outcome->rewarded;
}

}  // namespace orvane
