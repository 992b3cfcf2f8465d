#pragma once
// The registry of live game objects and the frame listener that drives their components: pending
// Starts, then FixedUpdate / Update / LateUpdate over active enabled components in creation
// order, and at the end of the frame the freeing of destroyed objects. Create it after the
// FrameLoop it is registered with; it becomes World::Current() until it is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace orvane {

class Template;

class World final : public FrameListener {
public:
    explicit World(FrameLoop* loop = FrameLoop::Current());
    explicit World(FrameLoop& loop) : World(&loop) {}
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static World& Require();  // throws std::logic_error when there is none

    // Under `parent`, or a root of the active scene (of the scene being built during a load).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A fresh copy of a template, or of an object tree, under `parent`. The copy is complete
    // (inactive parts included) before any of its components wakes.
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Inert at once (OnDisable and OnDestroy run now, destroy tokens are cancelled, no other hook
    // runs again); the memory is freed at the end of the frame, so destroying an object from its
    // own hook or handler is safe. Destroying an object destroys its descendants.
    void Destroy(Object& target);
    // Destroy and free now. For tests and tools; inside a hook the freeing still waits.
    void DestroyImmediate(Object& target);
    // Moves a root object to the persistent scene, so single loads keep it.
    void DontDestroyOnLoad(GameObject& root);

    // A name, or a path from a root ("Root/Child"), over every loaded scene.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : SearchRoots()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (GameObject* root : SearchRoots()) {
            for (T* match : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
        }
        return found;
    }

    SceneManager& Scenes() { return scenes_; }
    // Objects not yet freed, destroyed ones included until the end of their frame.
    size_t ObjectCount() const { return objects_.size(); }

    void OnFixedUpdate(double fixedDeltaTime) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnEndOfFrame() override;

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class SceneManager;

    using Hook = void (Component::*)();

    GameObject& MakeObject(std::string name, GameObject* parent, bool staged);
    void CopyTree(const GameObject& source, GameObject& copy, const GameObject& copyRoot);
    void FinishStaging(GameObject& root);

    void Register(Component& component);
    void RefreshActive(GameObject& top);
    void RefreshActive(const std::vector<GameObject*>& tops);
    void Reconcile(Component& component);
    void Invoke(Component& component, Hook hook);
    void RunStarts();
    void RunPhase(Hook hook);

    void DestroyObject(GameObject& object);
    void DestroyComponent(Component& component);
    void Retire(Component& component);
    void FreeDestroyed();

    std::vector<GameObject*> SearchRoots() const;

    FrameLoop* loop_;
    World* previous_;
    SceneManager scenes_;
    std::vector<std::shared_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> order_;                     // creation order; the update order
    std::vector<std::shared_ptr<Component>> graveyard_;  // removed components awaiting the end of the frame
    bool hasDestroyed_ = false;
    int depth_ = 0;  // > 0 while hooks or frame phases run: nothing is freed then
};

// Shorthands on World::Current().
void Destroy(Object& target);
void Destroy(Object* target);  // null is ignored
void DestroyImmediate(Object& target);
void DontDestroyOnLoad(GameObject& root);

}  // namespace orvane
