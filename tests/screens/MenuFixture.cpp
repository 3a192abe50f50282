/*
 * Runs the start-up scene and the menus without a display, on a clock the tests set. The
 * constructor prepares stores, clock and templates but builds no scene, so a test can fill the
 * store before it calls Launch; Relaunch tears the scene down and starts again on the same store.
 * Tap sends its press through the input system instead of calling the control, so a pop lying
 * above can catch it.
 */
#include "MenuFixture.h"

#include "app/GameStart.h"
#include "app/StartupScene.h"
#include "board/BrickTemplates.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/LevelTemplates.h"
#include "screens/MenuTemplates.h"
#include "screens/ScreenTemplates.h"

namespace bw::test {

MenuTest::MenuTest() : input(engine()) {
    SingletonRegistry::ResetAll();
    Screen::SetSize(1080, 1920);
    OpenStores();
    SetClock("2026-05-10 08:00:00");
    ScreenTemplates::Register(engine().templates());
    MenuTemplates::Register(engine().templates());
    BrickTemplates::Register(engine().templates());
    LevelTemplates::Register(engine().templates());
}

MenuTest::~MenuTest() { SingletonRegistry::ResetAll(); }

void MenuTest::Launch() {
    BuildStartupScene(world());
    GameStart::Install(world());
    Frames(3);
}

void MenuTest::Relaunch() {
    // The scene goes first, while the singletons its objects may use still stand. They are reset
    // before Launch, or the new scene would meet the old launch's state.
    for (GameObject* root : world().Roots()) DestroyImmediate(*root);
    Frames(1);
    SingletonRegistry::ResetAll();
    Launch();
}

void MenuTest::SetClock(const std::string& isoTime) {
    auto time = LocalDateTime::ParseIso(isoTime);
    ASSERT_TRUE(time) << isoTime;
    engine().simulatedClock()->Set(time->Ticks());
}

// Hidden and dying objects count as absent here, whereas At makes no such check.
bool MenuTest::Exists(const std::string& path) {
    GameObject* found = world().Find(path);
    return found && !found->dying() && found->activeInHierarchy();
}

GameObject& MenuTest::At(const std::string& path) {
    GameObject* found = world().Find(path);
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

void MenuTest::Tap(const std::string& path) {
    Vec3 centre = At(path).transformAs<RectTransform>()->WorldCenter();
    input.PointerDown(0, {centre.x, centre.y});
    // The frame between press and release lets the input system see them as two events.
    Frames(1);
    input.PointerUp(0, {centre.x, centre.y});
    Frames(1);
}

std::string MenuTest::TextOf(const std::string& path) { return At(path).GetComponent<Text>()->text; }

void MenuTest::ForEachScreenTemplate(
    const std::function<void(const std::string& path, GameObject& screen)>& look) {
    GameObject& layer = At("Canvas/Pop");
    for (const std::string& path : engine().templates().Paths()) {
        // rfind from position 0 tests the prefix, which passes over the brick and level templates.
        if (path.rfind("Prefabs/UI/", 0) != 0) continue;
        GameObject* screen = engine().templates().Instantiate(world(), path, &layer);
        ASSERT_NE(screen, nullptr) << path;
        // No frame runs before look is called, so scale and layout are brought to rest by hand.
        screen->transform().SetLocalScale({1, 1, 1});
        Canvas::ForceUpdateCanvases();
        look(path, *screen);
        DestroyImmediate(*screen);
    }
}

std::string MenuTest::PathIn(const GameObject& root, const GameObject& object) {
    std::string path;
    // Climbs from the object and puts parents in front; root is left out, so root itself gives an
    // empty path.
    for (const GameObject* o = &object; o && o != &root; o = o->parent())
        path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace bw::test
