#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace bw {

// A weak handle to a scene object or component. Reads as null once its target
// has been destroyed; the only kind of reference kept from one object to another
// across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                        // NOLINT
    Ref(T* target) : _life(target ? target->Life() : nullptr) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const {
        if (!_life || _life->destroyed || !_life->object) return nullptr;
        return static_cast<T*>(_life->object);
    }
    // Dereferencing a dead Ref throws NullReference, which ends the current callback.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { _life.reset(); }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw NullReference("a reference to a destroyed or unset object was used");
        return p;
    }
    std::shared_ptr<LifeToken> _life;
};

}  // namespace bw
