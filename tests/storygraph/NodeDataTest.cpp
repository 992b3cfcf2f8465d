/*
 * Checks how a NodeData turns its stored fields into what a player reads: text by language code,
 * event lines cut from one string, and the player's typed spirit name put into the dialogue. The
 * lookups run on one sample node whose translations have deliberate gaps, so that the fallback to
 * English shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "storygraph/NodeData.h"
#include "storygraph/StoryGraphFixture.h"
#include "storygraph/StoryTokens.h"

namespace orvane {
namespace {

using Fixture = testing::StoryGraphFixture;

// The German dialogue is present but empty, the Russian choice list stops after one entry, and
// French covers the first choice alone. The expectations in the language test depend on exactly
// these gaps.
NodeData TextNode() {
    NodeData node;
    node.ENDialogueText = "English";
    node.ruTranslatedDialogueText = "Русский";
    node.mainDialogueTranslatedOptions.Set("DE", "");
    node.mainDialogueTranslatedOptions.Set("FR", "Français");
    node.choice1ENDialogueText = "Go";
    node.choice2ENDialogueText = "Stay";
    node.choiceOptions = {"Иди"};
    SerializableStringDictionary first;
    first.Set("FR", "Va");
    node.choiceTranslatedOptions = {first};
    return node;
}

TEST_F(Fixture, TextsByLanguage) {
    const NodeData node = TextNode();
    struct Case {
        const char* language;
        const char* dialogue;
    } cases[] = {{"ru", "Русский"}, {"RU", "Русский"}, {"en", "English"}, {"", "English"},
                 {"de", ""},        {"fr", "Français"}, {"ja", "English"}};
    // An entry that exists but is empty is returned as it is ("de" gives ""), while a language
    // without an entry ("ja") falls back to English. Codes match in either case.
    for (const auto& c : cases) EXPECT_EQ(node.GetLocaleDialogue(c.language), c.dialogue) << c.language;

    struct ChoiceCase {
        const char* language;
        int index;
        const char* text;
    } choices[] = {{"ru", 0, "Иди"}, {"ru", 1, ""}, {"en", 1, "Stay"}, {"en", 3, ""},
                   {"fr", 0, "Va"},  {"fr", 1, "Stay"}, {"de", 0, "Go"}};
    // Russian does not fall back: index 1 lies past its one-entry list and gives "". French index
    // 1 falls back to "Stay", and an index without any choice text gives "".
    for (const auto& c : choices) {
        EXPECT_EQ(node.GetLocaleChoiceText(c.language, c.index), c.text) << c.language << " " << c.index;
    }
}

TEST_F(Fixture, EventLinesSplitAtSeparatorsAndDropBlanks) {
    EXPECT_EQ(NodeData::ParseEventLines("a; \nb\n\n c ;"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(NodeData::ParseEventLines("  \r\n ").empty());
}

TEST_F(Fixture, TheSpiritNameIsSubstitutedWithItsMarkupEscaped) {
    NodeData node;
    // The second placeholder uses full-width parentheses, and both forms must be replaced. With no
    // name stored, the placeholder vanishes and the punctuation around it stays.
    node.ENDialogueText = "Hello, (spirit_name)! Bye, （spirit_name）.";
    EXPECT_EQ(node.GetLocaleDialogue("en"), "Hello, ! Bye, .");
    PlayerPrefs::SetString(StoryTokens::SpiritNameKey, "Ash");
    EXPECT_EQ(node.GetLocaleDialogue("en"), "Hello, Ash! Bye, Ash.");
    // A typed name never opens a tag.
    PlayerPrefs::SetString(StoryTokens::SpiritNameKey, "<b>Ash");
    const std::string shown = node.GetLocaleDialogue("en");
    EXPECT_EQ(shown.find("<b>"), std::string::npos);
    EXPECT_NE(shown.find("Ash"), std::string::npos);
}

}  // namespace
}  // namespace orvane
