/*
 * Checks how DisplayBase picks the node a story opens at and how NextNode moves on from there. The
 * graphs are JSON text parsed by StoriesStorageLoader, and the player's state comes in through
 * PlayerPrefs as a queued node or as a saved part and node. ChooseStartPosition leaves its answer
 * in story, currentNode, isResumingSession and lastNode, which the tests read directly. Positions
 * that cannot be used show up as errors in the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "storygraph/DisplayBase.h"
#include "storygraph/StoriesStorageLoader.h"
#include "storygraph/StoryGraphFixture.h"

namespace orvane {
namespace {

// Part A: a1 (start) -> a2 (end, followed by B). Part B: b1 (start) -> b2 (end, the last).
constexpr const char* kGraph = R"({
  "stories": [{"ChapterIndex": 0, "StoryObject": "A"}, {"ChapterIndex": 1, "StoryObject": "B"}],
  "parts": [
    {"name": "A", "nodes": [{"guid": "a1", "startNode": true}, {"guid": "a2", "endNode": true, "nextStoryPart": "B"}],
     "links": [{"guid": "a1", "targetGuid": "a2"}]},
    {"name": "B", "nodes": [{"guid": "b1", "startNode": true}, {"guid": "b2", "endNode": true}],
     "links": [{"guid": "b1", "targetGuid": "b2"}]}]})";

class StartPositionTest : public testing::StoryGraphFixture {
protected:
    std::shared_ptr<const StoriesStorage> storage = StoriesStorageLoader::Parse(kGraph, "graph.json");
};

TEST_F(StartPositionTest, TheFirstRuleThatAppliesChoosesTheStart) {
    // The rows fix the order of the rules: a queued node beats a saved position, and a saved
    // position beats the first node of the first part. A queued node that is unknown does not fall
    // back to the saved position: with 'zz' queued and B/b1 saved, the start is A/a1.
    struct Case {
        const char* name;
        // Blanks around the guid are ignored: "  b1 " finds b1.
        const char* queued;  // null: no queued node
        // Null means no saved position; savedNode is then not written either.
        const char* savedPart;
        const char* savedNode;
        const char* part;
        const char* node;
        // True only when the saved node itself is opened. A saved a2 is an end node followed by
        // part B, so the start moves on to b1 and counts as a new start, not a resumed one.
        bool resuming;
        // Expected for b2 whether it was queued or saved, as no part follows it.
        bool last;
        // Null demands a log without a single error, not merely the absence of a certain message.
        const char* error;
    } cases[] = {
        {"nothing saved", nullptr, nullptr, nullptr, "A", "a1", false, false, nullptr},
        {"queued in the second part", "  b1 ", "A", "a1", "B", "b1", false, false, nullptr},
        {"queued end node", "b2", nullptr, nullptr, "B", "b2", false, true, nullptr},
        {"queued unknown", "zz", "B", "b1", "A", "a1", false, false, "[Scenara] Node 'zz' was not found. Starting from the first node."},
        {"saved node", nullptr, "B", "b1", "B", "b1", true, false, nullptr},
        {"saved end node with a next part", nullptr, "A", "a2", "B", "b1", false, false, nullptr},
        {"saved last end node", nullptr, "B", "b2", "B", "b2", true, true, nullptr},
        {"saved unknown node", nullptr, "B", "zz", "A", "a1", false, false,
         "[Scenara] Saved node 'zz' was not found in story 'B'. Starting from the first node."},
        {"saved unknown part", nullptr, "C", "b1", "A", "a1", false, false,
         "[Scenara] Saved node 'b1' was not found in story 'C'. Starting from the first node."},
    };
    for (const auto& c : cases) {
        // The rows share one set of preferences and one log, so a position or an error left by one
        // row would otherwise decide the next.
        PlayerPrefs::DeleteAll();
        log->Clear();
        if (c.queued) DisplayBase::QueueLaunchFromNode(c.queued);
        if (c.savedPart) {
            PlayerPrefs::SetString(DisplayBase::LastStoryIndexKey, c.savedPart);
            PlayerPrefs::SetString(DisplayBase::LastNodeIndexKey, c.savedNode);
        }
        DisplayBase base;
        base.storiesStorage = storage;
        base.ChooseStartPosition();
        ASSERT_TRUE(base.story) << c.name;
        ASSERT_TRUE(base.currentNode) << c.name;
        EXPECT_EQ(base.story->name(), c.part) << c.name;
        EXPECT_EQ(base.currentNode->guid, c.node) << c.name;
        EXPECT_EQ(base.isResumingSession, c.resuming) << c.name;
        EXPECT_EQ(base.lastNode, c.last) << c.name;
        // A queued node counts for one launch: its key must be gone afterwards, even when the node
        // was not found.
        EXPECT_FALSE(PlayerPrefs::HasKey(DisplayBase::PendingLaunchNodeKey)) << c.name;
        if (c.error) EXPECT_TRUE(log->Contains(LogLevel::Error, c.error)) << c.name;
        else EXPECT_EQ(log->Count(LogLevel::Error), 0u) << c.name;
    }
}

TEST_F(StartPositionTest, TheMoveSkipsLockedNodesAndStopsAtTheEnd) {
    // s -> l1 (locked) -> l2 (locked) -> open -> end; s's second link leads nowhere.
    auto graph = StoriesStorageLoader::Parse(R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}],
      "parts": [{"name": "P", "nodes": [{"guid": "s", "startNode": true, "choices": 2}, {"guid": "l1", "eventID": "never"},
        {"guid": "l2", "eventID": "never"}, {"guid": "open"}, {"guid": "end", "endNode": true, "eventID": "never"}],
        "links": [{"guid": "s", "targetGuid": "l1"}, {"guid": "s", "targetGuid": "gone"}, {"guid": "l1", "targetGuid": "l2"},
                  {"guid": "l2", "targetGuid": "open"}, {"guid": "open", "targetGuid": "end"}]}]})",
                                             "skip.json");
    DisplayBase base;
    base.storiesStorage = graph;
    base.ChooseStartPosition();
    // One call walks through both locked nodes: s leads to l1, l1 to l2, and l2 to open, the first
    // node without a condition.
    base.NextNode(0);
    ASSERT_TRUE(base.currentNode);
    EXPECT_EQ(base.currentNode->guid, "open");
    base.NextNode(0);
    ASSERT_TRUE(base.currentNode);
    EXPECT_EQ(base.currentNode->guid, "end");  // an end node is taken without its lock
    EXPECT_TRUE(base.lastNode);
    // A further move from the end node changes nothing.
    base.NextNode(0);
    EXPECT_EQ(base.currentNode->guid, "end");

    // Returns to s, so that its second link can be tried.
    base.ChooseStartPosition();
    base.NextNode(1);
    // The target 'gone' is not a node of the part, so the walk ends on no node at all. lastNode is
    // set even so, which means that lastNode does not promise a currentNode.
    EXPECT_EQ(base.currentNode, nullptr);
    EXPECT_TRUE(base.lastNode);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Scenara] Story 'P' ran out of nodes while skipping locked ones."));
}

}  // namespace
}  // namespace orvane
