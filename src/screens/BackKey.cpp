/*
 * Turns a press of the back key into a click on one button of the screen in front. Each frame
 * Update polls the key and asks Target for the button. Target goes through the layers from front
 * to back: a sheet above the game, the pops, the level's HUD and the menu dialogs. The first layer
 * with something showing decides, even when it has no pressable button, so the key does not reach
 * a screen hidden behind it.
 */
#include "screens/BackKey.h"

#include <array>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "screens/PopMotion.h"

namespace bw {

namespace {

// The first of `names` below `screen` that a finger could press now.
Button* Pressable(const GameObject& screen, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        GameObject* child = screen.Find(name);
        Button* button = child ? child->GetComponent<Button>() : nullptr;
        if (button && child->activeInHierarchy() && button->isActiveAndEnabled() && button->IsInteractable())
            return button;
    }
    return nullptr;
}

// The topmost child of `layer` that `counts`, or null.
template <class Counts>
GameObject* Topmost(const GameObject* layer, Counts&& counts) {
    // A null layer is accepted, so callers can pass the result of a Find unchecked.
    if (!layer) return nullptr;
    const auto& children = layer->children();
    // Walks backwards because later siblings are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = **it;
        if (child.activeInHierarchy() && !child.dying() && counts(child)) return &child;
    }
    return nullptr;
}

// A root canvas drawn above the game's: a sheet of the platform's own.
GameObject* SheetAbove(World& world) {
    GameObject* game = world.Find("Canvas");
    Canvas* gameCanvas = game ? game->GetComponent<Canvas>() : nullptr;
    int gameOrder = gameCanvas ? gameCanvas->sortingOrder : 0;
    GameObject* top = nullptr;
    // Starting from the game's own order with a strict comparison leaves out the game canvas and
    // those level with it. With the game at 0 and sheets at 10 and 20, the one at 20 is returned.
    int topOrder = gameOrder;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        GameObject& root = canvas->gameObject();
        if (root.parent() || root.dying() || canvas->sortingOrder <= topOrder) continue;
        top = &root;
        topOrder = canvas->sortingOrder;
    }
    return top;
}

// Toasts and hints share the pop layer; a pop is what opens and closes itself.
bool IsOpenPop(const GameObject& child) {
    // A pop that is already closing is passed over, so a quick second press goes to the one
    // beneath it.
    auto* motion = child.GetComponent<PopMotion>();
    return motion && !motion->closing();
}

}  // namespace

Button* BackKey::Target(World& world) {
    if (GameObject* sheet = SheetAbove(world)) {
        GameObject* panel = sheet->FindChild("Panel");
        return Pressable(panel ? *panel : *sheet, {"CancelBtn"});
    }
    if (GameObject* pop = Topmost(world.Find("Canvas/Pop"), IsOpenPop)) return Pressable(*pop, {"Close", "Return"});
    auto shown = [](const GameObject&) { return true; };
    // Tested before the dialogs, so during a level the key pauses even if a menu dialog is still
    // active.
    if (GameObject* hud = world.Find("Canvas/Hud/HudPanel(Clone)"); hud && hud->activeInHierarchy() && !hud->dying())
        return Pressable(*hud, {"PauseBtn"});
    if (GameObject* dialog = Topmost(world.Find("Canvas/Dlg"), shown)) return Pressable(*dialog, {"ReturnBtn"});
    return nullptr;
}

void BackKey::Update() {
    if (!Input::GetBackDown()) return;
    // Invoking onClick runs the same handlers as a tap, so each screen keeps its closing logic in
    // one place.
    if (Button* button = Target(gameObject().world())) button->onClick.Invoke();
}

}  // namespace bw
