#pragma once
// A node of the scene: name, active flag, tag, layer, transform and components. Objects are made
// by the world (World::CreateObject, GameObject::Create, Instantiate) and owned by it; code keeps
// references only within a frame and a Ref<GameObject> beyond it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace orvane {

class Scene;
class World;

class GameObject final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int kLayerCount = 32;

    GameObject(Key, World& world, std::string name);
    GameObject(const GameObject&) = delete;

    // A new object in the current world: under `parent`, or a root of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0 to 31; throws std::out_of_range otherwise

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Raises Awake/OnEnable or OnDisable on the components of every object whose state changes.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Transform* Parent() const { return transform_.Parent(); }
    // The scene of its root; null once destroyed.
    Scene* GetScene() const;
    World& GetWorld() const { return world_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&](const GameObject& object) {
            for (T* match : object.GetComponents<T>()) found.push_back(match);
            return false;
        });
        return found;
    }
    // Destroys the component (deferred like Destroy); false when there is none of that type.
    template <class T>
    bool RemoveComponent() {
        T* component = GetComponent<T>();
        if (!component) return false;
        RemoveComponent(*component);
        return true;
    }
    void RemoveComponent(Component& component);
    std::vector<Component*> Components() const;

    // A descendant by a path of child names, "A/B" (direct children at each step).
    GameObject* Find(std::string_view path, bool includeInactive = false) const;
    // The first descendant with that name, depth first in sibling order.
    GameObject* FindDeep(std::string_view name, bool includeInactive = false) const;

    // Calls `visit` on this object and its descendants, depth first, until it answers true.
    // Without `includeInactive` the objects inactive in the hierarchy are skipped.
    bool VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;

    void AttachComponent(std::shared_ptr<Component> component);
    bool ComputeActiveInHierarchy() const;
    void CollectTree(std::vector<GameObject*>& tree);

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool staging_ = false;   // being built by a template or a copy: inactive until done
    Scene* scene_ = nullptr;  // for roots
    Transform transform_{*this};
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace orvane
