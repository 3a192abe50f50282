#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bw {

// Keeps one listener subscribed while it lives. A listener holds its
// subscriptions as members, so destroying the listener unsubscribes it.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : _unsubscribe(std::exchange(o._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _unsubscribe = std::exchange(o._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto f = std::exchange(_unsubscribe, nullptr)) f();
    }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

// A change event. Listeners added while it is being raised are called from the
// next raise on; listeners removed while it is being raised are not called again.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        uint64_t id = ++_state->nextId;
        _state->slots.push_back({id, std::move(listener), false});
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    void Invoke(Args... args) {
        auto keep = _state;  // a listener may destroy the owner of this event
        State& s = *keep;
        size_t count = s.slots.size();
        ++s.raising;
        for (size_t i = 0; i < count && i < s.slots.size(); ++i) {
            if (!s.slots[i].removed) {
                Listener fn = s.slots[i].fn;  // copy: the slot vector may grow during the call
                fn(args...);
            }
        }
        if (--s.raising == 0) s.Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& slot : _state->slots) n += slot.removed ? 0 : 1;
        return n;
    }
    void Clear() {
        for (auto& slot : _state->slots) slot.removed = true;
        if (_state->raising == 0) _state->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Listener fn;
        bool removed;
    };
    struct State {
        std::vector<Slot> slots;
        uint64_t nextId = 0;
        int raising = 0;
        void Remove(uint64_t id) {
            for (auto& slot : slots)
                if (slot.id == id) slot.removed = true;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.removed; });
        }
    };
    std::shared_ptr<State> _state;
};

using EventInt = Event<int>;
using EventFloat = Event<float>;
using EventVoid = Event<>;

}  // namespace bw
