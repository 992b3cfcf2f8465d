#pragma once
// Scenes by name. A scene is a builder registered under a name; loading runs it anew each time.
// A single load replaces every loaded scene (objects marked DontDestroyOnLoad stay); an additive
// load adds one. Loads and unloads finish on a later frame and report their progress.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneOperation.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"

namespace orvane {

class World;
class GameObject;

enum class LoadMode { Single, Additive };

class SceneManager {
public:
    // Objects made in the builder land in the scene being built and wake once it is complete.
    using Builder = std::function<void(Scene& scene)>;
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registering a name again replaces its builder.
    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Progress 0.9 after one frame; built, activated (single) and done on the next.
    // An unregistered name fails at once with a logged error.
    SceneOperation LoadSceneAsync(std::string name, LoadMode mode = LoadMode::Single);
    // Done on the next frame. The only loaded scene cannot be unloaded.
    SceneOperation UnloadSceneAsync(std::string name);

    Scene& GetActiveScene() const { return *active_; }
    // False when the scene is not loaded (or is the persistent one).
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    bool IsLoaded(std::string_view name) const;
    // In load order; without the persistent scene.
    std::vector<Scene*> LoadedScenes() const;
    // Holds the objects marked DontDestroyOnLoad.
    Scene& PersistentScene() const { return *persistent_; }

    Event<Scene&, LoadMode>& SceneLoaded() { return sceneLoaded_; }
    Event<Scene&>& SceneUnloaded() { return sceneUnloaded_; }

private:
    friend class World;
    friend class Transform;

    Scene& SceneForNewObjects() const { return building_ ? *building_ : *active_; }
    void MakePersistent(GameObject& root);
    Task<> RunLoad(SceneOperation operation, std::string name, LoadMode mode, CancellationToken lifetime);
    Task<> RunUnload(SceneOperation operation, Scene* scene, CancellationToken lifetime);
    void Build(SceneOperation& operation, const std::string& name, LoadMode mode);
    void Unload(Scene& scene);
    bool IsLoadedScene(const Scene* scene) const;
    // Stops loads in flight (the world is going away).
    void CancelPending() { lifetime_.Cancel(); }
    void FreeUnloaded() { unloaded_.clear(); }

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> unloaded_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    CancellationSource lifetime_;
    Event<Scene&, LoadMode> sceneLoaded_;
    Event<Scene&> sceneUnloaded_;
};

}  // namespace orvane
