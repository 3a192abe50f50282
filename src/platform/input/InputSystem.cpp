/*
 * Queues input events as they arrive and plays them back in OnInput, turning them into pointer
 * state, a touch list and callbacks. OnInput clears the last frame's flags, ages the touches and
 * passes each event to Handle in order of arrival. A press is offered to the UI first and looks
 * for a world collider only if the UI does not hold it; that collider is remembered and also gets
 * the drag and the release. Text, keys and scrolling go straight to the UI events, and the back
 * key just sets a flag.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/World.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {
InputSystem* g_current = nullptr;  // the running game's, set for its lifetime

int SortingOrderOf(const GameObject& o) {
    // Looks into the children as well; an object without a sprite renderer counts as order 0.
    if (auto* r = o.GetComponentInChildren<SpriteRenderer>()) return r->sortingOrder;
    return 0;
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine), _events(engine.world()) {
    _position = {Screen::kReferenceWidth / 2.0f, Screen::kReferenceHeight / 2.0f};
    _engine.AddSystem(*this);
    g_current = this;
}

InputSystem::~InputSystem() {
    // The app may keep this past its engine; a gone engine needs no unregistering.
    if (Engine::TryCurrent() == &_engine) _engine.RemoveSystem(*this);
    // A system created later may have taken over as current, and its pointer must survive this
    // destructor.
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::current() { return g_current; }

namespace {
// With the types as parameters, this free function can fill InputSystem's queue entry without
// naming that type.
template <class Q, class K>
Q Make(K kind, int finger = 0, Vec2 position = {}) {
    Q q{};
    q.kind = kind;
    q.finger = finger;
    q.position = position;
    return q;
}
}  // namespace

void InputSystem::PointerDown(int f, Vec2 p) { _queue.push_back(Make<Queued>(Queued::Kind::Down, f, p)); }
void InputSystem::PointerMove(int f, Vec2 p) { _queue.push_back(Make<Queued>(Queued::Kind::Move, f, p)); }
void InputSystem::PointerUp(int f, Vec2 p) { _queue.push_back(Make<Queued>(Queued::Kind::Up, f, p)); }
void InputSystem::Scroll(Vec2 p, Vec2 steps) {
    Queued q = Make<Queued>(Queued::Kind::Scroll, 0, p);
    q.wheel = steps;
    _queue.push_back(std::move(q));
}
void InputSystem::TextInput(std::string t) {
    Queued q = Make<Queued>(Queued::Kind::Text);
    q.text = std::move(t);
    _queue.push_back(std::move(q));
}
void InputSystem::Composition(std::string t) {
    Queued q = Make<Queued>(Queued::Kind::Composition);
    q.text = std::move(t);
    _queue.push_back(std::move(q));
}
void InputSystem::Key(UiKey key) {
    Queued q = Make<Queued>(Queued::Kind::Key);
    q.key = key;
    _queue.push_back(std::move(q));
}
void InputSystem::Back() { _queue.push_back(Make<Queued>(Queued::Kind::Back)); }

Touch* InputSystem::FindTouch(int fingerId) {
    for (auto& t : _touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void InputSystem::BeginTouchFrame() {
    // Finished touches are removed a frame late, so game code gets to see their Ended or Canceled
    // phase.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        // Touches still down start each frame as unmoved, and this frame's events then change
        // that.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

GameObject* InputSystem::ColliderAt(World& world, Vec2 screen) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    auto hits = world.engine().physics().OverlapPointAll(w.xy());
    if (hits.empty()) return nullptr;
    // Nearest to the camera first, then the one drawn on top, then the newest.
    auto better = [](BoxCollider2D* a, BoxCollider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        // Depth decides first: a collider at z -1 beats one at z 0 whatever their sorting orders.
        if (za != zb) return za < zb;
        return SortingOrderOf(a->gameObject()) > SortingOrderOf(b->gameObject());
    };
    BoxCollider2D* best = hits.front();
    // On a full tie better() is false, so the later hit in the list wins.
    for (BoxCollider2D* c : hits)
        if (!better(best, c)) best = c;
    return &best->gameObject();
}

PointerEvent InputSystem::PrimaryPointerEvent() const { return {_position, _primaryFinger, _uiHoldsPress}; }

template <class Call>
void InputSystem::SendToCollider(GameObject* target, const char* what, Call&& call) {
    if (!target) return;
    // The listeners are collected as Refs before any is called, since a callback may add, remove
    // or destroy components of the target.
    std::vector<Ref<Component>> listeners;
    for (auto& c : target->components())
        if ((c->Callbacks() & Component::kPointer) && c->isActiveAndEnabled())
            listeners.emplace_back(c.get());
    // Each call is guarded by itself, so a listener that throws does not keep the others from
    // being called.
    for (auto& r : listeners)
        if (Component* c = r.Get()) target->world().Guard(*c, what, [&] { call(*c); });
}

void InputSystem::Handle(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::Down: {
            if (Touch* t = FindTouch(q.finger)) t->phase = TouchPhase::Canceled;  // a lost release
            _touches.push_back({q.finger, q.position, {}, TouchPhase::Began});
            if (_held) return;  // a second finger: tracked as a touch only
            _primaryFinger = q.finger;
            _position = q.position;
            // The press state is set before any handler runs, so handlers that poll it already see
            // the press.
            _held = true;
            _pressedThisFrame = true;
            _uiHoldsPress = _events.PointerDown(q.finger, q.position);
            if (!_uiHoldsPress) {
                _pressedCollider = ColliderAt(_engine.world(), q.position);
                // Remembered so that OnInput sends no drag in the frame of the press itself.
                _colliderPressedThisFrame = static_cast<bool>(_pressedCollider);
                PointerEvent event = PrimaryPointerEvent();
                SendToCollider(_pressedCollider.Get(), "OnPointerDown",
                               [&](Component& c) { c.OnPointerDown(event); });
            }
            return;
        }
        case Queued::Kind::Move: {
            if (Touch* t = FindTouch(q.finger)) {
                // Several moves in one frame add up: from x 10 to 13 and then 15 gives a delta of
                // 5.
                t->deltaPosition += q.position - t->position;
                t->position = q.position;
                // A touch that begins and moves in one frame stays Began, so its start is not
                // lost.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            // While a press is held, other fingers do not move the pointer; with nothing held, any
            // move does.
            if (_held && q.finger != _primaryFinger) return;
            _position = q.position;
            _events.PointerMove(q.finger, q.position);
            return;
        }
        case Queued::Kind::Up: {
            if (Touch* t = FindTouch(q.finger)) {
                t->deltaPosition += q.position - t->position;
                t->position = q.position;
                t->phase = TouchPhase::Ended;
            }
            // Only the finger that made the press can end it; others just end their touch.
            if (!_held || q.finger != _primaryFinger) return;
            _position = q.position;
            _held = false;
            // A quick tap with both events in one frame leaves the pressed and released flags set
            // together, with _held already false.
            _releasedThisFrame = true;
            _events.PointerUp(q.finger, q.position);
            // The remembered collider is cleared before its callback runs. It gets the release
            // even if the pointer has left it, and the Ref is null when the UI held the press or
            // the object is gone.
            Ref<GameObject> released = std::exchange(_pressedCollider, Ref<GameObject>());
            PointerEvent event = PrimaryPointerEvent();
            SendToCollider(released.Get(), "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
            return;
        }
        case Queued::Kind::Scroll: {
            _events.Scroll(q.position, q.wheel);
            return;
        }
        case Queued::Kind::Text:
            _events.TextInput(q.text);
            return;
        case Queued::Kind::Composition:
            _events.Composition(q.text);
            return;
        case Queued::Kind::Key:
            _events.Key(q.key);
            return;
        case Queued::Kind::Back:
            _backThisFrame = true;
            return;
    }
}

void InputSystem::OnInput() {
    // These flags last one frame, so they are reset before the new events are played.
    _pressedThisFrame = _releasedThisFrame = _backThisFrame = _colliderPressedThisFrame = false;
    BeginTouchFrame();
    // Handlers may queue more (a button that simulates input): those wait a frame.
    std::vector<Queued> queue = std::move(_queue);
    _queue.clear();
    for (auto& q : queue) {
        // The observer sees each event before it takes effect.
        if (_observer) _observer(q);
        Handle(q);
    }
    // Runs after all events, so a held collider gets one drag per frame with the latest position,
    // even if the pointer did not move.
    if (_held && !_colliderPressedThisFrame && _pressedCollider) {
        PointerEvent event = PrimaryPointerEvent();
        SendToCollider(_pressedCollider.Get(), "OnPointerDrag",
                       [&](Component& c) { c.OnPointerDrag(event); });
    }
}

}  // namespace bw
