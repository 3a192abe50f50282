#pragma once

#include <memory>
#include <string>

#include "platform/engine/SceneSingleton.h"
#include "platform/engine/Ref.h"
#include "round/FieldModel.h"

namespace bw {

class GameManager;

// The level field: places the layer's level template under "Field/LvPos",
// starts its round, shows the battle HUD and spends the stamina point; later
// restarts the run, abandons it for layer selection or revives it after a
// defeat. Lives on the persistent singleton host, so it outlives every level.
class FieldManager : public SceneSingleton<FieldManager> {
public:
    static constexpr int kBaseHp = 5;
    static constexpr int kHpTalent = 100;

    Ref<GameObject> lvObj;
    std::shared_ptr<FieldModel> model;
    int defalutHp = kBaseHp;

    void Awake() override;
    void Inspect(FieldList& out) const override;

    // The most hit points a run can have: the starting hit points with the hit-point
    // talent at its best row of the talent table (a revive adds no more than those).
    static int MostHp();

    // "Prefabs/Level/Level" + layer * 10 + "1": the template of the layer's first level.
    static std::string LevelTemplatePath(int layer);

    // Starts a run on `fieldModel` as a new run (saved progress is not waited for).
    void LoadLevel(std::shared_ptr<FieldModel> fieldModel);
    // The resume flow: loads the layer, restores the saved board and run, and
    // starts the round on it.
    void ResumeLevel(std::shared_ptr<FieldModel> fieldModel);
    // Replays the run from its present level: new board, full hit points, 5 steps.
    void Restart();
    void ReturnMainDlg();
    // Second chance after a defeat (the rewarded video was watched).
    void Revive();

    GameManager* roundController() const;

private:
    void Load(std::shared_ptr<FieldModel> fieldModel, bool resume);
    void SetHp();
    static void DestroyChildren(const char* path);
    static void DestroyObject(const char* path);
};

}  // namespace bw
