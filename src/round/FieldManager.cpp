/*
 * Loads a level into the scene, restarts it, revives the player in it or leaves it. LoadLevel and
 * ResumeLevel share Load, which keeps the run record in model and the spawned level in lvObj;
 * Restart, Revive and Inspect work from those two. Load runs in a fixed order: spawn the level,
 * set the hit points, start the round, clear the canvas, then load the HUD. The round is reached
 * through roundController, which searches the spawned level afresh at each call.
 */
#include "round/FieldManager.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleWave.h"
#include "data/GameBaseModel.h"
#include "data/ScreenPort.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "data/Texts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/render/SpriteRenderer.h"
#include "round/GameManager.h"

namespace bw {

namespace {
World& Scene() { return Engine::Current().world(); }
}  // namespace

void FieldManager::Awake() { SetInstance(this); }

std::string FieldManager::LevelTemplatePath(int layer) {
    // The layer times ten followed by a 1: layer 1 gives Level101, layer 2 Level201.
    return "Prefabs/Level/Level" + std::to_string(layer * 10) + "1";
}

GameManager* FieldManager::roundController() const {
    return lvObj ? lvObj->GetComponentInChildren<GameManager>(true) : nullptr;
}

void FieldManager::LoadLevel(std::shared_ptr<FieldModel> fieldModel) { Load(std::move(fieldModel), false); }

void FieldManager::ResumeLevel(std::shared_ptr<FieldModel> fieldModel) {
    Load(std::move(fieldModel), true);
    GameManager* round = roundController();
    if (!round) return;
    round->ResumeSavedBoard();
}

void FieldManager::Load(std::shared_ptr<FieldModel> fieldModel, bool resume) {
    if (!fieldModel) {
        Debug::LogError("LoadLevel: no run record");
        return;
    }
    model = std::move(fieldModel);
    GameObject* lvPos = Scene().Find("Field/LvPos");
    std::string path = LevelTemplatePath(model->Layer());
    GameObject* level = Templates::Spawn(path, lvPos);
    if (!level) {
        Debug::LogError("LoadLevel: no level template " + path + " for layer " +
                        std::to_string(model->Layer()));
        return;
    }
    lvObj = level;
    // Before GameStart, so the round receives a record whose hit points are already set.
    SetHp();
    if (GameManager* round = roundController()) {
        round->GameStart(model, resume);
    } else {
        Debug::LogError("LoadLevel: " + path + " holds no round controller");
    }
    // Cleared before the new HUD is loaded; afterwards it would take that HUD away too.
    DestroyChildren("Canvas/Dlg");
    DestroyChildren("Canvas/Hud");
    if (ScreenPort* screens = ScreenPort::Get()) screens->LoadHud("HudPanel");
    if (GameBaseModel* profile = GameBaseModel::Instance().Get())
        profile->SetStrength(profile->Strength() - 1);
    else
        Debug::Log("LoadLevel: no player profile in the scene; no stamina spent");
    if (GameObject* bg2 = Scene().Find("Field/Bg2"))
        if (auto* renderer = bg2->GetComponent<SpriteRenderer>()) renderer->color = Color::White();
    if (ScreenPort* screens = ScreenPort::Get(); screens && model->Layer() == 1) screens->LoadPop("GuidePop");
}

void FieldManager::SetHp() {
    // Starts from the base each time, so a reload does not add the talent twice. A row value of
    // 2.9 adds 2, and a missing row adds nothing.
    defalutHp = kBaseHp;
    int learned = SkillDataContainer::Instance().LearnedLevel(kHpTalent);
    if (const SkillData* row = SkillDataManager::Instance().Find(std::to_string(kHpTalent + learned)))
        defalutHp += static_cast<int>(std::trunc(row->value));
    model->SetHp(defalutHp);
}

int FieldManager::MostHp() {
    int best = 0;
    for (const auto& [key, row] : SkillDataManager::Instance().dataDic)
        if (row.id >= kHpTalent && row.id < kHpTalent + 100)
            best = std::max(best, static_cast<int>(std::clamp(std::trunc(row.value), 0.0, 1e6)));
    return kBaseHp + best;
}

void FieldManager::Restart() {
    if (!model) {
        Debug::LogWarning("Restart: no run to restart");
        return;
    }
    // Removed at once, so the old level is not still in place while LoadLevel spawns the next.
    if (GameObject* level = lvObj.Get()) DestroyImmediate(*level);
    DestroyObject("Canvas/Hud/HudPanel(Clone)");
    LoadLevel(model);
}

void FieldManager::ReturnMainDlg() {
    ScreenPort* screens = ScreenPort::Get();
    if (screens) screens->LoadDlg("FirstLvSelectDlg");
    if (GameObject* lvPos = Scene().Find("Field/LvPos"); lvPos && !lvPos->children().empty())
        Destroy(*lvPos->children().front());
    DestroyObject("Canvas/Hud/HudPanel(Clone)");
    if (screens) screens->LoadHud("Hud");
    // The time scale is global and would carry over into the menu.
    Time::SetTimeScale(1);
}

void FieldManager::Revive() {
    GameManager* round = roundController();
    if (!round || !model) {
        Debug::LogWarning("Revive: no level is being played");
        return;
    }
    Time::SetTimeScale(1);
    // The round was found through lvObj, so lvObj is not null here.
    if (GameObject* monsters = lvObj->Find("MonsterPos"))
        for (const auto& monster : monsters->children()) Destroy(*monster);
    if (auto* wave = Scene().FindObjectOfType<BattleWave>()) wave->ClearMonsterList();
    model->HpChange(defalutHp);
    // Read before round->Revive() runs, so it describes the round as it was lost. Any type but 1
    // counts as a boss level.
    bool bossLevel = round->difData && round->difData->type != 1;
    round->Revive();
    if (bossLevel)
        if (GameObject* bar = Scene().Find("Canvas/Hud/HudPanel(Clone)/BossBloodGroup"))
            bar->SetActive(false);
    ScreenPort::Toast(Texts::Get(TextId::Revived));
}

void FieldManager::DestroyChildren(const char* path) {
    if (GameObject* layer = Scene().Find(path))
        for (const auto& child : layer->children()) Destroy(*child);
}

void FieldManager::DestroyObject(const char* path) {
    if (GameObject* object = Scene().Find(path)) Destroy(*object);
}

void FieldManager::Inspect(FieldList& out) const {
    out.Field("lvObj", lvObj);
    out.Field("defalutHp", defalutHp);
    if (model) {
        out.Field("layer", model->Layer());
        out.Field("level", model->Level());
        out.Field("hp", model->Hp());
    }
}

}  // namespace bw
