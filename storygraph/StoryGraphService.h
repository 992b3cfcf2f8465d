#pragma once
// The story-graph player's engine service: what the chapter service asks of it (the stat store,
// the tester overrides' switch, the queued start node). RegisterStoryGraph adds it with the
// player's screen and one scene per story graph of the content, named after its file.
#include <string>
#include <string_view>

#include "platform/vn/EngineService.h"
#include "story/IStoryGraphStats.h"

namespace orvane {

class StoryGraphService final : public EngineService, public IStoryGraphStats {
public:
    bool OverridesActive() const override;
    int GetStat(StatType type, std::string_view character) const override;
    void SetStat(StatType type, int value, std::string_view character) override;
    void QueueLaunchFromNode(std::string_view nodeGuid) override;
    bool RestoreChapterStartStats() override;
};

// Registers the service, the screen and the scenes; the world must exist.
void RegisterStoryGraph();
// The scene `sceneName` plays the story graph of the same name.
void RegisterStoryGraphScene(const std::string& sceneName);

}  // namespace orvane
