/*
 * Keeps the player's place in the story graph as a part and a node, and decides which nodes may be
 * shown. Waking picks the start from player preferences; each later step follows a link, passes
 * over locked nodes and updates lastNode, which stops further moves until another part is entered.
 * Lock checks go through IsConditionMet, which asks stats, tester overrides, event flags and the
 * script chapters' path in turn. Save records the place that the next wake reads back.
 */
#include "storygraph/DisplayBase.h"

#include <array>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "story/PathHistoryService.h"
#include "storygraph/ConditionalCommand.h"
#include "storygraph/EventsManager.h"
#include "storygraph/QaOverrides.h"
#include "storygraph/TextTrim.h"

namespace orvane {

// One listed event is enough to satisfy a name. Names are matched with their case as written,
// while the events are lowered before the path is searched.
const std::map<std::string, std::vector<std::string>, std::less<>> DisplayBase::ChapterEventAliases = {
    {"NQlivewithTovren_choice", {"Ch0ChoiceLiveWithTovrenStoryChoice"}},
    {"NQlivewithMiral_choice", {"Ch0ChoiceLiveWithMiralStoryChoice"}},
    {"savedVenrick", {"Ch10LetGoVenrickChoiceStoryChoice"}},
    {"Venrickinjail", {"Ch10SendVenrickToAutoritiesChoiceStoryChoice"}},
    {"NQkeepscontactwithPelk_choice", {"Ch4ChoiceNqWantToKeepContactCharSymp"}},
    {"NQavoidPelk_choice", {"Ch4ChoiceNQUnderstandCharSymp", "Ch4ChoiceNQBlamePelkCharSymp"}},
};

void DisplayBase::QueueLaunchFromNode(std::string_view nodeGuid) {
    PlayerPrefs::SetString(PendingLaunchNodeKey, TrimText(nodeGuid));
    // Written out at once, so the request is still there if the process ends before the component
    // next wakes.
    PlayerPrefs::Save();
}

// A queued launch wins over the saved position, and the first node is the fallback when neither
// gives a node. A saved end node is treated apart from an ordinary one, because no link is
// followed from it.
void DisplayBase::ChooseStartPosition() {
    if (TryApplyPendingLaunch()) return;
    if (PlayerPrefs::HasKey(LastStoryIndexKey)) {
        const std::string partName = PlayerPrefs::GetString(LastStoryIndexKey);
        const std::string nodeGuid = PlayerPrefs::GetString(LastNodeIndexKey);
        const StoryObject* part = storiesStorage ? storiesStorage->FindPart(partName) : nullptr;
        const NodeData* node = part ? part->GetCurrentNode(nodeGuid) : nullptr;
        if (node && !node->endNode) {
            story = part;
            currentNode = node;
            isResumingSession = true;
            lastNode = false;
            return;
        }
        // The player had finished a part that names a following one, so the visit opens that part
        // afresh and is not marked as resuming.
        if (node && node->nextStoryPart) {
            story = node->nextStoryPart;
            currentNode = story->GetFirstNode();
            isResumingSession = false;
            lastNode = currentNode && currentNode->endNode;
            return;
        }
        if (node) {
            // The last end node of the chapter: the player left on its last line. Showing it
            // again without its events lets the next tap finish the chapter.
            story = part;
            currentNode = node;
            isResumingSession = true;
            lastNode = true;
            return;
        }
        Log::Error("[Scenara] Saved node '" + nodeGuid + "' was not found in story '" + partName +
                   "'. Starting from the first node.");
    }
    StartFromFirstNode();
}

// True means that the start position has been settled, not that the node was found. A queued guid
// that matches nothing still starts from the first node, and the saved position is ignored for
// this visit.
bool DisplayBase::TryApplyPendingLaunch() {
    if (!PlayerPrefs::HasKey(PendingLaunchNodeKey)) return false;
    const std::string guid = PlayerPrefs::GetString(PendingLaunchNodeKey);
    // Removed before the lookup, so a request is used once even when its guid is unknown;
    // otherwise each later visit would repeat it.
    PlayerPrefs::DeleteKey(PendingLaunchNodeKey);
    PlayerPrefs::Save();
    const StoryObject* foundStory = nullptr;
    const NodeData* foundNode = nullptr;
    if (!IsBlankText(guid) && TryFindNode(TrimText(guid), foundStory, foundNode)) {
        story = foundStory;
        currentNode = foundNode;
        isResumingSession = false;
        lastNode = foundNode->endNode;
        Log::Info("[Scenara] Launching story '" + foundStory->name() + "' from node '" + guid + "'.");
        return true;
    }
    Log::Error("[Scenara] Node '" + guid + "' was not found. Starting from the first node.");
    StartFromFirstNode();
    return true;
}

// Without storage or a first part, both story and currentNode end up null, and the navigation
// methods check for that. A part whose first node is an end node starts with lastNode already set.
void DisplayBase::StartFromFirstNode() {
    story = storiesStorage ? storiesStorage->FirstPart() : nullptr;
    currentNode = story ? story->GetFirstNode() : nullptr;
    isResumingSession = false;
    lastNode = currentNode && currentNode->endNode;
}

bool DisplayBase::TryFindNode(std::string_view nodeId, const StoryObject*& foundStory, const NodeData*& foundNode) const {
    foundStory = nullptr;
    foundNode = nullptr;
    if (!storiesStorage) return false;
    // Parts are searched in storage order, so if two parts hold the same id the earlier one wins.
    for (const auto& entry : storiesStorage->stories) {
        if (!entry.StoryObject) continue;
        if (const auto* node = entry.StoryObject->GetCurrentNode(nodeId)) {
            foundStory = entry.StoryObject;
            foundNode = node;
            return true;
        }
    }
    return false;
}

const NodeData* DisplayBase::GetNextNodeByChoice(int choiceId) const {
    if (!story || !currentNode) return nullptr;
    return story->GetNextNode(currentNode->guid, choiceId);
}

void DisplayBase::NextNode(int choiceId) { MoveToNextNode(choiceId); }

void DisplayBase::MoveToNextNode(int choiceId) {
    // An end node has nowhere to go within its part; leaving it takes TryEnterNextStoryPart, which
    // sets lastNode anew.
    if (lastNode) return;
    // When the links run out, currentNode becomes null. Save then writes nothing, so the last
    // stored position survives.
    const NodeData* next = SkipLockedNodes(GetNextNodeByChoice(choiceId));
    currentNode = next;
    if (next) {
        lastNode = next->endNode;
        return;
    }
    Log::Error("[Scenara] Story '" + (story ? story->name() : std::string()) + "' ran out of nodes while skipping locked ones.");
    lastNode = true;
}

// Changes nothing unless the next part has a first node, so after a false result the caller still
// stands on the same end node.
bool DisplayBase::TryEnterNextStoryPart() {
    if (!currentNode || !currentNode->endNode || !currentNode->nextStoryPart) return false;
    const NodeData* first = currentNode->nextStoryPart->GetFirstNode();
    if (!first) return false;
    // Has to come before currentNode is replaced, since the next part is read from the old node.
    story = currentNode->nextStoryPart;
    currentNode = first;
    lastNode = first->endNode;
    return true;
}

// Follows the first link, choice 0, out of each locked node. End nodes are returned without
// testing their condition, so a part can still finish. Requires story to be set when a node is
// passed.
const NodeData* DisplayBase::SkipLockedNodes(const NodeData* node) const {
    for (int skipped = 0; node && !node->endNode; ++skipped) {
        // The cap breaks cycles made of locked nodes: after 1000 have been skipped, the next one
        // is returned even though it is locked.
        if (IsNodeUnlocked(*node) || skipped >= kMaxSkippedLockedNodes) return node;
        node = story->GetNextNode(node->guid, 0);
    }
    return node;
}

// The first source that recognises the condition decides, even when its answer is false; a tester
// override can therefore hide a flag that is set. An empty condition is met, which leaves nodes
// without one unlocked. A name that no source knows is not met.
bool DisplayBase::IsConditionMet(std::string_view condition) {
    if (condition.empty()) return true;
    bool result = false;
    if (ConditionalCommand::TryEvaluateCondition(condition, result)) return result;
    if (QaOverrides::TryResolve(condition, result)) return result;
    if (EventsManager::HasEvent(condition) || IsScriptEventInPath(condition)) return true;
    const auto trimmed = TrimText(condition);
    if (TryEvaluateNessaKorrCharacter(trimmed, result)) return result;
    if (auto alias = ChapterEventAliases.find(trimmed); alias != ChapterEventAliases.end()) {
        for (const auto& event : alias->second) {
            if (IsScriptEventInPath(event)) return true;
        }
    }
    return false;
}

bool DisplayBase::IsScriptEventInPath(std::string_view eventName) {
    // A missing service or an exception counts as "not in the path", so a condition check never
    // throws from here.
    try {
        auto* path = Engine::TryGetService<PathHistoryService>();
        if (!path) return false;
        return path->IsInPath(ToLowerAscii(TrimText(eventName)));
    } catch (...) {
        return false;
    }
}

// Accepts "nessakorr_char_2" or "rational_nessakorr_char" in any case, both meaning 2. The return
// value says whether the form was recognised; result says whether that character is the dominant
// one.
bool DisplayBase::TryEvaluateNessaKorrCharacter(std::string_view condition, bool& result) {
    result = false;
    const std::string lower = ToLowerAscii(condition);
    int wanted = 0;
    constexpr std::string_view kPrefix = "nessakorr_char_";
    constexpr std::string_view kSuffix = "_nessakorr_char";
    // The exact length admits one digit only, so "nessakorr_char_12" is not taken for 1 or 2.
    if (lower.size() == kPrefix.size() + 1 && lower.starts_with(kPrefix) && lower.back() >= '1' && lower.back() <= '3') {
        wanted = lower.back() - '0';
    } else if (lower.ends_with(kSuffix)) {
        const std::string_view word = std::string_view(lower).substr(0, lower.size() - kSuffix.size());
        wanted = word == "kind" ? 1 : word == "rational" ? 2 : word == "straightforward" ? 3 : 0;
    }
    if (wanted == 0) return false;
    result = wanted == DominantNessaKorrCharacter();
    return true;
}

int DisplayBase::DominantNessaKorrCharacter() {
    if (QaOverrides::Active()) {
        const int forced = QaOverrides::NessaKorrCharacter();
        if (forced >= 1 && forced <= 3) return forced;
    }
    // Slot 0 stays unused so that the digits 1 to 3 index the counts directly.
    std::array<int, 4> counts{};
    try {
        if (auto* path = Engine::TryGetService<PathHistoryService>()) {
            for (const auto& point : path->Path()) {
                // Seven characters are "nqchar" plus its digit. For "abc_nqchar2", 11 long, the
                // six characters from index 4 are "nqchar" and slot 2 goes up; shorter points
                // would make the subtraction wrap.
                if (point.size() < 7) continue;
                const char digit = point.back();
                if (digit < '1' || digit > '3') continue;
                if (std::string_view(point).substr(point.size() - 7, 6) == "nqchar") ++counts[static_cast<size_t>(digit - '0')];
            }
        }
    } catch (...) {
        // Keeps what was counted.
    }
    // Strict comparisons give ties to the lower number: counts 0, 0, 0 yield 1, and 1, 3, 3 yield
    // 2.
    int result = 1;
    if (counts[2] > counts[static_cast<size_t>(result)]) result = 2;
    if (counts[3] > counts[static_cast<size_t>(result)]) result = 3;
    return result;
}

void DisplayBase::Save() const {
    if (!story || !currentNode) return;
    PlayerPrefs::SetString(LastStoryIndexKey, story->name());
    PlayerPrefs::SetString(LastNodeIndexKey, currentNode->guid);
}

}  // namespace orvane
