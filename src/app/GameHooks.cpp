// Where the game's parts plug into the app. Each part adds its own line.
#include "app/App.h"
#include "app/Driver.h"
#include "app/Extensions.h"
#include "app/GameStart.h"
#include "board/BrickTemplates.h"
#include "platform/engine/Templates.h"
#include "round/DirectLayerStart.h"
#include "round/LevelTemplates.h"
#include "round/RoundDebug.h"
#include "screens/ScreenTemplates.h"
#include "screens/ToastManager.h"

namespace bw {

void RegisterGameTemplates(Templates& templates) {
    (void)templates;
    ScreenTemplates::Register(templates);
    BrickTemplates::Register(templates);
    LevelTemplates::Register(templates);
}

void InstallGame(App& app) {
    (void)app;
    GameStart::Install(app.engine().world());
    if (app.options().layer > 0)
        app.engine().world().Create("DirectLayerStart").AddComponent<DirectLayerStart>().layer =
            app.options().layer;
}

void RegisterGameCommands(Driver& driver) {
    (void)driver;
    driver.Register("layer.start", "{layer}: start that layer at level 1", [](const nlohmann::json& c) {
        return RoundDebug::StartLayer(Driver::RequireInt32(c, "layer"));
    });
    driver.Register("board.change",
                    "{x, y, spriteType, lv}: turn a cell's brick into that sprite type and level",
                    [](const nlohmann::json& c) {
                        return RoundDebug::ChangeBrick(
                            Driver::RequireInt32(c, "x"), Driver::RequireInt32(c, "y"),
                            Driver::RequireString(c, "spriteType"), Driver::RequireInt32(c, "lv"));
                    });
    driver.Register("toast", "{text}: show a toast as the game would", [](const nlohmann::json& c) {
        ToastManager::Instance().Show(Driver::RequireString(c, "text"));
        return Driver::Json::object();
    });
    driver.Register("board.dump", "the board being played: round state, steps and grid",
                    [](const nlohmann::json&) { return RoundDebug::BoardDump(); });
}

}  // namespace bw
