#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEventHandler.h"

namespace bw {

class World;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;  // drawing position; higher is on top
};

// The UI's side of the pointer: hit tests against every raycast target, and
// press, click, drag and scroll delivered to UI handlers, plus the selected
// element that receives text. One per running game (owned by the input system);
// current() is null where there is none, as in plain engine tests.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    // Screen pixels moved before a press becomes a drag.
    float dragThreshold = 10;

    // Every raycast target under the point, topmost first. Targets under a
    // group that does not block raycasts, or outside their masks, are skipped.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    static std::vector<RaycastResult> RaycastAll(World& world, Vec2 screenPoint);
    // Whether the last known position of the pointer (the primary one when no
    // id is given) is over a UI element.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The object that would take a press at the point (the nearest press
    // handler above the topmost hit), or null when none would.
    GameObject* PressTargetAt(Vec2 screenPoint) const;

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Fed by the input system, in event order. PointerDown answers whether the
    // UI took the press (anything hit blocks the world below).
    bool PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    void TextInput(std::string_view utf8);
    void Composition(std::string_view utf8);
    void Key(UiKey key);
    // Whether the selected element wants text (the runner starts IME input).
    bool WantsTextInput() const;

private:
    template <class Call>
    static void Send(GameObject* target, const char* what, Call&& call);
    static GameObject* FindHandler(GameObject* from, bool (UiEventHandler::*wants)() const);

    World& _world;
    std::map<int, PointerEventData> _pointers;
    std::map<int, Vec2> _lastPositions;
    int _primary = 0;
    Ref<GameObject> _selected;
};

}  // namespace bw
