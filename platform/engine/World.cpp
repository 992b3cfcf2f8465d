/*
 * Owns the game objects, runs their component hooks and frees them in two steps. New or changed
 * objects pass through RefreshActive, which settles the active flags and lets Reconcile call
 * Awake, OnEnable or OnDisable; the frame loop then drives Start and the update phases in
 * registration order. Destroying marks objects and runs their last hooks, while the memory is kept
 * until FreeDestroyed, normally at the end of the frame. depth_ tells whether a hook or phase is
 * running, and hooks may create, change or destroy objects at any point.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Template.h"

namespace orvane {

namespace {
World* current = nullptr;
const bool registered = StaticState::OnReset([] { current = nullptr; });

// Keeps the world from freeing anything while a hook or a frame phase runs.
struct DepthGuard {
    // Refers to the world's own counter; guards nest, and only when the outermost one ends is it
    // back at 0.
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};
}  // namespace

// previous_ takes the old current world before the body replaces it, so nested worlds can be
// unwound. The loop may be null, and then no frames arrive.
World::World(FrameLoop* loop) : loop_(loop), previous_(current), scenes_(*this) {
    (void)registered;
    if (loop_) loop_->AddListener(this);
    current = this;
}

World::~World() {
    scenes_.CancelPending();
    // Destroy everything while the world is still whole, so OnDisable/OnDestroy see a normal world.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (GameObject* root : SearchRoots()) Destroy(*root);
        // Catches parentless objects that SearchRoots did not list. An index is used because a
        // hook that creates objects can reallocate objects_.
        for (size_t i = 0; i < objects_.size(); ++i) {  // hooks may add objects meanwhile
            GameObject& object = *objects_[i];
            if (!object.IsDestroyed() && !object.Parent()) Destroy(object);
        }
        FreeDestroyed();
    }
    if (loop_) loop_->RemoveListener(this);
    // A world that is no longer the current one leaves the pointer alone.
    if (current == this) current = previous_;
}

World* World::Current() { return current; }

World& World::Require() {
    if (!current) throw std::logic_error("There is no game world.");
    return *current;
}

// ---- Making objects ----

GameObject& World::CreateObject(std::string name, GameObject* parent) { return MakeObject(std::move(name), parent, false); }

// The returned object belongs to objects_ and lives until it is destroyed and freed. It is
// attached before the refresh, which therefore sees it in its final place.
GameObject& World::MakeObject(std::string name, GameObject* parent, bool staged) {
    if (parent && parent->IsDestroyed()) throw std::logic_error("Cannot create '" + name + "' under a destroyed object.");
    auto object = std::make_shared<GameObject>(GameObject::Key{}, *this, std::move(name));
    // Stays valid after the move below, since the object itself does not move with its shared_ptr.
    GameObject& made = *object;
    made.staging_ = staged;
    objects_.push_back(std::move(object));
    if (parent) {
        made.transform_.AttachTo(&parent->transform_, nullptr, parent->transform_.children_.size());
    } else {
        Scene& scene = scenes_.SceneForNewObjects();
        made.transform_.AttachTo(nullptr, &scene, scene.roots_.size());
    }
    RefreshActive(made);
    return made;
}

GameObject& World::Instantiate(const Template& source, GameObject* parent) {
    if (!source.IsValid()) throw std::invalid_argument("Cannot instantiate an empty template.");
    GameObject& root = MakeObject(source.Name(), parent, true);
    try {
        source.Build(root);
    } catch (...) {
        // Removes the half-built tree before the error reaches the caller.
        Destroy(root);
        throw;
    }
    FinishStaging(root);
    return root;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    if (original.IsDestroyed()) throw std::invalid_argument("Cannot copy the destroyed object '" + original.name_ + "'.");
    GameObject& root = MakeObject(original.name_, parent, true);
    CopyTree(original, root, root);
    FinishStaging(root);
    return root;
}

// Copies fields directly, without refreshing; FinishStaging on the root settles activity after the
// tree is built. Component order and child order follow the source.
void World::CopyTree(const GameObject& source, GameObject& copy, const GameObject& copyRoot) {
    copy.activeSelf_ = source.activeSelf_;
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.transform_.localPosition_ = source.transform_.localPosition_;
    copy.transform_.localRotation_ = source.transform_.localRotation_;
    copy.transform_.localScale_ = source.transform_.localScale_;
    copy.transform_.rect_ = source.transform_.rect_;
    for (Component* component : source.Components()) {
        if (auto clone = component->Clone()) {
            copy.AttachComponent(std::move(clone));
        } else {
            Log::Warning("A component of '" + source.name_ + "' cannot be copied and was left out of the copy.");
        }
    }
    auto children = source.transform_.children_;  // the copy may be going under the original
    for (GameObject* child : children) {
        // When A is copied under itself or a descendant, the new root turns up among the children
        // being copied. Without this check it would be copied into itself without end.
        if (child == &copyRoot || child->IsDestroyed()) continue;
        CopyTree(*child, MakeObject(child->name_, &copy, false), copyRoot);
    }
}

void World::FinishStaging(GameObject& root) {
    root.staging_ = false;
    RefreshActive(root);
}

// ---- Lifecycle ----

void World::Register(Component& component) { order_.push_back(&component); }

void World::RefreshActive(GameObject& top) { RefreshActive(std::vector<GameObject*>{&top}); }

// Works in two passes: flags first, then hooks for the objects whose flag changed.
void World::RefreshActive(const std::vector<GameObject*>& tops) {
    // Settle every flag first, so a waking component already sees the whole tree (or scene) as it is.
    std::vector<GameObject*> changed;
    for (GameObject* top : tops) {
        std::vector<GameObject*> pending{top};
        while (!pending.empty()) {
            GameObject* object = pending.back();
            pending.pop_back();
            bool active = object->ComputeActiveInHierarchy();
            // An unchanged object ends the descent on its branch, but a top is expanded even if
            // unchanged.
            if (active == object->activeInHierarchy_ && object != top) continue;
            if (active != object->activeInHierarchy_) changed.push_back(object);
            object->activeInHierarchy_ = active;
            auto& children = object->transform_.children_;
            // The stack is last in, first out, so pushing in reverse visits children in sibling
            // order. Parents enter the changed list before their children and so get their hooks
            // first.
            for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
        }
    }
    for (GameObject* object : changed) {
        if (object->IsDestroyed()) continue;
        // The copied pointers also keep the components alive during the loop.
        auto components = object->components_;  // hooks may add or remove components
        for (auto& component : components) Reconcile(*component);
    }
}

// Brings a component in line with its object's activity and its own enabled flag. It can be
// repeated: with nothing to change it calls no hook. Awake needs only an active object, so a
// disabled component on one still wakes, without OnEnable.
void World::Reconcile(Component& component) {
    if (component.IsDestroyed()) return;
    GameObject& object = *component.gameObject_;
    if (!component.awoken_) {
        if (!object.activeInHierarchy_) return;
        // Set before the call, so a refresh started from inside Awake does not run it twice.
        component.awoken_ = true;
        Invoke(component, &Component::Awake);
        if (component.IsDestroyed()) return;
    }
    // Read after Awake, which may have changed both values: if Awake deactivates its object,
    // wanted is false and OnEnable is skipped.
    bool wanted = object.activeInHierarchy_ && component.enabled_;
    if (wanted == component.enabledState_) return;
    component.enabledState_ = wanted;
    Invoke(component, wanted ? &Component::OnEnable : &Component::OnDisable);
}

// An exception is logged and goes no further, so the other components still get their hooks. The
// state flags set by the callers remain: a failed Awake or Start is not tried again.
void World::Invoke(Component& component, Hook hook) {
    DepthGuard guard(depth_);
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    } catch (...) {
        Log::Error("A component hook failed with an unknown exception.");
    }
}

void World::RunStarts() {
    DepthGuard guard(depth_);
    size_t count = order_.size();  // components added meanwhile start next time
    // By index, as a hook may register components and reallocate order_. Entries are not removed
    // meanwhile by DestroyImmediate, because depth_ is above 0.
    for (size_t i = 0; i < count; ++i) {
        Component* component = order_[i];
        // A disabled component is passed over and gets its Start once it is enabled.
        if (component->started_ || !component->enabledState_ || component->IsDestroyed()) continue;
        component->started_ = true;
        Invoke(*component, &Component::Start);
    }
}

void World::RunPhase(Hook hook) {
    DepthGuard guard(depth_);
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = order_[i];
        // Checked at each component's turn, so one disabled or destroyed by an earlier hook is
        // skipped.
        if (component->started_ && component->enabledState_ && !component->IsDestroyed()) Invoke(*component, hook);
    }
}

void World::OnFixedUpdate(double) {
    RunStarts();
    RunPhase(&Component::FixedUpdate);
}

void World::OnUpdate() {
    // Repeated here so that components which appeared since the last fixed step start before their
    // first Update.
    RunStarts();
    RunPhase(&Component::Update);
}

// Starts nothing: a component first enabled during Update gets neither Start nor LateUpdate until
// a later update has started it.
void World::OnLateUpdate() { RunPhase(&Component::LateUpdate); }

void World::OnEndOfFrame() {
    FreeDestroyed();
    scenes_.FreeUnloaded();
}

// ---- Destruction ----

void World::Destroy(Object& target) {
    // An object of neither kind is ignored.
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyObject(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*component);
    }
}

void World::DestroyImmediate(Object& target) {
    Destroy(target);
    // Inside a hook or phase the target is only marked, and its memory waits for a later
    // FreeDestroyed.
    if (depth_ == 0) FreeDestroyed();
}

// Runs every OnDisable in the tree before the first OnDestroy, so no component is torn down while
// another is still being disabled.
void World::DestroyObject(GameObject& object) {
    if (object.IsDestroyed()) return;
    std::vector<GameObject*> tree;
    object.CollectTree(tree);
    // Mark first: from here on the whole tree answers destroyed and nested calls do nothing.
    for (GameObject* each : tree) {
        each->destroyed_ = true;
        for (auto& component : each->components_) component->destroyed_ = true;
    }
    hasDestroyed_ = true;
    // Only the top is unlinked; the objects below keep their parents, so hooks can still walk the
    // dead tree.
    object.transform_.Detach();
    for (GameObject* each : tree) each->activeInHierarchy_ = false;
    for (GameObject* each : tree) {
        auto components = each->components_;
        for (auto& component : components) {
            if (!component->enabledState_) continue;
            // Cleared before the hook, so OnDisable cannot be run again for the same component.
            component->enabledState_ = false;
            Invoke(*component, &Component::OnDisable);
        }
    }
    for (GameObject* each : tree) {
        auto components = each->components_;
        for (auto& component : components) Retire(*component);
    }
}

void World::DestroyComponent(Component& component) {
    if (component.IsDestroyed() || !component.gameObject_) return;
    component.destroyed_ = true;
    hasDestroyed_ = true;
    if (component.enabledState_) {
        component.enabledState_ = false;
        Invoke(component, &Component::OnDisable);
    }
    Retire(component);
    auto& list = component.gameObject_->components_;
    // Searched only now because the hooks above may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& each) { return each.get() == &component; });
    if (it != list.end()) {
        // Keeps the component alive, as it may be destroying itself from its own hook and order_
        // still points to it.
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

// Cancels first, so OnDestroy already sees the cancelled state, and drops subscriptions last. A
// component that never woke gets no OnDestroy.
void World::Retire(Component& component) {
    component.destroySource_.Cancel();
    if (component.awoken_) Invoke(component, &Component::OnDestroy);
    component.subscriptions_.Clear();
}

void World::FreeDestroyed() {
    // Freeing may run destructors that destroy more; go on until nothing is left.
    while (hasDestroyed_) {
        // Reset before freeing, so a destructor that destroys something sets it again and causes
        // another round.
        hasDestroyed_ = false;
        // Must come first: the test reads the components, which are gone after the clears below.
        std::erase_if(order_, [](Component* component) { return component->IsDestroyed(); });
        auto graveyard = std::move(graveyard_);
        graveyard_.clear();
        // Stable, so the living objects keep their creation order.
        auto alive = std::stable_partition(objects_.begin(), objects_.end(), [](auto& each) { return !each->IsDestroyed(); });
        std::vector<std::shared_ptr<GameObject>> dead(std::make_move_iterator(alive), std::make_move_iterator(objects_.end()));
        objects_.erase(alive, objects_.end());
        // Destructors run only here, when objects_ and graveyard_ no longer contain the dead, so
        // calls back into the world find consistent lists.
        dead.clear();
        graveyard.clear();
    }
}

void World::DontDestroyOnLoad(GameObject& root) { scenes_.MakePersistent(root); }

// ---- Finding ----

std::vector<GameObject*> World::SearchRoots() const {
    // A copy, so callers can destroy or move roots while looping. Persistent objects come last and
    // are therefore searched last.
    std::vector<GameObject*> roots;
    for (Scene* scene : scenes_.LoadedScenes()) roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
    auto& persistent = scenes_.PersistentScene().roots_;
    roots.insert(roots.end(), persistent.begin(), persistent.end());
    return roots;
}

// A plain name matches roots and anything below them; a path such as "Hud/Score" must begin at a
// root. One leading slash is dropped, so "/Hud" is the same as "Hud".
GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.empty()) return nullptr;
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* root : SearchRoots()) {
        // Skips the whole tree, not just the root.
        if (!includeInactive && !root->ActiveInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (root->name_ == first) return root;
            if (GameObject* found = root->FindDeep(first, includeInactive)) return found;
        } else if (root->name_ == first) {
            // Without a match the search goes on, since another root may have the same name.
            if (GameObject* found = root->Find(nameOrPath.substr(slash + 1), includeInactive)) return found;
        }
    }
    return nullptr;
}

// ---- Shorthands ----

void Destroy(Object& target) { World::Require().Destroy(target); }

// Null does nothing, even without a world; any other target needs one, or Require throws.
void Destroy(Object* target) {
    if (target) Destroy(*target);
}

void DestroyImmediate(Object& target) { World::Require().DestroyImmediate(target); }

void DontDestroyOnLoad(GameObject& root) { World::Require().DontDestroyOnLoad(root); }

}  // namespace orvane
