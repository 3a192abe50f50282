#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace bw::test {

// The game's start-up scene with the menus' templates (and the levels they
// start) on a headless 1080 x 1920 engine with a temporary store and a wall
// clock the test sets. Controls are pressed like a finger would press them.
class MenuTest : public EngineTest {
protected:
    MenuTest();
    ~MenuTest() override;

    // Builds the scene and runs until the start-up and the main menu's checks ran.
    void Launch();
    // Ends this launch (scene and singletons gone, store kept) and launches again.
    void Relaunch();
    void SetClock(const std::string& isoTime);

    // The object at `path`, failing the test when it is missing.
    GameObject& At(const std::string& path);
    bool Exists(const std::string& path);
    // Presses and releases the finger on the centre of the control at `path`.
    void Tap(const std::string& path);
    std::string TextOf(const std::string& path);
    // Builds every screen template ("Prefabs/UI/...") on the pop layer in turn,
    // as it rests (a pop grown in) and laid out, hands it to `look` and removes it.
    void ForEachScreenTemplate(const std::function<void(const std::string& path, GameObject& screen)>& look);
    // `object`'s path below `root` ("Panel/Title/Text").
    static std::string PathIn(const GameObject& root, const GameObject& object);

    InputSystem input;
};

}  // namespace bw::test
