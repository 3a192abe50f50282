/*
 * Turns a level row into a timed wave and tells the battle round when it is over. CreateMonster
 * copies the table rows into members, then a named coroutine places monsters with a wait after
 * each, while deaths come back through MonsterDead. Both paths end in one check on the placing
 * flag and the list of live monsters. In a boss wave BossShowPos has to come first, since it draws
 * the column the boss enters.
 */
#include "battle/MonsterCreateManager.h"

#include <algorithm>

#include "battle/MonsterBase.h"
#include "board/EliminateManager.h"
#include "data/LvDifDataManager.h"
#include "data/MonsterDataManager.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

void MonsterCreateManager::Start() { Prepare(); }

// The scene around the spawner; CreateMonster may come before Start.
bool MonsterCreateManager::Prepare() {
    // The flag goes up before the lookups, so they run and log their errors only once; later calls
    // just test the two references.
    if (!_prepared) {
        _prepared = true;
        if (!manager) manager = gameObject().world().FindObjectOfType<EliminateManager>();
        if (!createPosObj)
            if (GameObject* parent = gameObject().parent()) createPosObj = parent->FindChild("MonsterPos");
        if (!manager) Debug::LogError("spawner: no board controller in the scene; no monster can be placed");
        if (!createPosObj)
            Debug::LogError("spawner: no \"MonsterPos\" beside the spawner; no monster can be placed");
    }
    return manager && createPosObj;
}

BattleRound* MonsterCreateManager::Round() {
    if (!_round) _round = gameObject().world().FindObjectOfType<BattleRound>();
    return _round.Get();
}

void MonsterCreateManager::CreateMonster() {
    GetData();
    StopCoroutine("Spawn");
    // Raised before the coroutine starts, because the coroutine lowers it itself when the wave is
    // placed.
    _spawning = true;
    StartCoroutine(SpawnSequence(), "Spawn");
}

// A missing row leaves the earlier values in place, so the members then still describe the
// previous wave or the defaults.
void MonsterCreateManager::GetData() {
    BattleRound* round = Round();
    if (!round || round->LevelId() == 0) return;
    if (const LvDifData* level = LvDifDataManager::Instance().Find(std::to_string(round->LevelId()))) {
        _monsterNum = level->num;
        _type = level->type;
        _monsterId = level->monsterId.value_or("");
    }
    if (const MonsterData* monster = MonsterDataManager::Instance().Find(_monsterId)) {
        _monsterHp = monster->hp;
        _monsterPre = monster->prefab.value_or("");
    }
}

// The first fitting entry wins, so entries must rise by `upTo` with 0 last. With {5, 1.0} and {0,
// 0.5}, a wave of 5 waits 1 second and a wave of 6 waits 0.5.
float MonsterCreateManager::CalculateCd() const {
    for (const SpawnInterval& interval : spawnIntervals)
        if (interval.upTo == 0 || _monsterNum <= interval.upTo) return interval.seconds;
    return spawnIntervals.empty() ? 0.1f : spawnIntervals.back().seconds;
}

Coroutine MonsterCreateManager::SpawnSequence() {
    float cd = CalculateCd();
    for (int i = 0; i < _monsterNum; ++i) {
        if (GameObject* monster = CreateMonsterOne())
            if (auto* body = monster->GetComponent<MonsterBase>()) body->SetSortingOrder(sortingOrder + i);
        // The wait also follows the last monster, so the wave counts as still being placed for one
        // more interval.
        co_await Wait::Seconds(cd);
    }
    _spawning = false;
    // A wave whose monsters are all gone already, or that placed none (an empty
    // row, a missing template), ends here rather than never.
    EndBattleWhenWaveIsGone();
}

MonsterModel MonsterCreateManager::GetModel() const { return {_monsterHp, kMonsterFolder + _monsterPre}; }

GameObject* MonsterCreateManager::CreateMonsterOne() {
    if (!Prepare()) return nullptr;
    MonsterModel model = GetModel();
    int column = RandomPos();
    if (_type == 2) {
        column = _bossPosX;
        if (GameObject* marker = bossPosIns.Get()) Destroy(*marker);
    }
    GameObject* monster = Templates::Spawn(model.m_Prefab, createPosObj.Get());
    if (!monster) return nullptr;
    monster->transform().SetPosition(manager->CorrectPositon(column, monsterRow));
    auto* body = monster->GetComponent<MonsterBase>();
    if (!body) {
        Debug::LogError("spawner: the template " + model.m_Prefab + " carries no monster component");
        Destroy(*monster);
        return nullptr;
    }
    body->model = model;
    body->spawner = this;
    // Listed only once the component is known to exist: an object that cannot report its death
    // would keep the wave from ending.
    monsterList.emplace_back(monster);
    return monster;
}

int MonsterCreateManager::RandomPos() {
    Prepare();
    return Random::Range(0, manager ? manager->xColumn : 1);
}

void MonsterCreateManager::BossShowPos() {
    if (!Prepare()) return;
    _bossPosX = RandomPos();
    if (GameObject* old = bossPosIns.Get()) Destroy(*old);
    bossPosIns = Templates::Spawn(kBossMarkerTemplate, createPosObj.Get());
    if (GameObject* marker = bossPosIns.Get())
        marker->transform().SetPosition(manager->CorrectPositon(_bossPosX, bossMarkerRow));
}

void MonsterCreateManager::MonsterDead(GameObject& monster) {
    // References whose object is already gone are dropped too, so they cannot hold the battle
    // open.
    std::erase_if(monsterList, [&](const Ref<GameObject>& m) { return m.Get() == &monster || !m; });
    EndBattleWhenWaveIsGone();
}

// Only forgets the monsters: it neither destroys them nor reports the wave as gone.
void MonsterCreateManager::ClearMonsterList() {
    StopCoroutine("Spawn");
    _spawning = false;
    monsterList.clear();
}

void MonsterCreateManager::EndBattleWhenWaveIsGone() {
    // The list can be empty between two placements, when early monsters die quickly, so the flag
    // is needed as well.
    if (_spawning || !monsterList.empty()) return;
    BattleRound* round = Round();
    if (round) round->WaveGone();
}

void MonsterCreateManager::Inspect(FieldList& out) const {
    out.Field("monsterNum", _monsterNum);
    out.Field("type", _type);
    out.Field("monsterId", _monsterId);
    out.Field("monsterHp", _monsterHp);
    out.Field("monsterPre", _monsterPre);
    out.Field("bossPosX", _bossPosX);
    out.Field("spawning", _spawning);
    out.Field("live", static_cast<int>(monsterList.size()));
}

}  // namespace bw
