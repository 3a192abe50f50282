#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "app/Extensions.h"
#include "app/GameStart.h"
#include "app/StartupScene.h"
#include "board/EliminateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "round/SavedGameProgress.h"
#include "screens/PopMotion.h"
#include "support/EngineFixture.h"

namespace bw::test {

// The game as a player's copy starts it (stores in the temp folder, the
// shipped tables and templates, the start-up scene), on a 1080 x 1920 screen
// with a finger.
class GameSceneTest : public EngineTest {
protected:
    GameSceneTest() : input(engine()) {
        Screen::SetSize(1080, 1920);
        SingletonRegistry::ResetAll();
        OpenStores();
        RegisterGameTemplates(engine().templates());
        BuildStartupScene(world());
        GameStart::Install(world());
        SavedGameProgress::Install(world());
        Frames(1);
    }
    ~GameSceneTest() override { SingletonRegistry::ResetAll(); }

    // The middle of the picture at `path`, on the screen.
    Vec2 CentreOf(const std::string& path) {
        GameObject* object = world().Find(path);
        if (!object) throw std::runtime_error("no " + path);
        Graphic* graphic = object->GetComponent<Graphic>();
        if (!graphic) throw std::runtime_error(path + " shows nothing");
        Rect r = graphic->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Press(Vec2 at) {
        input.PointerDown(0, at);
        Frames(1);
    }
    void Release(Vec2 at) {
        input.PointerUp(0, at);
        Frames(1);
    }
    // A finger tap on the middle of the button at `path`.
    void Tap(const std::string& path) {
        Vec2 at = CentreOf(path);
        Press(at);
        Release(at);
    }
    bool Shows(const std::string& path) {
        GameObject* object = world().Find(path);
        return object && object->activeInHierarchy() && !object->dying();
    }

    // Starts a run of `layer` as level selection does and waits for the player.
    GameManager& StartRun(int layer) {
        FieldManager::Instance().LoadLevel(std::make_shared<FieldModel>(layer, 1));
        GameManager* played = FieldManager::Instance().roundController();
        if (!played || !WaitForPlayer(*played)) throw std::runtime_error("the run did not start");
        return *played;
    }
    bool WaitForPlayer(GameManager& played, float seconds = 30) {
        for (float t = 0; t < seconds; t += kFrame) {
            Frames(1);
            if (played.State() == GameState::PlayerRoundOperation && !played.eliminateManager->IsBusy())
                return true;
        }
        return false;
    }
    GameObject* Pop(const std::string& name) {
        for (const auto& child : world().Find("Canvas/Pop")->children())
            if (child->name() == name + "(Clone)" && !child->dying()) return child.get();
        return nullptr;
    }
    // Pops of that name that are open and not closing.
    int OpenPops(const std::string& name) {
        int count = 0;
        for (const auto& child : world().Find("Canvas/Pop")->children()) {
            auto* motion = child->GetComponent<PopMotion>();
            count += child->name() == name + "(Clone)" && !child->dying() && (!motion || !motion->closing());
        }
        return count;
    }

    InputSystem input;
};

}  // namespace bw::test
