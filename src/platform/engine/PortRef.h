#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

// A weak handle to a component by one of its interfaces (a port the component
// implements): reads as null once the component has been destroyed, like Ref.
//     PortRef<BattleRound> round = world.FindObjectOfType<BattleRound>();
template <class T>
class PortRef {
public:
    PortRef() = default;
    PortRef(T* port) : _host(dynamic_cast<Component*>(port)), _port(port) {}  // NOLINT

    T* Get() const { return _host ? _port : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Ref<Component> _host;
    T* _port = nullptr;
};

}  // namespace bw
