/*
 * Carries out debug requests on the running world. StartLayer loads a layer through FieldManager,
 * while ChangeBrick and BoardDump work on whichever board is then in the scene. Arguments are
 * checked before anything is changed, and a refusal is thrown as std::invalid_argument whose text
 * is the reason.
 */
#include "round/RoundDebug.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "board/EliminateManager.h"
#include "data/LvDifDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"

namespace bw {

namespace {

// Looks the board up afresh on each call, so no reference is kept to a board that StartLayer may
// have destroyed since.
EliminateManager& PlayedBoard() {
    auto* board = Engine::Current().world().FindObjectOfType<EliminateManager>();
    if (!board) throw std::invalid_argument("no level is being played (start one with layer.start)");
    return *board;
}

}  // namespace

nlohmann::ordered_json RoundDebug::StartLayer(int layer) {
    int layers = LvDifDataManager::Instance().LayerCount();
    // Tested apart from the range below, which with an empty table would give the senseless
    // message "1 to 0".
    if (layers == 0) throw std::invalid_argument("the level table is not loaded; no layer can start");
    if (layer < 1 || layer > layers)
        throw std::invalid_argument("layer " + std::to_string(layer) + " does not exist (1 to " +
                                    std::to_string(layers) + ")");
    auto model = std::make_shared<FieldModel>(layer, 1);
    model->isLock = true;
    FieldManager& field = FieldManager::Instance();
    // Starting over replaces the level being played, as a restart does, and
    // never leaves the game paused by a defeat.
    if (GameObject* playing = field.lvObj.Get()) DestroyImmediate(*playing);
    Time::SetTimeScale(1);
    field.LoadLevel(model);
    // The outcome of LoadLevel is read from lvObj. The previous level is already destroyed by now,
    // so this refusal does not bring it back.
    if (!field.lvObj)
        throw std::invalid_argument("layer " + std::to_string(layer) + " has no level template");
    return {{"layer", layer}, {"template", FieldManager::LevelTemplatePath(layer)}};
}

nlohmann::ordered_json RoundDebug::ChangeBrick(int x, int y, const std::string& spriteType, int lv) {
    EliminateManager& board = PlayedBoard();
    // Ruling out a bad position first lets a false from GmChangeBrick be reported as a cell
    // without a brick.
    if (!board.CheckRCLegal(x, y))
        throw std::invalid_argument("cell " + std::to_string(x) + "," + std::to_string(y) +
                                    " is outside the " + std::to_string(board.xColumn) + "x" +
                                    std::to_string(board.yRow) + " board");
    if (lv < 0) throw std::invalid_argument("the level must be 0 or more");
    const auto& known = board.brickSpriteTypeList;
    if (std::find(known.begin(), known.end(), spriteType) == known.end())
        throw std::invalid_argument("\"" + spriteType + "\" is not a sprite type of this board");
    if (!board.GmChangeBrick(x, y, spriteType, lv))
        throw std::invalid_argument("cell " + std::to_string(x) + "," + std::to_string(y) +
                                    " holds no brick");
    return {{"x", x}, {"y", y}, {"spriteType", spriteType}, {"lv", lv}};
}

nlohmann::ordered_json RoundDebug::BoardDump() {
    EliminateManager& board = PlayedBoard();
    nlohmann::ordered_json out;
    FieldList fields(out);
    // The JSON keeps insertion order, so the round's fields come before the board's. The
    // controller is expected on the board's own object and is left out if it is not there.
    if (GameManager* round = board.GetComponent<GameManager>()) round->Inspect(fields);
    board.Inspect(fields);
    return out;
}

}  // namespace bw
