#include "board/BrickMove.h"

#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace bw {

void BrickMove::Awake() { _brick = GetComponent<Brick>(); }

void BrickMove::Move(int newX, int newY, float time) {
    Brick* brick = _brick.Get();
    if (!brick || time <= 0) Stop();
    if (!brick) return;
    brick->x = newX;
    brick->y = newY;
    _start = transform().position();
    EliminateManager* board = brick->eliminateManager.Get();
    _end = board ? board->CorrectPositon(newX, newY) : _start;
    _time = time;
    _elapsed = 0;
    if (time <= 0) {
        transform().SetPosition(_end);
        return;
    }
    // A glide under way takes the new target from where the brick is now; it
    // skips a step due in this same frame, as a glide started now would.
    _retargetFrame = Time::frameCount();
    if (!IsMoving()) _moveCoroutine = StartCoroutine(Glide(), "Move");
}

void BrickMove::Stop() {
    if (_moveCoroutine) StopCoroutine(_moveCoroutine);
    _moveCoroutine = {};
}

bool BrickMove::IsMoving() const {
    return static_cast<bool>(_moveCoroutine) && Engine::Current().scheduler().IsRunning(_moveCoroutine);
}

Coroutine BrickMove::Glide() {
    co_await Wait::Frame();
    for (;;) {
        if (Time::frameCount() == _retargetFrame) {
            co_await Wait::Frame();
            continue;
        }
        _elapsed += Time::deltaTime();
        if (_elapsed >= _time) {
            transform().SetPosition(_end);
            co_return;
        }
        transform().SetPosition(_start + (_end - _start) * (_elapsed / _time));
        co_await Wait::Frame();
    }
}

void BrickMove::Inspect(FieldList& out) const { out.Field("moving", IsMoving()); }

}  // namespace bw
