#pragma once
// A template is a factory for an object tree: its builder fills in a fresh root each time it is
// instantiated. The tree is complete, inactive parts included, before any component wakes.
#include <functional>
#include <string>
#include <utility>

namespace orvane {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    // The root's name (the builder may change it).
    const std::string& Name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(builder_); }
    void Build(GameObject& root) const { builder_(root); }

private:
    std::string name_;
    Builder builder_;
};

// In the current world. An empty template throws std::invalid_argument.
GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
// Copies the object tree; components without Clone() are left out (a warning is logged).
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace orvane
