/*
 * Picks a node's dialogue, choice texts, conditions, prices and events by language or choice
 * index. Russian and English have fields of their own, while other languages are looked up in
 * translation tables and fall back to English. Displayed text goes through StoryTokens::Resolve
 * last, so tokens work in whichever language was picked. Nothing here changes the node.
 */
#include "storygraph/NodeData.h"

#include "platform/engine/AsciiText.h"
#include "storygraph/StoryTokens.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
// Gives the methods that return a reference something to refer to that outlives the call.
const std::string kEmpty;
}  // namespace

const std::array<std::string_view, 8> NodeData::AllLanguages = {"FR", "DE", "ZH", "ES", "KO", "PT", "UK", "JA"};

std::string NodeData::GetLocaleDialogue(std::string_view language) const {
    const std::string lower = ToLowerAscii(language);
    if (lower == "ru") return StoryTokens::Resolve(ruTranslatedDialogueText);
    if (lower == "en" || lower.empty()) return StoryTokens::Resolve(ENDialogueText);
    // The tables are keyed by upper-case codes, so "de" and "De" both look up "DE".
    if (auto translated = mainDialogueTranslatedOptions.TryGetValue(ToUpperAscii(lower))) {
        return StoryTokens::Resolve(*translated);
    }
    return StoryTokens::Resolve(ENDialogueText);
}

std::string NodeData::GetLocaleChoiceText(std::string_view language, int index) const {
    const std::string lower = ToLowerAscii(language);
    if (lower == "ru") {
        const bool present = index >= 0 && static_cast<size_t>(index) < choiceOptions.size();
        // A missing Russian choice gives empty text rather than the English one.
        return StoryTokens::Resolve(present ? choiceOptions[static_cast<size_t>(index)] : kEmpty);
    }
    // An index past the translated list, or a language missing from its entry, drops through to
    // the English text.
    if (lower != "en" && !lower.empty() && index >= 0 && static_cast<size_t>(index) < choiceTranslatedOptions.size()) {
        if (auto translated = choiceTranslatedOptions[static_cast<size_t>(index)].TryGetValue(ToUpperAscii(lower))) {
            return StoryTokens::Resolve(*translated);
        }
    }
    return StoryTokens::Resolve(GetEnglishChoiceText(index));
}

const std::string& NodeData::GetEnglishChoiceText(int index) const {
    switch (index) {
        case 0: return choice1ENDialogueText;
        case 1: return choice2ENDialogueText;
        case 2: return choice3ENDialogueText;
        default: return kEmpty;
    }
}

// Null means there is no such choice, while an empty string means a choice without a condition.
// The pointer refers into this node and must not outlive it.
const std::string* NodeData::GetChoiceCondition(int index) const {
    switch (index) {
        case 0: return &choice1Condition;
        case 1: return &choice2Condition;
        case 2: return &choice3Condition;
        default: return nullptr;
    }
}

int NodeData::GetChoicePrice(int index) const {
    if (index == 0) return priceForChoice1;
    if (index == 1) return priceForChoice2;
    return priceForChoice3;
}

std::vector<std::string> NodeData::GetChoiceEvents(int index) const {
    switch (index) {
        case 0: return ParseEventLines(choice1EventId);
        case 1: return ParseEventLines(choice2EventId);
        case 2: return ParseEventLines(choice3EventId);
        default: return {};
    }
}

// Splits at line breaks and semicolons, keeping the written order. "a; b\r\nc" gives "a", "b" and
// "c": the empty piece between '\r' and '\n' is dropped.
std::vector<std::string> NodeData::ParseEventLines(std::string_view raw) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Runs one step past the end so that the last piece is taken without a closing separator; the
    // size test comes first and keeps raw[i] in range.
    for (size_t i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && raw[i] != '\n' && raw[i] != '\r' && raw[i] != ';') continue;
        auto piece = TrimText(raw.substr(start, i - start));
        if (!piece.empty()) lines.emplace_back(piece);
        start = i + 1;
    }
    return lines;
}

}  // namespace orvane
