/*
 * Draws a character's card either revealed or concealed, depending on script variables. Initialize
 * stores the character and picks one of two gauge blocks as the current one; UpdateUI then reads
 * the reveal flag and fills the card through ShowCharacter or HideCharacter. Until Initialize has
 * given an ID, UpdateUI does nothing. The card does not listen for variable changes, so UpdateUI
 * has to be called again after one.
 */
#include "story/CharacterParametersCard.h"

#include "platform/vn/Engine.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/actors/CharacterManager.h"

namespace orvane {

CharacterParametersCard::CharacterParametersCard(std::string name) : Widget(std::move(name)) {
    portrait_ = &AddChild<Image>("Portrait");
    name_ = &AddChild<Label>("Name", kHiddenName);
    oneParameter_ = &AddChild<CharacterParameter>("OneParameter");
    twoParameters_ = &AddChild<CharacterParameter>("TwoParameters");
    // One gauge has no share to show.
    oneParameter_->LoveSlider().SetActive(false);
    oneParameter_->FriendSlider().SetActive(false);
    // Gives the pointer a target before Initialize, since the methods below use it without a null
    // check.
    current_ = twoParameters_;
}

void CharacterParametersCard::Initialize(const CharacterParameterInfo& info) {
    characterID_ = info.CharacterID;
    current_ = info.Type == RelationshipType::Both ? twoParameters_ : oneParameter_;
    current_->SetRelationshipType(info.Type);
    current_->Show();
    portrait_->SetSpritePath(info.Portrait);
}

void CharacterParametersCard::UpdateUI() {
    if (characterID_.empty()) return;
    auto* variables = Engine::TryGetService<ScriptVariables>();
    // For the ID "Miral" the flag is "g_OpenMiralName". Without the variables service the
    // character counts as not revealed.
    const bool revealed = variables && variables->GetBool("g_Open" + characterID_ + "Name");
    if (revealed) {
        ShowCharacter();
    } else {
        HideCharacter();
    }
}

void CharacterParametersCard::ShowCharacter() {
    portrait_->SetColor(Color{1, 1, 1, 1});
    auto* characters = Engine::TryGetService<CharacterManager>();
    // The plain ID stands in when there is no character manager.
    name_->SetText(characters ? characters->GetDisplayName(characterID_) : characterID_);
    const auto [romantic, friendship] = GetValues();
    current_->SetValues(romantic, friendship);
}

void CharacterParametersCard::HideCharacter() {
    // Black at full alpha; ShowCharacter sets the color back to white.
    portrait_->SetColor(Color{0, 0, 0, 1});
    name_->SetText(kHiddenName);
    // Zeros keep the real values from showing early. On a card for both kinds the sliders rest at
    // half.
    current_->SetValues(0, 0);
}

std::pair<int, int> CharacterParametersCard::GetValues() const {
    auto* variables = Engine::TryGetService<ScriptVariables>();
    if (!variables) return {0, 0};
    // For "Miral" these are "g_MiralRelationship" for the romantic value and "g_MiralFriendship".
    return {variables->GetInt("g_" + characterID_ + "Relationship"), variables->GetInt("g_" + characterID_ + "Friendship")};
}

std::string CharacterParametersCard::DumpLine() const { return "card " + Name(); }

void CharacterParametersCard::SetCardPosition(float x) {
    // Within the container, which itself moves to scroll.
    Rect().anchoredPosition.x = x;
}

}  // namespace orvane
