#pragma once
// A behaviour attached to a game object. The world calls the hooks:
//   Awake      once, when the component is added to an object that is active in the hierarchy,
//              or else when the object first becomes active;
//   OnEnable   each time it becomes enabled and active (after Awake);
//   Start      once, before its first Update, while it is enabled and active;
//   Update, LateUpdate, FixedUpdate   every frame (fixed step) while enabled and active;
//   OnDisable  each time it stops being enabled and active, including on destruction;
//   OnDestroy  once when destroyed, if Awake ran.
// After Destroy nothing else is called, and the destroy token is cancelled.
#include <memory>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Subscription.h"
#include "platform/engine/Object.h"

namespace orvane {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // The object it is attached to; not available inside the constructor.
    GameObject& gameObject() const;
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return enabledState_; }

    // Cancelled when the component (or its object) is destroyed.
    CancellationToken DestroyToken() const { return destroySource_.Token(); }
    // Keeps a subscription until the component is destroyed, so it is never called back after.
    void Own(Subscription subscription) { subscriptions_.Add(std::move(subscription)); }

    // A copy for Instantiate(original). Components that can be copied override it (see
    // CloneableComponent); the default answers null and the copy goes without this component.
    // Fields are copied as they are: handles to other objects still point at the originals.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }

protected:
    // Copies the settings (the enabled flag); the copy has its own lifecycle, token and subscriptions.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    CancellationSource destroySource_;
    SubscriptionBag subscriptions_;
};

// Gives a copyable component its Clone(): `class Label : public CloneableComponent<Label> { ... };`
template <class Derived, class Base = Component>
class CloneableComponent : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace orvane
