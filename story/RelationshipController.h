#pragma once
// The relationship cards of the game menu: one card per character, side by side in a container
// that moves by one card width per arrow. The cards are made once and refreshed each time the
// menu becomes visible, on a locale change and when the history variables have been restored
// (a game slot loaded while the menu is open).
//
// Widgets: "_container" with one card per character, named by its id; buttons "_leftArrow" and
// "_rightArrow". An arrow is interactable only while there is a card on its side.
#include <string>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "story/CharacterParametersCard.h"

namespace orvane {

class ManagedUI;

class RelationshipController final : public Widget {
public:
    // The container's width in the portrait reference, which is one card's step.
    static constexpr float kDefaultCardSize = 920;

    // `titleUI` is the menu whose visibility the cards follow.
    RelationshipController(std::string name, ManagedUI& titleUI, const std::vector<CharacterParameterInfo>& infos,
                           float cardSize = kDefaultCardSize);
    ~RelationshipController() override;

    // Refreshes every card when `needUpdate` is true; false does nothing.
    void UpdateUI(bool needUpdate);
    void OnLeftButtonClick();
    void OnRightButtonClick();
    // The container by one card width: to the right for the left arrow, and the other way.
    void MoveRect(bool isLeft);
    void UpdateArrows(int index);

    const std::vector<CharacterParametersCard*>& Cards() const { return cards_; }
    int CurrentIndex() const { return currentIndex_; }
    float CardSize() const { return cardSize_; }
    Widget& Container() { return *container_; }
    Button& LeftArrow() { return *leftArrow_; }
    Button& RightArrow() { return *rightArrow_; }

private:
    void Connect();

    ManagedUI& titleUI_;
    Widget* container_;
    Button* leftArrow_;
    Button* rightArrow_;
    std::vector<CharacterParametersCard*> cards_;
    int currentIndex_ = 0;
    float cardSize_;
    SubscriptionBag subscriptions_;
    Subscription initialized_;
};

}  // namespace orvane
