#pragma once

#include <string>
#include <vector>

#include "battle/BattleRound.h"
#include "battle/BattleWave.h"
#include "battle/MonsterModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/PortRef.h"
#include "platform/engine/Ref.h"

namespace bw {

class EliminateManager;

// The monster spawner of a level template: at battle start it reads the level's
// row of the level table and its monster's row, then places the wave one
// monster at a time, each in a random board column of a fixed row below the
// board (the boss in the column its marker announced). It keeps the live
// monsters; the battle ends when the whole wave has been placed and the last of
// them has died or reached the home base.
class MonsterCreateManager : public Component, public BattleWave {
public:
    static constexpr const char* kBossMarkerTemplate = "Prefabs/Field/BossPos";
    static constexpr const char* kMonsterFolder = "Prefabs/Monster/";

    // How long to wait between two monsters of a wave of up to `upTo` monsters.
    struct SpawnInterval {
        int upTo = 0;  // 0: any size
        float seconds = 0.1f;
    };

    // Template data.
    int monsterRow = 6;      // board row where monsters enter (yRow = one below the board)
    int bossMarkerRow = 5;   // board row of the boss marker
    int sortingOrder = 100;  // of the first monster; later ones are drawn above
    std::vector<SpawnInterval> spawnIntervals;

    Ref<GameObject> createPosObj;
    Ref<EliminateManager> manager;
    Ref<GameObject> bossPosIns;
    std::vector<Ref<GameObject>> monsterList;

    void Start() override;
    void Inspect(FieldList& out) const override;

    void CreateMonster() override;
    void BossShowPos() override;
    // Also stops a wave still being placed: a revive ends the battle at once.
    void ClearMonsterList() override;

    void GetData();
    float CalculateCd() const;
    MonsterModel GetModel() const;
    GameObject* CreateMonsterOne();
    // A uniformly random board column.
    int RandomPos();
    // A monster died or reached the home base.
    void MonsterDead(GameObject& monster);

    bool IsSpawning() const { return _spawning; }
    int monsterNum() const { return _monsterNum; }
    int waveType() const { return _type; }
    int bossPosX() const { return _bossPosX; }

private:
    Coroutine SpawnSequence();
    bool Prepare();
    void EndBattleWhenWaveIsGone();
    BattleRound* Round();

    int _monsterNum = 1;
    int _type = 1;
    std::string _monsterId;
    int _monsterHp = 0;
    std::string _monsterPre;
    int _bossPosX = 0;
    bool _spawning = false;
    bool _prepared = false;
    PortRef<BattleRound> _round;
};

}  // namespace bw
