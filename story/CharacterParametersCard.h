#pragma once
// One character's relationship card: portrait, name and gauges once the story has revealed the
// name ("g_Open<id>Name"), a black silhouette and a scrambled name before.
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "story/CharacterParameter.h"

namespace orvane {

struct CharacterParameterInfo {
    std::string CharacterID;
    RelationshipType Type = RelationshipType::Both;
    std::string Portrait;  // sprite path; empty for none
};

class CharacterParametersCard final : public Widget {
public:
    static constexpr const char* kHiddenName = "$%#&^@!";

    explicit CharacterParametersCard(std::string name = "CharacterParametersCard");

    void Initialize(const CharacterParameterInfo& info);
    void UpdateUI();
    void ShowCharacter();
    void HideCharacter();
    // Romantic and friendship values from the script variables; 0 when missing or not numbers.
    std::pair<int, int> GetValues() const;
    void SetCardPosition(float x);

    const std::string& CharacterID() const { return characterID_; }
    // "card Miral", so a listing tells whose card it is.
    std::string DumpLine() const override;

    Label& NameLabel() { return *name_; }
    Image& Portrait() { return *portrait_; }
    CharacterParameter& CurrentParameter() { return *current_; }

private:
    Label* name_;
    Image* portrait_;
    CharacterParameter* oneParameter_;
    CharacterParameter* twoParameters_;
    CharacterParameter* current_;
    std::string characterID_;
};

}  // namespace orvane
