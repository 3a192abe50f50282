#include "app/StartupScene.h"

#include "platform/engine/World.h"

namespace bw {

void BuildStartupScene(World& world) {
    GameObject& canvas = world.Create("Canvas");
    // Sibling order is drawing order: dialogs, then the HUD, pops above everything.
    world.Create("Dlg", &canvas);
    world.Create("Hud", &canvas);
    world.Create("Pop", &canvas);

    GameObject& field = world.Create("Field");
    world.Create("LvPos", &field);
    world.Create("Bg2", &field);
    world.Create("BulletPos", &field);

    world.Create("DontDestroy");
}

}  // namespace bw
