#pragma once
// Where a game object sits: local position, rotation about z (degrees) and scale relative to its
// parent, the world values derived from them, and the place in the hierarchy (parent and children
// in sibling order). Root objects are siblings within their scene.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/UiRect.h"
#include "platform/engine/Vector3.h"

namespace orvane {

class GameObject;
class Scene;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Transform* Parent() const { return parent_; }
    Transform& Root();
    size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Moves the object under `parent` (a root of its scene when null). With `worldPositionStays`
    // the world position, rotation and scale are kept; otherwise the local values are. Refused
    // (logged) when it would make a cycle or when either object is destroyed.
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The world scale as the product of the local scales up the hierarchy.
    Vector3 LossyScale() const;

    // Local point to world point, and back.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    // UI objects have a rectangle; others have none.
    bool HasRect() const { return rect_.has_value(); }
    UiRect& Rect() { return rect_ ? *rect_ : rect_.emplace(); }  // adds one on first use
    const std::optional<UiRect>& RectIfAny() const { return rect_; }
    void SetRect(std::optional<UiRect> rect) { rect_ = rect; }

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;

    std::vector<GameObject*>* Siblings() const;  // null once detached by destruction
    void Detach();
    void AttachTo(Transform* parent, Scene* scene, size_t index);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_ = Vector3::One();
    std::optional<UiRect> rect_;
};

}  // namespace orvane
