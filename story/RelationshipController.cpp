/*
 * Builds a row of character cards and slides their container one card width per arrow click. The
 * index, the container's position and the arrows' state change together in the click handlers.
 * Card contents are refreshed separately, by UpdateUI, when the menu is shown, the locale changes
 * or the history variables are restored. The last two need engine services, so those subscriptions
 * wait until the engine is initialized.
 */
#include "story/RelationshipController.h"

#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ManagedUI.h"
#include "story/HistoryPathVariablesService.h"

namespace orvane {

RelationshipController::RelationshipController(std::string name, ManagedUI& titleUI,
                                               const std::vector<CharacterParameterInfo>& infos, float cardSize)
    : Widget(std::move(name)), titleUI_(titleUI), cardSize_(cardSize) {
    container_ = &AddChild<Widget>("_container");
    container_->Rect().size.x = cardSize_;
    for (const auto& info : infos) {
        auto& card = container_->AddChild<CharacterParametersCard>(info.CharacterID);
        card.Initialize(info);
        // The number of cards made so far gives the position, so this must come before push_back:
        // at width 920 the cards stand at 0, 920 and 1840.
        card.SetCardPosition(cardSize_ * static_cast<float>(cards_.size()));
        cards_.push_back(&card);
    }
    leftArrow_ = &AddCaptionedButton(*this, "_leftArrow", "<");
    rightArrow_ = &AddCaptionedButton(*this, "_rightArrow", ">");
    subscriptions_ += leftArrow_->OnClick().Subscribe([this] { OnLeftButtonClick(); });
    subscriptions_ += rightArrow_->OnClick().Subscribe([this] { OnRightButtonClick(); });
    UpdateArrows(currentIndex_);

    subscriptions_ += titleUI_.VisibilityChanged().Subscribe([this](bool visible) { UpdateUI(visible); });
    if (Engine::IsInitialized()) {
        Connect();
    } else {
        initialized_ = Engine::InitializationFinished().Subscribe([this] {
            initialized_ = {};
            Connect();
        });
    }
}

RelationshipController::~RelationshipController() = default;

void RelationshipController::Connect() {
    // Either service may be absent; the cards then still refresh when the menu becomes visible.
    if (auto* history = Engine::TryGetService<HistoryPathVariablesService>()) {
        subscriptions_ += history->VariablesRestoredEvent().Subscribe([this] { UpdateUI(true); });
    }
    if (auto* locales = Engine::TryGetService<LocalizationManager>()) {
        subscriptions_ += locales->LocaleChanged().Subscribe([this](const std::string&) { UpdateUI(true); });
    }
}

void RelationshipController::UpdateUI(bool needUpdate) {
    if (!needUpdate) return;
    for (auto* card : cards_) card->UpdateUI();
}

void RelationshipController::OnLeftButtonClick() {
    // The index is not clamped here. The left arrow is not interactable at index 0, and a direct
    // caller has to keep to the same limit.
    --currentIndex_;
    MoveRect(true);
    UpdateArrows(currentIndex_);
}

void RelationshipController::OnRightButtonClick() {
    ++currentIndex_;
    MoveRect(false);
    UpdateArrows(currentIndex_);
}

void RelationshipController::MoveRect(bool isLeft) {
    // The container moves against the index: going from card 0 to card 1 at width 920 changes x by
    // -920, and going back adds 920.
    container_->Rect().anchoredPosition.x += isLeft ? cardSize_ : -cardSize_;
}

void RelationshipController::UpdateArrows(int index) {
    leftArrow_->SetInteractable(index > 0);
    // The size is cast before subtracting, so no cards gives -1 and not a huge unsigned value, and
    // both arrows are off. With three cards the right arrow works at index 0 and 1.
    rightArrow_->SetInteractable(index < static_cast<int>(cards_.size()) - 1);
}

}  // namespace orvane
