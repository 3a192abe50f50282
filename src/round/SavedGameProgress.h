#pragma once

#include <string>
#include <vector>

#include "board/BrickType.h"
#include "platform/engine/Component.h"
#include "round/RoundProgress.h"

namespace bw {

class World;

// One cell of a saved board.
struct SavedCell {
    BrickType type = BrickType::EMPTY;
    int lv = 0;
    std::string spriteType;
    bool isIceClear = false;
};

// The saved run: layer, level about to be played, hit points and the board,
// cell (x, y) at cells[x * rows + y].
struct SavedRun {
    int layer = 0;
    int level = 0;
    int hp = 0;
    int columns = 0;
    int rows = 0;
    std::vector<SavedCell> cells;

    const SavedCell& At(int x, int y) const { return cells[static_cast<size_t>(x * rows + y)]; }
};

// The saved run in the preferences store: "GameProgress" (1 while a run is
// saved), "GameProgressFieldModelLayer", "GameProgressFieldModelLevel",
// "GameProgressHp" and six keys per cell, the key word followed by the decimal
// column and row ("BlockLv312" is cell (3, 12)).
//
// The record is one unit: all its keys and the flag are written in one store
// transaction, so a crash, a kill or a power cut at any moment leaves the
// previous whole record or the new whole record, and a flush from the system's
// thread cannot commit a part of it.
//
// The component sits in the start-up scene; the round controller finds it there.
class SavedGameProgress : public Component, public RoundProgress {
public:
    static constexpr const char* kFlag = "GameProgress";

    // A saved run is on record.
    static bool Exists();
    // Gives the saved run up: the flag goes to 0, committed at once.
    static void Discard();
    // Writes the whole record and the flag in one transaction and commits it.
    static bool Write(const SavedRun& run);
    // The record for a board of that size; missing cell keys read as empty
    // text or 0, an unknown kind as EMPTY.
    static SavedRun Read(int columns, int rows);
    // The run being played by `manager`, as Save writes it.
    static SavedRun Capture(const GameManager& manager);
    // Why a saved run of that layer, level and hit points cannot be resumed; empty when it
    // can. The store may hold any number: a layer or level the level table does not have,
    // or hit points no running game saves (a run ends at 0).
    static std::string Unusable(int layer, int level, int hp);
    // The resume flow: starts the saved layer and restores the saved run on it.
    // False (logged) without a saved run or a level field; an unusable record is given up.
    static bool Resume();
    // Puts the component into the start-up scene ("DontDestroy").
    static void Install(World& world);

    void Save(GameManager& manager) override;
    void Load(GameManager& manager) override;

    // "BlockLv" + x + y.
    static std::string CellKey(const char* word, int x, int y);
};

}  // namespace bw
