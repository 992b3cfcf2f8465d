#include "platform/vn/ManagedUI.h"

#include "platform/tasks/Scheduler.h"
#include "platform/tasks/TimeKind.h"
#include "platform/vn/actors/AnimationToken.h"

namespace orvane {

ManagedUI::ManagedUI(std::string name) : name_(std::move(name)), canvas_(std::make_unique<Canvas>(name_)) {
    canvas_->SetActive(false);
    canvas_->SetAlpha(0);
}

ManagedUI::~ManagedUI() {
    // A fade that wakes up now must find the UI gone before it looks at it.
    lifetime_.reset();
    StopFade();
}

void ManagedUI::SetName(std::string name) {
    name_ = std::move(name);
    canvas_->SetName(name_);
}

void ManagedUI::Show() {
    StopFade();
    canvas_->SetActive(true);
    canvas_->SetAlpha(1);
    canvas_->SetInteractable(true);
    ChangeVisibility(true);
}

void ManagedUI::Hide() {
    StopFade();
    canvas_->SetActive(false);
    canvas_->SetAlpha(0);
    canvas_->SetInteractable(true);  // a fade-out switched it off; the next show starts clean
    ChangeVisibility(false);
}

Task<> ManagedUI::ShowAsync(float fadeSeconds, CancellationToken completion) {
    const float from = visible_ ? canvas_->Alpha() : 0.0f;
    Show();
    if (!visible_ || from >= 1 || !(fadeSeconds > 0) || completion.IsCancellationRequested() || !Scheduler::Current()) {
        co_return;
    }
    canvas_->SetAlpha(from);
    Tweener::Apply apply = [this, from](float progress) { canvas_->SetAlpha(from + (1 - from) * progress); };
    AnimationToken token(CancellationToken{}, std::move(completion));
    // A fade that starts part way through takes the part of the time that is left.
    auto fading = tweener_.Run((1 - from) * fadeSeconds, TimeKind::Unscaled, std::move(apply), std::move(token));
    co_await fading;
}

Task<> ManagedUI::HideAsync(float fadeSeconds, CancellationToken completion) {
    if (!visible_) co_return;
    const float from = canvas_->Alpha();
    if (from <= 0 || !(fadeSeconds > 0) || completion.IsCancellationRequested() || !Scheduler::Current()) {
        Hide();
        co_return;
    }
    // Ending an older fade may run its awaiter, which may show or hide this UI in turn.
    StopFade();
    if (!visible_) co_return;
    const uint64_t generation = fadeGeneration_;
    std::weak_ptr<char> alive = lifetime_;
    canvas_->SetInteractable(false);  // a UI on its way out takes no clicks
    Tweener::Apply apply = [this, from](float progress) { canvas_->SetAlpha(from * (1 - progress)); };
    AnimationToken token(CancellationToken{}, std::move(completion));
    auto fading = tweener_.Run(from * fadeSeconds, TimeKind::Unscaled, std::move(apply), std::move(token));
    co_await fading;
    if (alive.expired() || generation != fadeGeneration_) co_return;  // destroyed, or shown or hidden since
    Hide();
}

void ManagedUI::OnVisibilityChanged(bool visible) { visibilityChanged_.Raise(visible); }

void ManagedUI::StopFade() {
    ++fadeGeneration_;
    tweener_.Stop();
}

void ManagedUI::ChangeVisibility(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    OnVisibilityChanged(visible);
}

}  // namespace orvane
