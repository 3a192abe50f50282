#include "board/BrickGlides.h"

#include <algorithm>

#include "board/BrickMove.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bw {

bool BrickGlides::Add(Component& host, BrickMove& move) {
    if (_host.Get() != &host) {
        _moving.clear();
        _host = &host;
        _driver = {};
    }
    if (!Running()) {
        // A sequence stopped under way leaves its glides listed; they go on with the new one.
        _driver = host.StartCoroutine(Drive(), "Glides");
        if (!_driver) return false;
        if (std::any_of(_moving.begin(), _moving.end(),
                        [&](const Ref<BrickMove>& m) { return m.Get() == &move; }))
            return true;
    }
    _moving.emplace_back(&move);
    return true;
}

bool BrickGlides::Running() const {
    Component* host = _host.Get();
    return host && _driver && host->gameObject().world().engine().scheduler().IsRunning(_driver);
}

void BrickGlides::Remove(const BrickMove& move) {
    std::erase_if(_moving, [&](const Ref<BrickMove>& m) { return m.Get() == &move; });
}

Coroutine BrickGlides::Drive() {
    do {
        co_await Wait::Frame();
        // A brick gone or put away (its object inactive) stops gliding, as its
        // own sequence would have stopped with it.
        std::erase_if(_moving, [](const Ref<BrickMove>& m) {
            BrickMove* move = m.Get();
            return !move || !move->gameObject().activeInHierarchy() || move->Step();
        });
    } while (!_moving.empty());
}

}  // namespace bw
