/*
 * Checks how story graph JSON becomes parts, nodes and links that can be walked: the first part by
 * chapter index, its first node, then the next node by guid and port. Mistakes in the content are
 * mended and warned about, while text that is no graph gives no storage and an error. Most tests
 * hand text straight to Parse with a made-up file name, which has to come back in the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storygraph/StoriesStorageLoader.h"
#include "storygraph/StoryGraphFixture.h"

namespace orvane {
namespace {

using Fixture = testing::StoryGraphFixture;

// Two parts; the first ends in a node that leads to the second.
constexpr const char* kGraph = R"({
  "stories": [{"ChapterIndex": 1, "StoryObject": "B"}, {"ChapterIndex": 0, "StoryObject": "A"}],
  "parts": [
    {"name": "A",
     "nodes": [{"guid": "a1", "startNode": true, "ENDialogueText": "one", "choice1Events": "old_name"},
               {"guid": "a2", "endNode": true, "nextStoryPart": "B", "sprites": ["s1", "s2"]}],
     "links": [{"guid": "a1", "targetGuid": "a2", "portId": 0}]},
    {"name": "B",
     "nodes": [{"guid": "b1", "startNode": true, "endNode": true,
                "mainDialogueTranslatedOptions": {"keys": ["DE", "FR", "DE"], "values": ["eins", "un"]}}],
     "links": []}
  ]})";

TEST_F(Fixture, LoadsPartsNodesLinksAndDefaults) {
    auto storage = StoriesStorageLoader::Parse(kGraph, "graph.json");
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->Parts().size(), 2u);
    // The chapter index decides, not the order in the list: B is listed first with index 1, but A
    // has index 0.
    const auto* first = storage->FirstPart();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "A");
    const auto* a1 = first->GetFirstNode();
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->guid, "a1");
    // The JSON of a1 gives no choices, so this is the default.
    EXPECT_EQ(a1->choices, 1);
    // The JSON key is choice1Events although the field is choice1EventId.
    EXPECT_EQ(a1->choice1EventId, "old_name");
    const auto* a2 = first->GetNextNode("a1", 0);
    ASSERT_TRUE(a2);
    // The part name has become a pointer to the part itself, even though B stands after A in the
    // file.
    EXPECT_EQ(a2->nextStoryPart, storage->FindPart("B"));
    EXPECT_EQ(a2->sprites, (std::vector<std::string>{"s1", "s2"}));
    // Node a1 has a link for port 0 only; a port without a link gives null, not the nearest link.
    EXPECT_EQ(first->GetNextNode("a1", 1), nullptr);
    // Pairs up to the shorter list; the later duplicate would win, but it has no value.
    const auto& map = storage->FindPart("B")->nodes()[0].mainDialogueTranslatedOptions;
    // Three keys meet two values, giving DE=eins and FR=un; the second DE drops out.
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_EQ(map["DE"], "eins");
    // Key and value lists of unequal length therefore pass without a warning.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
}

TEST_F(Fixture, ContentMistakesAreWarnedAboutAndMended) {
    constexpr const char* kFaulty = R"({
      "stories": [{"ChapterIndex": 1, "StoryObject": "A"}, {"ChapterIndex": 2, "StoryObject": "Nope"}],
      "parts": [{"name": "A",
        "nodes": [{"guid": "n1", "choices": 5, "priceForChoice2": -30, "eventID": "   ", "nextStoryPart": "Gone"},
                  {"guid": "n1", "choices": 0}],
        "links": [{"guid": "n1", "targetGuid": "ghost"}]}]})";
    auto storage = StoriesStorageLoader::Parse(kFaulty, "faulty.json");
    ASSERT_TRUE(storage);
    // A duplicate guid does not remove a node: both stay in the list and both are mended, though
    // the first is the one used for the guid.
    const auto& nodes = storage->FindPart("A")->nodes();
    EXPECT_EQ(nodes[0].choices, 3);
    EXPECT_EQ(nodes[0].priceForChoice2, 0);
    EXPECT_EQ(nodes[0].eventID, "");
    EXPECT_EQ(nodes[1].choices, 1);
    // Warnings cover single nodes as well as references between nodes, parts and stories; none of
    // them stops the load.
    const std::vector<std::string> expected = {
        "[Scenara] faulty.json: node 'n1': choices 5 is outside 1 to 3; it counts as 3",
        "[Scenara] faulty.json: node 'n1': priceForChoice2 is negative; it counts as 0",
        "[Scenara] faulty.json: node 'n1': eventID holds only blanks; it counts as no condition",
        "[Scenara] faulty.json: node 'n1': choices 0 is outside 1 to 3; it counts as 1",
        "[Scenara] faulty.json: node 'n1': duplicate guid in part 'A'; the first node is used",
        "[Scenara] faulty.json: part 'A' has no start node",
        "[Scenara] faulty.json: node 'n1': nextStoryPart names the unknown part 'Gone'",
        "[Scenara] faulty.json: story 2 names the unknown part 'Nope'",
        "[Scenara] faulty.json: no story has ChapterIndex 0, so the chapter has no first part",
        "[Scenara] faulty.json: part 'A': a link names the unknown node 'ghost'",
    };
    for (const auto& line : expected) EXPECT_TRUE(log->Contains(LogLevel::Warning, line)) << line;
    // With the count equal too, an additional warning fails the test; the order of the lines is
    // left open.
    EXPECT_EQ(log->Count(LogLevel::Warning), expected.size());
}

TEST_F(Fixture, AFileThatIsNotAGraphGivesNoStorage) {
    // Three ways to fail: text that is not JSON, JSON that is not an object, and an object whose
    // parts are not a list.
    for (const char* text : {"{not json", "[1, 2]", R"({"parts": 3})"}) {
        // Otherwise the error of the previous text would satisfy the check for this one.
        log->Clear();
        EXPECT_FALSE(StoriesStorageLoader::Parse(text, "bad.json")) << text;
        EXPECT_TRUE(log->ContainsSubstring(LogLevel::Error, "[Scenara] bad.json")) << text;
    }
}

TEST_F(Fixture, AMissingGraphIsAnError) {
    // Load takes the bare chapter name and adds the folder and the .json ending itself, as the
    // message shows.
    EXPECT_FALSE(StoriesStorageLoader::Load("NoSuchChapter"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Scenara] The story graph 'storygraph/NoSuchChapter.json' was not found"));
}

}  // namespace
}  // namespace orvane
