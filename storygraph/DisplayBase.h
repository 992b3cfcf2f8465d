#pragma once
// Navigation of a story-graph chapter: where a visit starts (a queued node, the saved position,
// or the first node), the move along a chosen link past locked nodes, the condition dispatcher
// and the saved position, all in player preferences.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "storygraph/StoriesStorage.h"

namespace orvane {

class DisplayBase : public Component {
public:
    static constexpr const char* LastStoryIndexKey = "LastStoryIndex";
    static constexpr const char* LastNodeIndexKey = "LastNodeIndex";
    static constexpr const char* PendingLaunchNodeKey = "DevLaunchNodeGuid";
    static constexpr int kMaxSkippedLockedNodes = 1000;

    // Condition names answered by events of the script chapters' story path.
    static const std::map<std::string, std::vector<std::string>, std::less<>> ChapterEventAliases;

    // Set before the component wakes (the scene does it).
    std::shared_ptr<const StoriesStorage> storiesStorage;

    const StoryObject* story = nullptr;
    const NodeData* currentNode = nullptr;
    bool lastNode = false;
    bool isResumingSession = false;

    static void QueueLaunchFromNode(std::string_view nodeGuid);

    // Chooses the start position; run when the component wakes.
    void ChooseStartPosition();
    bool TryApplyPendingLaunch();
    void StartFromFirstNode();
    bool TryFindNode(std::string_view nodeId, const StoryObject*& foundStory, const NodeData*& foundNode) const;

    const NodeData* GetNextNodeByChoice(int choiceId) const;
    virtual void NextNode(int choiceId);
    const NodeData* SkipLockedNodes(const NodeData* node) const;

    static bool IsNodeUnlocked(const NodeData& node) { return IsConditionMet(node.eventID); }
    static bool IsConditionMet(std::string_view condition);
    static bool IsScriptEventInPath(std::string_view eventName);
    static bool TryEvaluateNessaKorrCharacter(std::string_view condition, bool& result);
    static int DominantNessaKorrCharacter();

    // The current part and node; does not write the preferences file.
    void Save() const;

protected:
    void Awake() override { ChooseStartPosition(); }
    // The navigation step itself, without what a derived player adds around it.
    void MoveToNextNode(int choiceId);
    // On an end node that names the part after it: that part's first node becomes current.
    bool TryEnterNextStoryPart();
};

}  // namespace orvane
