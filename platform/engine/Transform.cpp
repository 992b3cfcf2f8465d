/*
 * World values are computed on demand by walking the parent chain: a transform stores only local
 * values, so nothing needs updating when an ancestor moves. An object is listed in one place, its
 * parent's children_ or, for a root, its scene's roots_, and Siblings picks that list. Detach and
 * AttachTo change the link and the list together. SetParent wraps them with the checks, converts
 * the world values back to local ones if asked, and then has the World refresh the active state.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace orvane {

namespace {

// Turns x towards y: (1, 0) by 90 degrees gives about (0, 1). z is kept, and 0 degrees returns the
// point without rounding.
Vector3 Rotate(Vector3 point, float degrees) {
    if (degrees == 0) return point;
    double radians = degrees * std::numbers::pi / 180.0;
    auto c = static_cast<float>(std::cos(radians));
    auto s = static_cast<float>(std::sin(radians));
    return {point.x * c - point.y * s, point.x * s + point.y * c, point.z};
}

Vector3 Multiply(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A zero scale flattens an axis; dividing by it gives 0 rather than infinity.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
Vector3 Divide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

}  // namespace

Transform& Transform::Root() {
    Transform* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

Transform& Transform::GetChild(size_t index) const { return children_.at(index)->transform_; }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

// ---- Hierarchy ----

std::vector<GameObject*>* Transform::Siblings() const {
    if (parent_) return &parent_->children_;
    if (owner_.scene_) return &owner_.scene_->roots_;
    return nullptr;
}

// Siblings reads parent_ and scene_, so the list must be found before they are cleared. The
// children stay attached and move along with this object.
void Transform::Detach() {
    if (auto* siblings = Siblings()) std::erase(*siblings, &owner_);
    parent_ = nullptr;
    owner_.scene_ = nullptr;
}

// Needs a parent or a scene, otherwise there is no list to insert into. Call Detach first, or the
// object stays in its old list as well. Only roots hold a scene pointer; an index past the end
// appends.
void Transform::AttachTo(Transform* parent, Scene* scene, size_t index) {
    parent_ = parent;
    owner_.scene_ = parent ? nullptr : scene;
    auto* siblings = Siblings();
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings->size())), &owner_);
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (owner_.IsDestroyed()) return false;
    if (parent == parent_) return true;
    if (parent && parent->owner_.IsDestroyed()) {
        Log::Error("Cannot move '" + owner_.Name() + "' under the destroyed object '" + parent->owner_.Name() + "'.");
        return false;
    }
    // IsChildOf is true for the object itself, so this also refuses making it its own parent.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot move '" + owner_.Name() + "' under its own descendant '" + parent->owner_.Name() + "'.");
        return false;
    }
    // These depend on the old parent, so they are read before Detach.
    Vector3 position = Position();
    float rotation = Rotation();
    Vector3 scale = LossyScale();
    Scene* scene = owner_.GetScene();  // a new root stays in the scene it was in
    Detach();
    if (parent) {
        AttachTo(parent, nullptr, parent->children_.size());
    } else {
        if (!scene) scene = &owner_.GetWorld().Scenes().SceneForNewObjects();
        AttachTo(nullptr, scene, scene->roots_.size());
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 under a parent with world scale 2 becomes local scale 3.
        localScale_ = parent ? Divide(scale, parent->LossyScale()) : scale;
    }
    owner_.GetWorld().RefreshActive(owner_);
    return true;
}

size_t Transform::GetSiblingIndex() const {
    auto* siblings = Siblings();
    if (!siblings) return 0;
    return static_cast<size_t>(std::find(siblings->begin(), siblings->end(), &owner_) - siblings->begin());
}

// The index counts places after the object is taken out: in A, B, C, moving A to 1 gives B, A, C.
void Transform::SetSiblingIndex(size_t index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    std::erase(*siblings, &owner_);
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings->size())), &owner_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<size_t>::max()); }

// ---- Space ----

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Scale, then rotate, then offset. With position (10, 0), rotation 90 and scale 2, the point
    // (1, 0) goes to (2, 0), (0, 2) and ends at (10, 2).
    Vector3 inParent = localPosition_ + Rotate(Multiply(localScale_, point), localRotation_);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    // Undoes TransformPoint in reverse order, after the ancestors have been undone. An axis with
    // zero scale comes back as 0.
    return Divide(Rotate(inParent - localPosition_, -localRotation_), localScale_);
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

// The sum is not wrapped: 350 under a parent at 20 reads 370.
float Transform::Rotation() const { return localRotation_ + (parent_ ? parent_->Rotation() : 0); }

void Transform::SetRotation(float degrees) { localRotation_ = degrees - (parent_ ? parent_->Rotation() : 0); }

Vector3 Transform::LossyScale() const {
    return parent_ ? Multiply(localScale_, parent_->LossyScale()) : localScale_;
}

}  // namespace orvane
