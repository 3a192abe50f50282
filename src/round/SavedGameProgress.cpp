/*
 * Keeps one interrupted run in the preferences store and puts it back on a board. Saving goes from
 * Capture, which copies the live run into a SavedRun, to Write, which commits it. Resuming takes
 * two steps: Resume checks the record and has FieldManager start the saved layer, then Load
 * overwrites the new board and the run's numbers. The cells are held column by column, and the
 * loops that fill them must keep the order that SavedRun::At expects.
 */
#include "round/SavedGameProgress.h"

#include <memory>

#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "board/TowerRegistry.h"
#include "data/LvDifDataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"

namespace bw {

namespace {

constexpr const char* kLayer = "GameProgressFieldModelLayer";
constexpr const char* kLevel = "GameProgressFieldModelLevel";
constexpr const char* kHp = "GameProgressHp";

void WriteCell(int x, int y, const SavedCell& cell) {
    using K = SavedGameProgress;
    // The kind is stored by name and ReadCell parses that name back, so the stored text must stay
    // one that ParseBrickType knows.
    Prefs::SetString(K::CellKey("BlockType", x, y), BrickTypeName(cell.type));
    Prefs::SetInt(K::CellKey("BlockLv", x, y), cell.lv);
    Prefs::SetString(K::CellKey("BlockSpriteType", x, y), cell.spriteType);
    Prefs::SetInt(K::CellKey("BlockPositionX", x, y), x);
    Prefs::SetInt(K::CellKey("BlockPositionY", x, y), y);
    Prefs::SetInt(K::CellKey("BlockIsIceClear", x, y), cell.isIceClear ? 1 : 0);
}

SavedCell ReadCell(int x, int y) {
    using K = SavedGameProgress;
    SavedCell cell;
    cell.type = ParseBrickType(Prefs::GetString(K::CellKey("BlockType", x, y))).value_or(BrickType::EMPTY);
    cell.lv = Prefs::GetInt(K::CellKey("BlockLv", x, y));
    cell.spriteType = Prefs::GetString(K::CellKey("BlockSpriteType", x, y));
    cell.isIceClear = Prefs::GetInt(K::CellKey("BlockIsIceClear", x, y)) == 1;
    return cell;
}

}  // namespace

std::string SavedGameProgress::CellKey(const char* word, int x, int y) {
    return word + std::to_string(x) + std::to_string(y);
}

// The default of 0 makes a store that never held the flag count as having no run.
bool SavedGameProgress::Exists() { return Prefs::GetInt(kFlag, 0) == 1; }

// Clears just the flag. The layer, level, hit points and cells stay in the store, but Resume does
// not look at them while the flag is 0.
void SavedGameProgress::Discard() {
    Prefs::SetInt(kFlag, 0);
    Prefs::Flush();
}

// Expects run.cells to hold columns * rows entries, because At does not check its index. The
// result is that of the flush, which is how Save learns that the commit failed.
bool SavedGameProgress::Write(const SavedRun& run) {
    Prefs::Together([&] {
        Prefs::SetInt(kFlag, 1);
        Prefs::SetInt(kLayer, run.layer);
        Prefs::SetInt(kLevel, run.level);
        for (int x = 0; x < run.columns; ++x)
            for (int y = 0; y < run.rows; ++y) WriteCell(x, y, run.At(x, y));
        Prefs::SetInt(kHp, run.hp);
    });
    return Prefs::Flush();
}

// The board size is not part of the record, so the caller passes it; Load uses the size of the
// board just laid out.
SavedRun SavedGameProgress::Read(int columns, int rows) {
    SavedRun run;
    run.layer = Prefs::GetInt(kLayer);
    run.level = Prefs::GetInt(kLevel);
    run.hp = Prefs::GetInt(kHp);
    run.columns = columns;
    run.rows = rows;
    // With x outside and y inside, push_back puts cell (x, y) at x * rows + y. With 9 rows, cell
    // (2, 3) is pushed after 2 * 9 + 3 = 21 others and lands at index 21. Swapping the loops would
    // break At.
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) run.cells.push_back(ReadCell(x, y));
    return run;
}

// Accepts a manager without a field model or board and leaves the matching parts at their zero
// defaults, so a caller that means to store the result must check for both first, as Save does.
SavedRun SavedGameProgress::Capture(const GameManager& manager) {
    SavedRun run;
    if (manager.fieldModel) {
        run.layer = manager.fieldModel->Layer();
        run.level = manager.fieldModel->Level();
        run.hp = manager.fieldModel->Hp();
    }
    const EliminateManager* board = manager.eliminateManager.Get();
    if (!board) return run;
    run.columns = board->xColumn;
    run.rows = board->yRow;
    for (int x = 0; x < run.columns; ++x)
        for (int y = 0; y < run.rows; ++y) {
            // A cell without a brick still gets an entry, with the defaults EMPTY and level 0,
            // because leaving it out would shift the index of each later cell.
            SavedCell cell;
            if (const Brick* brick = board->BrickAt(x, y)) {
                cell.type = brick->type;
                cell.lv = brick->lv;
                cell.spriteType = brick->brickSpriteType;
                cell.isIceClear = brick->isIceClear;
            }
            run.cells.push_back(std::move(cell));
        }
    return run;
}

