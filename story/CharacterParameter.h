#pragma once
// The gauge block of a relationship card: love and friendship values with their shares as sliders.
// A card for one kind of relationship shows only that part.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace orvane {

enum class RelationshipType { Both = 0, Friend = 1, Romantic = 2 };

class CharacterParameter final : public CanvasGroup {
public:
    // Starts hidden.
    explicit CharacterParameter(std::string name);

    void Show();
    void Hide();
    void SetRelationshipType(RelationshipType type);
    RelationshipType Type() const { return relationshipType_; }
    // The values as numbers; for Both the sliders get the shares (half and half for two zeros).
    void SetValues(int romanticValue, int friendValue);

    CanvasGroup& Love() { return *love_; }
    CanvasGroup& Friend() { return *friend_; }
    Label& LoveValue() { return *loveValue_; }
    Label& FriendValue() { return *friendValue_; }
    Slider& LoveSlider() { return *loveSlider_; }
    Slider& FriendSlider() { return *friendSlider_; }

private:
    CanvasGroup* love_;
    Label* loveValue_;
    CanvasGroup* friend_;
    Label* friendValue_;
    Slider* loveSlider_;
    Slider* friendSlider_;
    RelationshipType relationshipType_ = RelationshipType::Both;
};

}  // namespace orvane
