/*
 * Answers two requests of the automation driver with JSON taken from the live scene. Both entry
 * points go through PlayedRound first, so the later code can rely on a round with a field model.
 * Dump only reads, letting Monsters, Towers and Projectiles each build an array; Start checks the
 * turn and then changes the round. The wave, board and tower registry may be absent, which gives
 * empty lists, columns of -1 or spawning false instead of an error.
 */
#include "round/BattleDebug.h"

#include <cmath>
#include <stdexcept>

#include "battle/BrickTowerManager.h"
#include "battle/BulletBase.h"
#include "battle/MonsterBase.h"
#include "battle/MonsterCreateManager.h"
#include "battle/TowerBase.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "round/GameManager.h"

namespace bw {

namespace {

using Json = nlohmann::ordered_json;

World& Scene() { return Engine::Current().world(); }

GameManager& PlayedRound() {
    auto* round = Scene().FindObjectOfType<GameManager>();
    // A round without a field model counts as no level, since Dump and Start go on to dereference
    // the model.
    if (!round || !round->fieldModel)
        throw std::invalid_argument("no level is being played (start one with layer.start)");
    return *round;
}

Json Position(const GameObject& object) {
    Vec3 at = object.transform().position();
    // Rounded to thousandths, so 1.23456 becomes about 1.235; z is left out.
    return Json::array({std::round(at.x * 1000) / 1000, std::round(at.y * 1000) / 1000});
}

// The board column under a world point (-1 off the board).
int ColumnAt(const EliminateManager* board, const GameObject& object) {
    if (!board) return -1;
    float left = board->CorrectPositon(0, 0).x;
    // Columns are one world unit apart, counted from the x of cell (0, 0). With that at -3, a
    // monster at -0.6 lies 2.4 to the right and is in column 2.
    int column = static_cast<int>(std::lround(object.transform().position().x - left));
    return column >= 0 && column < board->xColumn ? column : -1;
}

Json Monsters(const MonsterCreateManager* wave, const EliminateManager* board) {
    Json out = Json::array();
    if (!wave) return out;
    for (const Ref<GameObject>& entry : wave->monsterList) {
        GameObject* object = entry.Get();
        // The list holds references, so an object may be gone or carry no MonsterBase; both are
        // skipped. A dead monster still in the list is reported, with dead true.
        auto* monster = object ? object->GetComponent<MonsterBase>() : nullptr;
        if (!monster) continue;
        out.push_back({{"id", object->InstanceId()},
                       {"kind", monster->Kind()},
                       {"health", monster->model.m_Health},
                       {"column", ColumnAt(board, *object)},
                       {"position", Position(*object)},
                       {"speed", monster->currentSpeed},
                       {"slowList", monster->slowList},
                       {"dead", monster->IsDead()}});
    }
    return out;
}

Json Towers(const BrickTowerManager* registry) {
    Json out = Json::array();
    if (!registry) return out;
    for (const Ref<TowerBase>& entry : registry->towerList) {
        TowerBase* tower = entry.Get();
        if (!tower) continue;
        Json inRange = Json::array();
        for (const Ref<GameObject>& monster : tower->monsterList)
            if (monster) inRange.push_back(monster->InstanceId());
        // Stays an empty array when the tower has no brick object or that object has no Brick.
        Json cell = Json::array();
        if (GameObject* brickObject = tower->BrickObject())
            if (auto* brick = brickObject->GetComponent<Brick>()) cell = {brick->x, brick->y};
        out.push_back({{"kind", tower->towerModel.Type.value_or("")},
                       {"lv", tower->towerModel.Lv},
                       {"cell", cell},
                       {"open", tower->enabled()},
                       {"cooldownLeft", tower->CooldownLeft()},
                       {"inRange", inRange}});
    }
    return out;
}

Json Projectiles() {
    Json out = Json::array();
    for (BulletBase* bullet : Scene().FindObjectsOfType<BulletBase>()) {
        // The scene search can still return bullets already on their way out.
        if (bullet->gameObject().dying()) continue;
        GameObject* target = bullet->target.Get();
        out.push_back({{"kind", bullet->Kind()},
                       {"target", target ? Json(target->InstanceId()) : Json()},
                       {"position", Position(bullet->gameObject())},
                       {"damage", bullet->damage}});
    }
    return out;
}

}  // namespace

Json BattleDebug::Dump() {
    GameManager& round = PlayedRound();
    auto* wave = Scene().FindObjectOfType<MonsterCreateManager>();
    auto* board = round.eliminateManager.Get();
    return {{"state", std::string(GameStateName(round.State()))},
            {"layer", round.fieldModel->Layer()},
            {"level", round.fieldModel->Level()},
            {"hp", round.fieldModel->Hp()},
            {"stepNum", round.StepNum()},
            {"isGameOver", round.IsGameOver()},
            {"spawning", wave && wave->IsSpawning()},
            {"monsters", Monsters(wave, board)},
            {"towers", Towers(BrickTowerManager::Existing())},
            {"projectiles", Projectiles()}};
}

Json BattleDebug::Start() {
    GameManager& round = PlayedRound();
    EliminateManager* board = round.eliminateManager.Get();
    // A missing board does not block the start; a busy one does, even in the player's turn.
    if (!round.InPlayerTurn() || (board && board->IsBusy()))
        throw std::invalid_argument(
            std::string("the battle starts from the player's turn; the round is in ") +
            std::string(GameStateName(round.State())));
    // The steps go to zero before the battle starts, and the reply reads the state afterwards, so
    // it shows where the round went.
    round.SetStepNum(0);
    round.StartBattleNow();
    return {{"state", std::string(GameStateName(round.State()))}, {"level", round.fieldModel->Level()}};
}

}  // namespace bw
