/*
 * Carries out scene loads and unloads as coroutines that wait on frames, while the caller holds an
 * operation that reports on them. A load passes from LoadSceneAsync through RunLoad to Build,
 * which runs the registered builder and then wakes the objects. An unload passes through RunUnload
 * to Unload, which a single load also uses for each scene it replaces. Scenes in play are owned by
 * scenes_, then by unloaded_ until FreeUnloaded runs, so references outlive the teardown. The
 * persistent scene stays outside both lists, so loads and name lookups pass it by.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"

namespace orvane {

namespace {
constexpr float kLoadedProgress = 0.9f;  // read, not yet built: the frame before completion

// The operation comes back already failed, so the caller meets the error when awaiting it and not
// as an exception at the call.
SceneOperation Failed(std::string name, const std::string& message) {
    Log::Error(message);
    SceneOperation operation(std::move(name));
    operation.Fail(std::make_exception_ptr(std::runtime_error(message)));
    return operation;
}
}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>(kPersistentSceneName)) {
    // GetActiveScene and SceneForNewObjects dereference active_ without a check, so the
    // constructor must leave it pointing at a loaded scene.
    persistent_->loaded_ = true;
    // The world starts with an empty, unnamed scene, as an app does before its first load.
    scenes_.push_back(std::make_unique<Scene>(""));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
}

// Ends the frame waits of loads and unloads in flight; they then fail their operation and return
// without reading the manager's members.
SceneManager::~SceneManager() { lifetime_.Cancel(); }

void SceneManager::RegisterScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// ---- Loading ----

SceneOperation SceneManager::LoadSceneAsync(std::string name, LoadMode mode) {
    // Checked here because Build looks the name up with at(), which throws for an unknown key.
    if (!IsRegistered(name)) return Failed(name, "Scene '" + name + "' cannot be loaded: it is not registered.");
    SceneOperation operation(name);
    // The coroutine gets a copy of the operation, but both copies share one state, so its progress
    // shows in the returned one.
    RunLoad(operation, std::move(name), mode, lifetime_.Token()).Forget();
    return operation;
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first await.
Task<> SceneManager::RunLoad(SceneOperation operation, std::string name, LoadMode mode, CancellationToken lifetime) {
    // `this` is only touched while the manager lives: its destructor cancels `lifetime`.
    // (The awaits stay out of `if` conditions: g++ 12 miscompiles a co_await there.)
    bool canceled = co_await NextFrame(lifetime).OrCanceled();
    if (!canceled) {
        operation.SetProgress(kLoadedProgress);
        canceled = co_await NextFrame(lifetime).OrCanceled();
    }
    if (canceled) {
        operation.Fail(std::make_exception_ptr(OperationCanceled()));
        co_return;
    }
    Build(operation, name, mode);
}

// Runs in one go within a frame: list the scene, run the builder, mark the scene loaded, wake its
// objects, raise the event, end the operation.
void SceneManager::Build(SceneOperation& operation, const std::string& name, LoadMode mode) {
    Builder builder = builders_.at(name);  // a copy: the builder may register scenes
    auto made = std::make_unique<Scene>(name);
    Scene& scene = *made;
    scene.building_ = true;
    // Kept so that a build started inside another one gives new objects back to the outer scene
    // when it ends.
    Scene* outer = building_;
    building_ = &scene;
    if (mode == LoadMode::Single) {
        // Objects made while the old scenes go away land in the new one.
        auto old = std::move(scenes_);
        scenes_.clear();
        // The new scene is listed and active before the first old one goes. With A and B loaded,
        // the list runs [new], [new, A], [new], [new, B], [new]; each old scene is put back
        // briefly because Unload looks it up there.
        scenes_.push_back(std::move(made));
        active_ = &scene;
        for (auto& each : old) {
            scenes_.push_back(std::move(each));
            Unload(*scenes_.back());
        }
    } else {
        scenes_.push_back(std::move(made));
    }

    std::exception_ptr failure;
    try {
        // A builder that throws does not undo the load: the scene stays with the objects made so
        // far, and the exception is kept until the operation ends.
        builder(scene);
    } catch (const std::exception& error) {
        Log::Error("Scene '" + name + "' failed to build: " + error.what());
        failure = std::current_exception();
    } catch (...) {
        Log::Error("Scene '" + name + "' failed to build.");
        failure = std::current_exception();
    }
    building_ = outer;
    // Cleared before RefreshActive, since objects of a scene still being built are held inactive.
    scene.building_ = false;
    scene.loaded_ = true;
    if (mode == LoadMode::Single) active_ = &scene;
    // Passes a copy of the roots, because waking objects may add or remove roots while the list is
    // walked.
    world_.RefreshActive(std::vector<GameObject*>(scene.roots_));
    // Raised before the operation ends, so handlers have run by the time an awaiting caller
    // continues, even after a failed build.
    sceneLoaded_.Raise(scene, mode);
    if (failure) return operation.Fail(failure);
    operation.Complete();
}

// ---- Unloading ----

SceneOperation SceneManager::UnloadSceneAsync(std::string name) {
    // The name is resolved now and the pointer kept, so the scene to unload is settled at the
    // call. If several share the name, the earliest loaded is taken.
    Scene* scene = GetSceneByName(name);
    if (!scene) return Failed(name, "Scene '" + name + "' cannot be unloaded: it is not loaded.");
    if (scenes_.size() == 1) return Failed(name, "Scene '" + name + "' cannot be unloaded: it is the only loaded scene.");
    SceneOperation operation(name);
    RunUnload(operation, scene, lifetime_.Token()).Forget();
    return operation;
}

Task<> SceneManager::RunUnload(SceneOperation operation, Scene* scene, CancellationToken lifetime) {
    bool canceled = co_await NextFrame(lifetime).OrCanceled();
    if (canceled) {
        operation.Fail(std::make_exception_ptr(OperationCanceled()));
        co_return;
    }
    // A single load in between may have unloaded it already; that is the same outcome.
    if (IsLoadedScene(scene)) {
        // Counted again because a frame has passed. With A and B loaded and both unloads requested
        // in the same frame, both pass the first check; A goes, and B fails here.
        if (scenes_.size() == 1) {
            std::string message = "Scene '" + scene->name_ + "' cannot be unloaded: it is the only loaded scene.";
            Log::Error(message);
            operation.Fail(std::make_exception_ptr(std::runtime_error(message)));
            co_return;
        }
        Unload(*scene);
    }
    operation.Complete();
}

// Tears a scene down at once, and does nothing if it is no longer listed. The loop takes the front
// root anew each time, so it relies on Destroy removing that root from roots_.
void SceneManager::Unload(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& each) { return each.get() == &scene; });
    if (it == scenes_.end()) return;
    // Out of the list first, so nothing made during the teardown lands in it.
    unloaded_.push_back(std::move(*it));
    scenes_.erase(it);
    // The first remaining scene in load order takes over: with [A, B] and A active, unloading A
    // makes B active.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    while (!scene.roots_.empty()) world_.Destroy(*scene.roots_.front());
    // Handlers of the event below see a scene without roots that reports itself as not loaded.
    scene.loaded_ = false;
    sceneUnloaded_.Raise(scene);
}

// ---- Queries ----

bool SceneManager::SetActiveScene(Scene& scene) {
    // Two tests for two cases: a scene still being built is listed but not loaded, and the
    // persistent scene is loaded but not listed.
    if (!IsLoadedScene(&scene) || !scene.loaded_) return false;
    active_ = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& scene : scenes_) {
        // Skips a scene whose builder is still running, although it is already in the list.
        if (scene->loaded_ && scene->name_ == name) return scene.get();
    }
    return nullptr;
}

bool SceneManager::IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (auto& scene : scenes_) {
        if (scene->loaded_) loaded.push_back(scene.get());
    }
    return loaded;
}

bool SceneManager::IsLoadedScene(const Scene* scene) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& each) { return each.get() == scene; });
}

void SceneManager::MakePersistent(GameObject& root) {
    if (root.IsDestroyed()) return;
    if (root.Parent()) {
        Log::Warning("DontDestroyOnLoad applies to root objects only; '" + root.Name() + "' has a parent.");
        return;
    }
    if (root.scene_ == persistent_.get()) return;
    root.transform_.Detach();
    // The index is the current root count, which puts the object last among the persistent roots.
    root.transform_.AttachTo(nullptr, persistent_.get(), persistent_->roots_.size());
    // The object may come from a scene still being built, where it was held inactive, so its
    // active state is worked out again.
    world_.RefreshActive(root);
}

}  // namespace orvane
