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
    if (IsMoving()) return;
    if (board && board->glides().Add(*board, *this))
        _glidingOn = board;
    else
        _moveCoroutine = StartCoroutine(Glide(), "Move");
}

void BrickMove::Stop() {
    if (EliminateManager* board = _glidingOn.Get()) board->glides().Remove(*this);
    _glidingOn = nullptr;
    if (_moveCoroutine) StopCoroutine(_moveCoroutine);
    _moveCoroutine = {};
}

// Put away with its object, the glide ends as a sequence of the brick would.
void BrickMove::OnDisable() {
    if (!gameObject().activeInHierarchy()) Stop();
}

bool BrickMove::IsMoving() const {
    if (EliminateManager* board = _glidingOn.Get()) return board->glides().Running();
    return static_cast<bool>(_moveCoroutine) && Engine::Current().scheduler().IsRunning(_moveCoroutine);
}

bool BrickMove::Step() {
    if (Time::frameCount() == _retargetFrame) return false;
    _elapsed += Time::deltaTime();
    if (_elapsed >= _time) {
        transform().SetPosition(_end);
        _glidingOn = nullptr;
        return true;
    }
    transform().SetPosition(_start + (_end - _start) * (_elapsed / _time));
    return false;
}

Coroutine BrickMove::Glide() {
    do {
        co_await Wait::Frame();
    } while (!Step());
}

void BrickMove::Inspect(FieldList& out) const { out.Field("moving", IsMoving()); }

}  // namespace bw
