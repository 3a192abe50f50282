#include "app/StartupScene.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraAdapter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/RoundBanner.h"
#include "screens/SwapGuide.h"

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
    // 7 units across; a phone's safe inset keeps the outer columns clear of its
    // edge gestures and rounded corners.
    camera.AddComponent<CameraAdapter>();

    GameObject& canvas = world.Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    // Sibling order is drawing order: dialogs, then the HUD, the guidance on the
    // board, pops above everything, and over them the pops that have closed and
    // only fade out.
    GameObject& dlg = Layer(world, canvas, "Dlg");
    GameObject& hud = Layer(world, canvas, "Hud");
    GameObject& guide = Layer(world, canvas, "Guide");
    guide.AddComponent<SwapGuide>();
    guide.AddComponent<RoundBanner>();
    Layer(world, canvas, "Pop");
    Layer(world, canvas, "Closed");
    // The game opens on the main menu under the top bar.
    for (auto [layer, path] :
         {std::pair{&dlg, "Prefabs/UI/Dlg/OpenDlg"}, std::pair{&hud, "Prefabs/UI/Hud/Hud"}})
        if (world.engine().templates().Has(path)) world.engine().templates().Instantiate(world, path, layer);

    GameObject& field = world.Create("Field");
    world.Create("LvPos", &field);
    world.Create("Bg2", &field);
    world.Create("BulletPos", &field);

    world.Create("DontDestroy");
}

}  // namespace bw
