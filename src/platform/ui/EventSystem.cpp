/*
 * Turns pointer, scroll and text input into calls on UI components. A hit test lists the targets
 * under a point, FindHandler climbs from the topmost to the nearest object that wants the event,
 * and Send delivers it to the active handlers there. PointerDown records a press under its pointer
 * id, PointerMove may turn it into a drag, and PointerUp removes it and decides on the click. Text
 * and keys skip the hit test and go to the selected object.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTraversal.h"

namespace bw {

namespace {
EventSystem* g_current = nullptr;  // the running game's, set for its lifetime
}

EventSystem::EventSystem(World& world) : _world(world) { g_current = this; }

EventSystem::~EventSystem() {
    // Clears the pointer only if it is still this one, so a system created later stays current.
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() { return g_current; }

std::vector<RaycastResult> EventSystem::RaycastAll(World& world, Vec2 p) {
    // Arranging first lets objects created in this frame be hit at their laid-out places.
    Canvas::UpdateCanvases(world);
    std::vector<RaycastResult> hits;
    int depth = 0;
    UiTraversal::Visit(world, [&](Graphic& g, const UiNodeState& state) {
        // Counts skipped graphics too, so depths in the result can have gaps.
        ++depth;
        if (!g.raycastTarget || !state.blocksRaycasts) return;
        if (state.clipped && !state.clip.Contains(p)) return;
        if (g.Raycast(p)) hits.push_back({&g.gameObject(), &g, depth});
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) const { return RaycastAll(_world, p); }

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(_primary); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A pointer never seen is over nothing. Positions stay after release, as PointerUp erases only
    // the press.
    auto it = _lastPositions.find(pointerId);
    return it != _lastPositions.end() && !RaycastAll(it->second).empty();
}

GameObject* EventSystem::FindHandler(GameObject* from, bool (UiEventHandler::*wants)() const) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<UiEventHandler*>(c.get());
                h && c->isActiveAndEnabled() && (h->*wants)())
                return o;
    return nullptr;
}

template <class Call>
void EventSystem::Send(GameObject* target, const char* what, Call&& call) {
    if (!target) return;
    // Handlers are gathered before any is called, since a call may change the component list. One
    // destroyed meanwhile is skipped; one merely disabled meanwhile still gets the event.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<UiEventHandler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.Get())
            target->world().Guard(*c, what, [&] { call(*dynamic_cast<UiEventHandler*>(c)); });
}

GameObject* EventSystem::PressTargetAt(Vec2 p) const {
    // Only the topmost hit counts: a picture with no press handler above it hides a button beneath
    // it.
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : FindHandler(hits.front().gameObject, &UiEventHandler::ReceivesPress);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selected.Get() == object) return;
    Ref<GameObject> old = _selected;
    // Set before the callbacks, so a handler that asks for the selection sees the new object.
    _selected = object;
    Send(old.Get(), "OnUiDeselect", [](UiEventHandler& h) { h.OnUiDeselect(); });
    Send(_selected.Get(), "OnUiSelect", [](UiEventHandler& h) { h.OnUiSelect(); });
}

bool EventSystem::PointerDown(int id, Vec2 position) {
    _lastPositions[id] = position;
    _primary = id;
    auto hits = RaycastAll(position);
    PointerEventData& e = _pointers[id];
    // Drops whatever an earlier press with the same id left behind.
    e = PointerEventData{};
    e.pointerId = id;
    e.position = e.pressPosition = position;
    e.pressed = true;
    if (hits.empty()) {
        SetSelectedGameObject(nullptr);
        // Makes later moves and the release of this pointer pass the UI by.
        e.pressed = false;
        return false;
    }
    GameObject* top = hits.front().gameObject;
    e.pressedOver = top;
    GameObject* press = FindHandler(top, &UiEventHandler::ReceivesPress);
    e.pointerPress = press;
    // Searched apart from the press, so a button inside a scroll view can take the press while the
    // view takes the drag.
    e.pointerDrag = FindHandler(top, &UiEventHandler::ReceivesDrag);
    e.eligibleForClick = press != nullptr;
    // With no press handler this clears the selection, yet the press still counts as taken by the
    // UI.
    SetSelectedGameObject(press);
    Send(press, "OnUiPointerDown", [&](UiEventHandler& h) { h.OnUiPointerDown(e); });
    return true;
}

void EventSystem::PointerMove(int id, Vec2 position) {
    Vec2 last = _lastPositions.count(id) ? _lastPositions[id] : position;
    _lastPositions[id] = position;
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second.pressed) return;
    PointerEventData& e = it->second;
    e.delta = position - last;
    e.position = position;
    // Measured from the press point, not the last move: from (100, 100) to (106, 108) is exactly
    // 10 and starts a drag at the default threshold. The same move then also sends OnUiDrag.
    if (!e.dragging && e.pointerDrag && Vec2::Distance(position, e.pressPosition) >= dragThreshold) {
        e.dragging = true;
        // A drag taken by something else (a scroll view around a button) ends the click.
        if (e.pointerDrag.Get() != e.pointerPress.Get()) e.eligibleForClick = false;
        Send(e.pointerDrag.Get(), "OnUiBeginDrag", [&](UiEventHandler& h) { h.OnUiBeginDrag(e); });
    }
    if (e.dragging) Send(e.pointerDrag.Get(), "OnUiDrag", [&](UiEventHandler& h) { h.OnUiDrag(e); });
}

void EventSystem::PointerUp(int id, Vec2 position) {
    // A release at a new place is played as a move first, so a quick swipe with no move between
    // can still become a drag.
    if (Vec2 last = _lastPositions.count(id) ? _lastPositions[id] : position; !(last == position))
        PointerMove(id, position);
    _lastPositions[id] = position;
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second.pressed) return;
    // Copied and erased before handlers run, so they get a stable event and may start a new press
    // with this id.
    PointerEventData e = it->second;
    _pointers.erase(it);
    e.position = position;
    e.pressed = false;
    GameObject* press = e.pointerPress.Get();
    Send(press, "OnUiPointerUp", [&](UiEventHandler& h) { h.OnUiPointerUp(e); });
    // Tested again after OnUiPointerUp, so a click needs the release over the same press object. A
    // drag taken by that object itself does not cancel it.
    if (press && e.eligibleForClick && PressTargetAt(position) == press)
        Send(press, "OnUiPointerClick", [&](UiEventHandler& h) { h.OnUiPointerClick(e); });
    if (e.dragging) Send(e.pointerDrag.Get(), "OnUiEndDrag", [&](UiEventHandler& h) { h.OnUiEndDrag(e); });
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    auto hits = RaycastAll(position);
    if (hits.empty()) return;
    PointerEventData e;
    e.position = position;
    e.scrollDelta = delta;
    Send(FindHandler(hits.front().gameObject, &UiEventHandler::ReceivesScroll), "OnUiScroll",
         [&](UiEventHandler& h) { h.OnUiScroll(e); });
}

void EventSystem::TextInput(std::string_view utf8) {
    Send(_selected.Get(), "OnUiTextInput", [&](UiEventHandler& h) { h.OnUiTextInput(utf8); });
}

void EventSystem::Composition(std::string_view utf8) {
    Send(_selected.Get(), "OnUiComposition", [&](UiEventHandler& h) { h.OnUiComposition(utf8); });
}

void EventSystem::Key(UiKey key) {
    Send(_selected.Get(), "OnUiKey", [&](UiEventHandler& h) { h.OnUiKey(key); });
}

bool EventSystem::WantsTextInput() const {
    GameObject* s = _selected.Get();
    if (!s || !s->activeInHierarchy()) return false;
    for (auto& c : s->components())
        if (auto* h = dynamic_cast<UiEventHandler*>(c.get()); h && c->isActiveAndEnabled() && h->WantsText())
            return true;
    return false;
}

}  // namespace bw
