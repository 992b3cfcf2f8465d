#pragma once
// What the chapter service needs of the story-graph player, which is built on top of it: the
// stat store it seeds from the script variables, the tester overrides' switch and the queue of
// the node a chapter's next visit starts from, and the stats and flags as they stood when the
// chapter's last play-through began, which a restart puts back. The player registers a service that is one.
#include <string_view>

#include "story/StatType.h"

namespace orvane {

class IStoryGraphStats {
public:
    virtual ~IStoryGraphStats() = default;
    virtual bool OverridesActive() const = 0;
    virtual int GetStat(StatType type, std::string_view character) const = 0;
    virtual void SetStat(StatType type, int value, std::string_view character) = 0;
    virtual void QueueLaunchFromNode(std::string_view nodeGuid) = 0;
    // False when no play-through was begun yet.
    virtual bool RestoreChapterStartStats() = 0;
};

}  // namespace orvane
