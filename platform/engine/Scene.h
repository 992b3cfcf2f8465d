#pragma once
// A loaded scene: a name and its root objects in sibling order. Scenes are made and unloaded by
// the scene manager; a Scene reference is valid until the end of the frame it is unloaded in.
#include <string>
#include <utility>
#include <vector>

namespace orvane {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // False while it is being built and after it is unloaded.
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    size_t RootCount() const { return roots_.size(); }

private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    friend class World;

    std::string name_;
    bool loaded_ = false;
    bool building_ = false;  // its objects stay inactive until the builder is done
    std::vector<GameObject*> roots_;
};

}  // namespace orvane
