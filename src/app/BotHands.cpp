/*
 * Carries out the bot's decisions by sending the driver JSON commands for clicks, taps and swipes.
 * Board cells become screen points through the main camera, and results are read back from the
 * world, the profile and the video SDK. Each wait steps the game a frame at a time up to a limit,
 * so a pop or video that never arrives ends in false. Using an item chains these pieces: get one
 * if needed, confirm it in its pop, then tap the chosen cells.
 */
#include "app/BotHands.h"

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/BotMoves.h"
#include "app/Driver.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "data/GameBaseModel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/HudPanel.h"
#include "screens/ItemPop.h"
#include "screens/PopMotion.h"
#include "services/PlatformSdks.h"

namespace bw {

namespace {

// A refused video is asked for again this often, a second apart: longer than
// any cool-down the ad service keeps.
constexpr int kVideoAttempts = 8;
constexpr double kRetrySeconds = 1.0;
// Frames a clicked video gets to show up before the attempt counts as refused.
constexpr int kVideoStartFrames = 3;

void Command(Driver& driver, const nlohmann::json& command) { driver.HandleLine(command.dump()); }

}  // namespace

// True only when the driver's JSON reply holds "ok": true; a reply without that field counts as a
// failed click.
bool BotHands::Click(const std::string& path) {
    return nlohmann::json::parse(_driver.HandleLine(nlohmann::json{{"cmd", "click"}, {"path", path}}.dump()))
        .value("ok", false);
}

void BotHands::Tap(BoardCell cell) {
    Vec2 point = ScreenPointOf(cell);
    Command(_driver, {{"cmd", "tap"}, {"x", point.x}, {"y", point.y}});
}

void BotHands::Swipe(const BotMove& move) {
    Vec2 from = ScreenPointOf(move.a), to = ScreenPointOf(move.b);
    Command(_driver, {{"cmd", "swipe"}, {"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"frames", 3}});
}

// Tests before each frame and once more after the last, so a condition already met costs no frame
// and one met by the final frame still counts.
bool BotHands::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        _app.RunFrames(1);
    }
    return done();
}

bool BotHands::WatchVideo(const std::string& button, const std::function<bool()>& paid) {
    for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
        if (attempt > 0) {
            ++_videoRetries;
            _app.RunSeconds(kRetrySeconds);
        }
        // Tested again after the pause, so a reward that came in meanwhile is not asked for twice.
        if (paid()) return true;
        if (!Click(button)) continue;
        // Once a video has started there is no further attempt: the result is whether it pays
        // within kVideoFrames.
        if (RunUntil([&] { return VideoShowing() || paid(); }, kVideoStartFrames))
            return RunUntil(paid, kVideoFrames);
    }
    return false;
}

bool BotHands::UseItem(Item item, const std::vector<BoardCell>& picks) {
    std::vector<Vec2> points;
    for (BoardCell c : picks) points.push_back(ScreenPointOf(c));
    // The reward button sits in the pop, so that opens first. Payment counts only once the pop has
    // gone, which is why it is opened again below.
    bool had = Owned(item) > 0 ||
               (OpenItemPop(item) &&
                WatchVideo(ItemPopPath() + "/RewardBtn", [&] { return Owned(item) > 0 && !ItemPopOpen(); }));
    if (!had || !OpenItemPop(item) || !Click(ItemPopPath() + "/UseBtn") ||
        !RunUntil([&] { return !ItemPopOpen(); }, kPopFrames)) {
        // A pop left open would make the player's Look return early every time.
        CloseItemPop();
        return false;
    }
    for (Vec2 point : points) Command(_driver, {{"cmd", "tap"}, {"x", point.x}, {"y", point.y}});
    return true;
}

int BotHands::Owned(Item item) const {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) return 0;
    return item == Item::Destroy ? profile->ItemDestroyNum() : profile->ItemChangeNum();
}

bool BotHands::OpenItemPop(Item item) {
    auto* hud = _app.engine().world().FindObjectOfType<HudPanel>();
    if (!hud) return false;
    std::string button = hud->gameObject().Path() + (item == Item::Destroy ? "/DestroyBtn" : "/ChangeBtn");
    if (!Click(button)) return false;
    // A pop with a PopMotion must finish opening first; one without is ready as soon as it exists.
    return RunUntil(
        [&] {
            auto* pop = _app.engine().world().FindObjectOfType<ItemPop>();
            auto* motion = pop ? pop->GetComponent<PopMotion>() : nullptr;
            return pop && (!motion || motion->opened());
        },
        kPopFrames);
}

void BotHands::CloseItemPop() {
    if (ItemPopOpen()) Click(ItemPopPath() + "/Close");
    RunUntil([&] { return !ItemPopOpen(); }, kPopFrames);
}

bool BotHands::ItemPopOpen() const { return _app.engine().world().FindObjectOfType<ItemPop>() != nullptr; }

std::string BotHands::ItemPopPath() const {
    auto* pop = _app.engine().world().FindObjectOfType<ItemPop>();
    return pop ? pop->gameObject().Path() : std::string();
}

bool BotHands::VideoShowing() const {
    PlatformSdks* sdks = PlatformSdks::Existing();
    return sdks && sdks->localVideo().showing() != nullptr;
}

// Gives (-1, -1) when the round, board, brick or camera is missing.
Vec2 BotHands::ScreenPointOf(BoardCell cell) const {
    GameManager* round = FieldManager::Instance().roundController();
    EliminateManager* board = round ? round->eliminateManager.Get() : nullptr;
    Brick* brick = board ? board->BrickAt(cell.x, cell.y) : nullptr;
    Camera* camera = Camera::main();
    if (!brick || !camera) return {-1, -1};
    Vec3 screen = camera->WorldToScreenPoint(brick->transform().position());
    return {screen.x, screen.y};
}

}  // namespace bw
