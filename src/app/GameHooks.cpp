// Where the game's layers plug into the app: their templates, the objects of the
// start-up scene and the driver's debug commands.
#include <stdexcept>

#include "app/App.h"
#include "app/DirectLayerStart.h"
#include "app/Driver.h"
#include "app/Extensions.h"
#include "app/GameStart.h"
#include "app/ServiceSetup.h"
#include "battle/BattleTemplates.h"
#include "board/BrickTemplates.h"
#include "platform/engine/Templates.h"
#include "platform/os/Debug.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"
#include "round/BattleDebug.h"
#include "round/LevelTemplates.h"
#include "round/RoundDebug.h"
#include "round/SavedGameProgress.h"
#include "screens/MenuTemplates.h"
#include "screens/ScreenDebug.h"
#include "screens/ScreenTemplates.h"
#include "screens/ToastManager.h"
#include "services/Ads.h"
#include "services/PlatformSdks.h"

namespace bw {

void RegisterGameTemplates(Templates& templates) {
    ScreenTemplates::Register(templates);
    MenuTemplates::Register(templates);
    BrickTemplates::Register(templates);
    LevelTemplates::Register(templates);
    BattleTemplates::Register(templates);
    ServiceSetup::RegisterTemplates(templates);
}

// GameStart::Install goes first and finds or creates the "DontDestroy" object. Its start-up step
// later looks for the ad service below that object, as "DontDestroy/Ads".
void InstallGame(App& app) {
    GameStart::Install(app.engine().world());
    ServiceSetup::Install(app.engine().world());
    SavedGameProgress::Install(app.engine().world());
    // With a layer option of 0 or less no object is added; from 1 on, the new component carries
    // the number.
    if (app.options().layer > 0)
        app.engine().world().Create("DirectLayerStart").AddComponent<DirectLayerStart>().layer =
            app.options().layer;
}

void RegisterGameCommands(Driver& driver) {
    // A handler gets the parsed command and returns the JSON answer. It refuses a command by
    // throwing DriverError, whose text says why.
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
        // A toast has no result to report, so an empty object stands for success.
        ToastManager::Instance().Show(Driver::RequireString(c, "text"));
        return Driver::Json::object();
    });
    driver.Register(
        "screen.open", "{name}: open a screen of the screen table (debug)",
        [](const nlohmann::json& c) { return ScreenDebug::Open(Driver::RequireString(c, "name")); });
    // One handler serves sdk.video, sdk.account and sdk.compliance. It captures part by value; the
    // pointer leads to a string literal, which outlives the loop and the registration.
    for (const char* part : {"video", "account", "compliance"})
        driver.Register(
            std::string("sdk.") + part, PlatformSdks::SteerHelp(part), [part](const nlohmann::json& c) {
                // Steer reports a refusal as an empty optional and puts the reason in error, which
                // is passed on here as a DriverError.
                std::string error;
                std::optional<nlohmann::ordered_json> state = PlatformSdks::Instance().Steer(part, c, error);
                if (!state) throw DriverError(error);
                return Driver::Json(*state);
            });
    driver.Register(
        "ads.play", "{scenario: winBonus|revive|itemReward|stamina}: ask for a rewarded video",
        [](const nlohmann::json& c) {
            std::string scenario = Driver::RequireString(c, "scenario");
            const BuildConfig::Ads& ids = Ads::Ids();
            // Maps the short words of the command to the scenario ids of the configuration. The
            // map is built anew for each call.
            const std::map<std::string, std::string> known = {{"winBonus", ids.winBonusScenarioId},
                                                              {"revive", ids.reviveScenarioId},
                                                              {"itemReward", ids.itemRewardScenarioId},
                                                              {"stamina", ids.staminaScenarioId}};
            // An unknown word is refused here, before a video is asked for.
            auto it = known.find(scenario);
            if (it == known.end())
                throw DriverError("scenario must be winBonus, revive, itemReward or stamina");
            // The reward callback just logs, so a video watched through this command grants
            // nothing by itself. It holds its own copy of scenario because it may run after this
            // handler has returned.
            Ads::PlayAd([scenario] { Debug::Log("driver video reward: " + scenario); }, it->second);
            // PlayAd's outcome is read from the local video player right after the request. If no
            // video came up, the answer is showing = false and not an error.
            bool showing = PlatformSdks::Instance().localVideo().showing() != nullptr;
            return Driver::Json{{"showing", showing}};
        });
    driver.Register("run.resume", "resume the saved run as the resume prompt does",
                    [](const nlohmann::json&) {
                        // A failed resume becomes a driver error, so a script can tell it from a
                        // run that goes on.
                        if (!SavedGameProgress::Resume())
                            throw DriverError("no saved run could be resumed (the log says why)");
                        return Driver::Json::object();
                    });
    // The dump commands and battle.start take no arguments, which is why their JSON parameter has
    // no name; the answer is whatever the debug class returns.
    driver.Register("board.dump", "the board being played: round state, steps and grid",
                    [](const nlohmann::json&) { return RoundDebug::BoardDump(); });
    driver.Register("battle.dump", "the battle: round state, monsters, towers and projectiles",
                    [](const nlohmann::json&) { return BattleDebug::Dump(); });
    driver.Register("battle.start", "end the player's turn at once: the battle of this level begins",
                    [](const nlohmann::json&) { return BattleDebug::Start(); });
}

}  // namespace bw