void SavedGameProgress::Save(GameManager& manager) {
    // Without this check Capture would return a run of zeros or one with no cells, and Write would
    // put it over a good earlier save.
    if (!manager.fieldModel || !manager.eliminateManager) {
        Debug::LogWarning("save: no run to save");
        return;
    }
    if (!Write(Capture(manager)))
        Debug::LogError("save: the run could not be stored; the previous save stays");
}

// Needs the board already laid out: it changes the bricks that are there and creates none.
void SavedGameProgress::Load(GameManager& manager) {
    EliminateManager* board = manager.eliminateManager.Get();
    if (!board || !manager.fieldModel) {
        Debug::LogWarning("resume: no board to restore the saved run on");
        return;
    }
    SavedRun run = Read(board->xColumn, board->yRow);
    auto* towers = gameObject().world().FindObjectOfType<TowerRegistry>();
    for (int x = 0; x < run.columns; ++x)
        for (int y = 0; y < run.rows; ++y) {
            Brick* brick = board->BrickAt(x, y);
            if (!brick) {
                Debug::LogWarning("resume: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") has no brick; its saved state is skipped");
                continue;
            }
            const SavedCell& cell = run.At(x, y);
            brick->type = cell.type;
            brick->lv = cell.lv;
            brick->brickSpriteType = cell.spriteType;
            // Called once kind, level and sprite type are set, so that the picture is chosen from
            // the restored values.
            brick->SetSprite();
            // Only bricks of level 1 or more get a tower script; a level 0 brick, or a scene
            // without a registry, goes without.
            if (brick->lv >= 1 && towers) towers->AddTowerScript(*brick);
            brick->isIceClear = cell.isIceClear;
            if (brick->isIceClear) brick->IceClear();
        }
    // Resume starts the model at level 1, so the saved layer and level must be in place before
    // SetDifData and the calls after it run.
    manager.fieldModel->SetLayer(run.layer);
    manager.fieldModel->SetLevel(run.level);
    manager.SetDifData();
    // The steps left are not in the record, so a resumed turn begins with the full count.
    manager.SetStepNum(GameManager::kStepsPerRound);
    manager.ResumePlayerTurn();
    manager.CheckNextLevelType();
    // Set last, so that the saved hit points stand whatever the calls above do to them.
    manager.fieldModel->SetHp(run.hp);
}

void SavedGameProgress::Install(World& world) {
    GameObject* host = world.Find("DontDestroy");
    if (!host) host = &world.Create("DontDestroy");
    host->AddComponent<SavedGameProgress>();
}

// Tests layer, level and hit points in that order and returns the first reason found. The layer
// goes first because LevelCount is then asked only about a layer that exists.
std::string SavedGameProgress::Unusable(int layer, int level, int hp) {
    const LvDifDataManager& levels = LvDifDataManager::Instance();
    if (layer < 1 || layer > levels.LayerCount())
        return "layer " + std::to_string(layer) + " is not one of the " + std::to_string(levels.LayerCount());
    if (level < 1 || level > levels.LevelCount(layer))
        return "level " + std::to_string(level) + " is not one of layer " + std::to_string(layer) + "'s " +
               std::to_string(levels.LevelCount(layer));
    if (hp < 1) return "hit points " + std::to_string(hp);
    if (hp > FieldManager::MostHp())
        return "hit points " + std::to_string(hp) + ", more than the " +
               std::to_string(FieldManager::MostHp()) + " a run can have";
    return {};
}

bool SavedGameProgress::Resume() {
    if (!Exists()) {
        Debug::LogWarning("resume: there is no saved run");
        return false;
    }
    // Must come before Unusable: with no layers loaded, each saved layer would look out of range
    // and a good record would be discarded.
    if (LvDifDataManager::Instance().LayerCount() == 0) {
        Debug::LogWarning("resume: the level table is not loaded yet; the saved run stays");
        return false;
    }
    int layer = Prefs::GetInt(kLayer);
    if (std::string why = Unusable(layer, Prefs::GetInt(kLevel), Prefs::GetInt(kHp)); !why.empty()) {
        Debug::LogError("resume: the saved run cannot be resumed (" + why + "); it is given up");
        Discard();
        return false;
    }
    auto model = std::make_shared<FieldModel>(layer, 1);
    model->isLock = true;
    FieldManager& field = FieldManager::Instance();
    field.ResumeLevel(model);
    // A missing round controller is the sign that the layer did not load. The flag is left set
    // here, so the run can be tried again.
    if (!field.roundController()) {
        Debug::LogWarning("resume: layer " + std::to_string(layer) + " could not be loaded");
        return false;
    }
    return true;
}

}  // namespace bw
