/*
 * Connects the story graphs to the engine. The service methods pass their calls on to the stat,
 * snapshot and launch code, while the registration functions turn each graph resource into a scene
 * of the same name. A scene's callback builds one root object with the sound, popup and player
 * components, then hands the player its graph. A current World must exist before a graph is
 * registered.
 */
#include "storygraph/StoryGraphService.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "story/RelationshipEffectUI.h"
#include "storygraph/ChapterStatsSnapshot.h"
#include "storygraph/DisplayBase.h"
#include "storygraph/QaOverrides.h"
#include "storygraph/ScenaraUI.h"
#include "storygraph/Scenara_DisplayUI.h"
#include "storygraph/Scenara_MusicSource.h"
#include "storygraph/Scenara_StatEffectUI.h"
#include "storygraph/StatsManager.h"
#include "storygraph/StoriesStorageLoader.h"

namespace orvane {

namespace {
// The relationship popups of the script chapters serve the stat changes too.
template <class T>
RelationshipEffectUI* PopupOf() {
    // The templates hold this function rather than its result, so the popup is looked up when it
    // is asked for. Without a UI manager the answer is null.
    auto* ui = Engine::TryGetService<UIManager>();
    return ui ? ui->GetUI<T>() : nullptr;
}
}  // namespace

bool StoryGraphService::OverridesActive() const { return QaOverrides::Active(); }

int StoryGraphService::GetStat(StatType type, std::string_view character) const { return StatsManager::GetStat(type, character); }

// Goes through SetStat, so unlike AddStat it raises no StatGranted.
void StoryGraphService::SetStat(StatType type, int value, std::string_view character) { StatsManager::SetStat(type, value, character); }

void StoryGraphService::QueueLaunchFromNode(std::string_view nodeGuid) { DisplayBase::QueueLaunchFromNode(nodeGuid); }

bool StoryGraphService::RestoreChapterStartStats() { return ChapterStatsSnapshot::Restore(); }

void RegisterStoryGraphScene(const std::string& sceneName) {
    auto* world = World::Current();
    if (!world) throw std::logic_error("The story-graph scenes need an object world");
    // The name is captured by copy, so the callback does not depend on the caller's string.
    world->Scenes().RegisterScene(sceneName, [sceneName](Scene&) {
        auto& root = GameObject::Create("ScenaraPlayer");
        root.AddComponent<Scenara_MusicSource>();
        root.AddComponent<Scenara_SfxSource>();
        auto& popups = root.AddComponent<Scenara_StatEffectUI>();
        popups.loveIncreaseTemplate = PopupOf<LoveEffectUI>;
        popups.loveDecreaseTemplate = PopupOf<DecreaseLoveEffectUI>;
        popups.friendshipIncreaseTemplate = PopupOf<FriendshipEffectUI>;
        popups.friendshipDecreaseTemplate = PopupOf<DecreaseFriendshipEffectUI>;
        // A graph that does not load leaves the player without a storage; it goes back to the menu.
        auto& player = root.AddComponent<Scenara_DisplayUI>();
        // The scene name doubles as the file name: scene "intro" loads "storygraph/intro.json".
        player.storiesStorage = StoriesStorageLoader::Load(sceneName);
    });
}

void RegisterStoryGraph() {
    Engine::AddService<StoryGraphService>();
    UIManager::AddUI<ScenaraUI>(ScenaraUI::kName);
    const std::string folder = StoriesStorageLoader::kFolder;
    for (const auto& path : Resources::ListPaths(folder)) {
        // Cutting by length relies on each path starting with the folder. "storygraph/intro" gives
        // "intro" and is registered; "storygraph/intro.ru" and "storygraph/old/intro" fail the
        // test below.
        std::string name = path.substr(folder.size());
        // Locale variants and sub-folders are no graphs of their own.
        if (!name.empty() && name.find_first_of("./") == std::string::npos) RegisterStoryGraphScene(name);
    }
}

}  // namespace orvane
