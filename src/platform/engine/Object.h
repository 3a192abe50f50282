#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace bw {

class Object;

// Shared between an object and every Ref to it; outlives the object so that a
// Ref can answer "gone" after the object's memory is freed.
struct LifeToken {
    Object* object = nullptr;
    bool destroyed = false;
};

// Base of everything that lives in the scene (objects and components).
// Owning classes are not copyable; identity is the instance id.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return _id; }
    // False from the moment the destruction step ran (end of frame, or at once
    // for DestroyImmediate), even while the memory is still held.
    bool IsAlive() const { return !_destroyed; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDestroyed() { _destroyed = _life->destroyed = true; }

private:
    friend class World;
    // The same memory as a new object: a new id, and every Ref to the old
    // identity reads null.
    void RenewIdentity();

    uint64_t _id;
    // The token's flag, kept here as well: the engine asks objects it walks
    // whether they are alive, and the token lives elsewhere in memory.
    bool _destroyed = false;
    std::shared_ptr<LifeToken> _life;
};

// Thrown when code dereferences a Ref whose target is gone. The engine catches it
// at the callback boundary and logs it, so it ends only the current callback.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace bw
