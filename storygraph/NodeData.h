#pragma once
// One node of a story part: its unlock condition, its event lines, up to three choices with
// their conditions, event lines, texts and prices (seconds of time), the speaker, the texts by
// language, the sprites, background, music and sound by resource key, and, on an end node, the
// part that follows it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "storygraph/SerializableStringDictionary.h"

namespace orvane {

class StoryObject;

struct NodeRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct NodeData {
    // The codes the translated maps carry, in the authoring tool's order.
    static const std::array<std::string_view, 8> AllLanguages;

    std::string guid;
    std::string eventID;
    std::string events;
    std::string choice1Condition, choice2Condition, choice3Condition;
    std::string choice1EventId, choice2EventId, choice3EventId;
    std::vector<std::string> sprites;
    std::string characterName;
    std::string mainDialogueText;
    std::string ENDialogueText;
    std::string ruTranslatedDialogueText;
    std::string choice1ENDialogueText, choice2ENDialogueText, choice3ENDialogueText;
    int priceForChoice1 = 0, priceForChoice2 = 0, priceForChoice3 = 0;
    std::string backgroundSpr;
    bool startNode = false;
    bool endNode = false;
    int choices = 1;
    std::vector<std::string> choiceOptions;
    std::vector<SerializableStringDictionary> choiceTranslatedOptions;
    SerializableStringDictionary mainDialogueTranslatedOptions;
    NodeRect nodePosition;
    std::string soundEffect;
    std::string backgroundMusic;
    // Resolved by the loader from the part name it was stored under; null for none.
    const StoryObject* nextStoryPart = nullptr;

    // Texts with the spirit-name token resolved. "ru" and "en" (any case) read their own fields
    // even when empty; other codes read the translated maps and fall back to English.
    std::string GetLocaleDialogue(std::string_view language) const;
    std::string GetLocaleChoiceText(std::string_view language, int index) const;
    // "" beyond choice 3.
    const std::string& GetEnglishChoiceText(int index) const;
    // Null beyond choice 3.
    const std::string* GetChoiceCondition(int index) const;
    // The price field of a choice: choice 1 for 0, 2 for 1, 3 for anything else.
    int GetChoicePrice(int index) const;
    std::vector<std::string> GetNodeEvents() const { return ParseEventLines(events); }
    std::vector<std::string> GetChoiceEvents(int index) const;

    // Splits at line feeds, carriage returns and ';', trims, drops empty pieces.
    static std::vector<std::string> ParseEventLines(std::string_view raw);
};

}  // namespace orvane
