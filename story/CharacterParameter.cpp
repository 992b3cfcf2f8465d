/*
 * Builds a love part and a friendship part, each with a number and a slider, and updates them from
 * a relationship type and two values. The constructor creates the widgets once and keeps pointers
 * to them for the later calls. SetRelationshipType stores the type that SetValues reads, so the
 * type has to be set first for the sliders to follow the right rule.
 */
#include "story/CharacterParameter.h"

#include "core/CanvasGroupExtension.h"

namespace orvane {

CharacterParameter::CharacterParameter(std::string name) : CanvasGroup(std::move(name)) {
    love_ = &AddChild<CanvasGroup>("Love");
    loveValue_ = &love_->AddChild<Label>("LoveValue", "0");
    loveSlider_ = &love_->AddChild<Slider>("LoveSlider");
    friend_ = &AddChild<CanvasGroup>("Friend");
    friendValue_ = &friend_->AddChild<Label>("FriendValue", "0");
    friendSlider_ = &friend_->AddChild<Slider>("FriendSlider");
    // Gauges show, they take no input.
    loveSlider_->SetInteractable(false);
    friendSlider_->SetInteractable(false);
    Hide();
}

void CharacterParameter::Show() { CanvasGroupExtension::Show(*this); }
void CharacterParameter::Hide() { CanvasGroupExtension::Hide(*this); }

void CharacterParameter::SetRelationshipType(RelationshipType type) {
    relationshipType_ = type;
    // Only the alpha changes, so the invisible part stays in the tree and still gets its number
    // from SetValues.
    switch (type) {
        case RelationshipType::Both: love_->SetAlpha(1); friend_->SetAlpha(1); break;
        case RelationshipType::Romantic: love_->SetAlpha(1); friend_->SetAlpha(0); break;
        case RelationshipType::Friend: love_->SetAlpha(0); friend_->SetAlpha(1); break;
    }
}

void CharacterParameter::SetValues(int romanticValue, int friendValue) {
    loveValue_->SetText(std::to_string(romanticValue));
    friendValue_->SetText(std::to_string(friendValue));
    // With a single kind there is no share to work out, and the sliders keep their last position.
    if (relationshipType_ != RelationshipType::Both) return;
    const int sum = romanticValue + friendValue;
    // Values 30 and 10 give 30 / 40 = 0.75 for love and 0.25 for friendship. A sum of 0 would
    // divide by zero, so it is split evenly.
    const float share = sum == 0 ? 0.5f : static_cast<float>(romanticValue) / static_cast<float>(sum);
    loveSlider_->SetValue(share);
    friendSlider_->SetValue(1 - share);
}

}  // namespace orvane
