/*
 * Implements the component's enabled state, its type name and its timed calls. Switching the state
 * goes through the world, while sequences and delayed calls are handed to the engine's scheduler
 * with this component as their owner, which is why cancelling by name concerns one component's
 * calls. Nearly everything here reaches the engine through the owning object, so the component
 * must be attached first.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/os/Debug.h"

namespace bw {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

// The pointer test lets this answer false for a component that has no object yet.
bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && IsAlive();
}

// Setting the current value again does nothing, so the world is told only of real changes. The
// flag is stored before the world is called, so callbacks run from there read the new state. On an
// inactive object the flag still changes, but nothing is activated or deactivated.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject->activeInHierarchy() || !IsAlive()) return;
    if (enabled)
        _gameObject->world().Activate(*this);
    else
        _gameObject->world().Deactivate(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drops the namespace: "bw::GameManager" becomes "GameManager".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void Component::Inspect(FieldList&) const {}

CoroutineHandle Component::StartCoroutine(Coroutine sequence, std::string name) {
    // A refused sequence never runs any of its body: it is created suspended, and its frame is
    // destroyed with the parameter. The caller gets the empty handle.
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("StartCoroutine on inactive " + TypeName() + " of " + _gameObject->Path() +
                          ": a sequence needs an active object");
        return {};
    }
    return _gameObject->world().engine().scheduler().Start(*this, std::move(sequence), std::move(name));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    _gameObject->world().engine().scheduler().Stop(handle);
}
void Component::StopCoroutine(std::string_view name) {
    _gameObject->world().engine().scheduler().Stop(*this, name);
}
void Component::StopAllCoroutines() { _gameObject->world().engine().scheduler().StopAll(*this); }

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
    _gameObject->world().engine().scheduler().Invoke(*this, std::move(name), seconds, std::move(call));
}
void Component::CancelInvoke(std::string_view name) {
    _gameObject->world().engine().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() { _gameObject->world().engine().scheduler().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const {
    return _gameObject->world().engine().scheduler().IsInvoking(*this, name);
}

}  // namespace bw
