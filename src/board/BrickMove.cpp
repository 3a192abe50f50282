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
    if (_moveCoroutine) StopCoroutine(_moveCoroutine);
    _moveCoroutine = StartCoroutine(MoveCoroutine(newX, newY, time), "Move");
}

bool BrickMove::IsMoving() const {
    return static_cast<bool>(_moveCoroutine) && Engine::Current().scheduler().IsRunning(_moveCoroutine);
}

Coroutine BrickMove::MoveCoroutine(int newX, int newY, float time) {
    Brick* brick = _brick.Get();
    if (!brick) co_return;
    brick->x = newX;
    brick->y = newY;
    Vec3 start = transform().position();
    EliminateManager* board = brick->eliminateManager.Get();
    Vec3 end = board ? board->CorrectPositon(newX, newY) : start;
    auto lerp = [&](float t) { return start + (end - start) * t; };
    if (time <= 0) {
        transform().SetPosition(end);
        co_return;
    }
    float t = 0;
    transform().SetPosition(lerp(0));
    co_await Wait::Frame();
    for (;;) {
        t += Time::deltaTime();
        if (t >= time) {
            transform().SetPosition(end);
            co_return;
        }
        transform().SetPosition(lerp(t / time));
        co_await Wait::Frame();
    }
}

void BrickMove::Inspect(FieldList& out) const { out.Field("moving", IsMoving()); }

}  // namespace bw
