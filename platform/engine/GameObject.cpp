/*
 * Implements the nodes of the object tree: their activity, their components and the searches among
 * descendants. Creation, activity changes and component destruction are passed on to the World,
 * while the links between nodes sit in each one's Transform. The hierarchy flag is computed from
 * the parent's stored flag, so a parent must be up to date before its children are computed.
 */
#include "platform/engine/GameObject.h"

#include <stdexcept>

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace orvane {

GameObject::GameObject(Key, World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return World::Require().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("A layer is 0 to 31, not " + std::to_string(layer) + ".");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    world_.RefreshActive(*this);
}

Scene* GameObject::GetScene() const {
    // Walks up on each call, because scene_ is kept for roots only.
    const Transform* top = &transform_;
    while (top->Parent()) top = top->Parent();
    return top->gameObject().scene_;
}

bool GameObject::ComputeActiveInHierarchy() const {
    if (IsDestroyed() || !activeSelf_ || staging_) return false;
    // With a parent, its stored flag decides and scene_ is not consulted. A root without a scene
    // can be active; one whose scene is still building cannot.
    if (auto* parent = transform_.Parent()) return parent->gameObject().activeInHierarchy_;
    return !scene_ || !scene_->building_;
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    if (IsDestroyed()) throw std::logic_error("Cannot add a component to the destroyed object '" + name_ + "'.");
    // The back pointer and the list entry are set before the world sees the component. `added`
    // refers to the component itself, so it stays valid after the shared pointer is moved.
    component->gameObject_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    world_.Register(added);
    world_.Reconcile(added);
}

void GameObject::RemoveComponent(Component& component) {
    // A component of another object is ignored. Nothing is erased from components_ here, which is
    // why Components() and the GetComponent templates skip destroyed entries.
    if (component.gameObject_ == this) world_.Destroy(component);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> list;
    for (auto& component : components_) {
        if (!component->IsDestroyed()) list.push_back(component.get());
    }
    return list;
}

bool GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // An inactive object ends the walk for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return false;
    if (visit(*this)) return true;
    auto children = transform_.children_;  // a visitor may change the hierarchy
    for (GameObject* child : children) {
        if (child->VisitTree(includeInactive, visit)) return true;
    }
    return false;
}

GameObject* GameObject::Find(std::string_view path, bool includeInactive) const {
    const std::vector<GameObject*>* children = &transform_.children_;
    while (true) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // Rejects an empty path, a leading or trailing slash and "A//B".
        if (name.empty()) return nullptr;
        // The first matching sibling is final: if two children are called "A", "A/B" searches only
        // under the first one that qualifies.
        GameObject* next = nullptr;
        for (GameObject* child : *children) {
            if (child->name_ == name && (includeInactive || child->activeInHierarchy_)) {
                next = child;
                break;
            }
        }
        if (!next || slash == std::string_view::npos) return next;
        children = &next->transform_.children_;
        path.remove_prefix(slash + 1);
    }
}

// Each child is tested before its subtree, so a match deep under an earlier sibling wins over a
// later direct child. An inactive child hides its descendants too unless includeInactive is set.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
    for (GameObject* child : transform_.children_) {
        if (!includeInactive && !child->activeInHierarchy_) continue;
        if (child->name_ == name) return child;
        if (GameObject* found = child->FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

void GameObject::CollectTree(std::vector<GameObject*>& tree) {
    tree.push_back(this);
    for (GameObject* child : transform_.children_) child->CollectTree(tree);
}

}  // namespace orvane
