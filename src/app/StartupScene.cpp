#include "app/StartupScene.h"

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraAdapter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {
GameObject& Layer(World& world, GameObject& canvas, const char* name) {
    GameObject& layer = world.Create<RectTransform>(name, &canvas);
    layer.transformAs<RectTransform>()->Stretch();
    return layer;
}
}  // namespace

void BuildStartupScene(World& world) {
    GameObject& camera = world.Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>().orthographicSize = 5;
    // Thumbs at the outer columns start their swipes clear of the system's edge
    // gestures, and rounded screen corners stay off the corner bricks.
    camera.AddComponent<CameraAdapter>().sideMargin = 0.035f;

    GameObject& canvas = world.Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    // Sibling order is drawing order: dialogs, then the HUD, pops above everything.
    Layer(world, canvas, "Dlg");
    Layer(world, canvas, "Hud");
    Layer(world, canvas, "Pop");

    GameObject& field = world.Create("Field");
    world.Create("LvPos", &field);
    world.Create("Bg2", &field);
    world.Create("BulletPos", &field);

    world.Create("DontDestroy");
}

}  // namespace bw
