#pragma once
// What game objects and components share: shared ownership by the world (so weak handles can
// watch them) and the destroyed flag, which is set the moment Destroy is called.
#include <memory>

namespace orvane {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object& operator=(const Object&) = delete;

    // True from the call to Destroy on, although the memory lives until the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

protected:
    Object() = default;
    // A copy is a new object: it is not destroyed and nobody watches it yet.
    Object(const Object&) : std::enable_shared_from_this<Object>() {}

private:
    friend class World;
    bool destroyed_ = false;
};

}  // namespace orvane
