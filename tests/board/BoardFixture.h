#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/Brick.h"
#include "board/BrickMove.h"
#include "board/BrickTemplates.h"
#include "board/EliminateManager.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/PointerEvent.h"
#include "platform/os/LogCapture.h"
#include "round/FieldModel.h"
#include "round/GameManager.h"
#include "round/LevelTemplates.h"
#include "support/EngineFixture.h"

namespace bw::test {

// A board built from a short text picture, one line per row (row 0 first),
// cells separated by spaces:
//   r 3 c s t   a plain brick of sprite type row, 3by3, column, slow, treasure
//   r1, t2 ...  the same at level 1, 2 ...
//   Ir, Ic ...  an ice brick over that sprite type
//   B, E        a block, an inert empty-kind brick
//   .           an empty cell
// The round controller waits for the player with 5 steps. Tests drive simulated
// time with Frames/Seconds and swipe with the real pointer handlers.
class BoardTest : public EngineTest {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    BoardTest() {
        BrickTemplates::Register(engine().templates());
        LevelTemplates::Register(engine().templates());
        World& w = world();
        GameObject& canvas = w.Create("Canvas");
        w.Create("Pop", &canvas);
        GameObject& field = w.Create("Field");
        w.Create("Bg2", &field);
        level = &w.Create("Level");
        GameObject& anchor = w.Create("BrickCreatePos", level.Get());
        anchor.transform().SetLocalPosition({0.5f, -0.5f, 0});
        GameObject& managerObject = w.Create("Manager", level.Get());
        round = &managerObject.AddComponent<GameManager>();
        board = &managerObject.AddComponent<EliminateManager>();
        board->brickCreatePos = &anchor;
        board->sweetPrefabs = {{BrickType::NORMAL, "Prefabs/Bricks/Normal"},
                               {BrickType::Ice, "Prefabs/Bricks/Ice"},
                               {BrickType::Block, "Prefabs/Bricks/Block"},
                               {BrickType::EMPTY, "Prefabs/Bricks/Empty"}};
        model = std::make_shared<FieldModel>(2, 1);
        model->maxLv = 1000;
        model->SetHp(5);
    }

    // Removes every brick, for the next case of a table.
    void ResetBoard() {
        for (Brick* b : LiveBricks()) DestroyImmediate(b->gameObject());
        Frames(1);
        board->continuousNum = 0;
    }

    // Lays out the picture and leaves the round waiting for the player.
    void Build(const std::vector<std::string>& rows) {
        std::vector<std::vector<std::string>> cells;
        for (const auto& line : rows) {
            std::istringstream in(line);
            std::vector<std::string> row;
            for (std::string cell; in >> cell;) row.push_back(cell);
            cells.push_back(row);
        }
        board->yRow = static_cast<int>(cells.size());
        board->xColumn = static_cast<int>(cells.front().size());
        round->fieldModel = model;
        round->eliminateManager = board.Get();
        board->PrepareBoard();
        for (int y = 0; y < board->yRow; ++y)
            for (int x = 0; x < board->xColumn; ++x)
                Place(x, y, cells[static_cast<size_t>(y)][static_cast<size_t>(x)]);
        round->SetStepNum(5);
        round->ResumePlayerTurn();
    }

    static std::string SpriteOf(char letter) {
        switch (letter) {
            case 'r':
                return "row";
            case '3':
                return "3by3";
            case 'c':
                return "column";
            case 's':
                return "slow";
            case 't':
                return "treasure";
        }
        ADD_FAILURE() << "unknown sprite letter " << letter;
        return "row";
    }
    static char LetterOf(const std::string& sprite) {
        if (sprite == "row") return 'r';
        if (sprite == "3by3") return '3';
        if (sprite == "column") return 'c';
        if (sprite == "slow") return 's';
        if (sprite == "treasure") return 't';
        return '?';
    }

    void Place(int x, int y, const std::string& cell) {
        if (cell == ".") return;
        if (cell == "B" || cell == "E") {
            board->CreateBricks(x, y, cell == "B" ? BrickType::Block : BrickType::EMPTY);
            return;
        }
        bool ice = cell[0] == 'I';
        std::string rest = ice ? cell.substr(1) : cell;
        int lv = rest.size() > 1 ? std::stoi(rest.substr(1)) : 0;
        Brick* brick = board->CreateBricks(x, y, ice ? BrickType::Ice : BrickType::NORMAL);
        ASSERT_NE(brick, nullptr);
        brick->brickSpriteType = SpriteOf(rest[0]);
        brick->lv = lv;
        brick->SetSprite();
    }

    // The grid as a picture of the same form (empty cells as ".").
    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < board->yRow; ++y) {
            std::string line;
            for (int x = 0; x < board->xColumn; ++x) {
                if (x) line += ' ';
                line += Cell(x, y);
            }
            rows.push_back(line);
        }
        return rows;
    }
    std::string Cell(int x, int y) const {
        Brick* b = board->BrickAt(x, y);
        if (!b) return ".";
        if (b->type == BrickType::Block) return "B";
        if (b->type == BrickType::EMPTY) return "E";
        std::string out = b->type == BrickType::Ice ? "I" : "";
        out += LetterOf(b->brickSpriteType);
        if (b->lv > 0) out += std::to_string(b->lv);
        return out;
    }

    Brick& At(int x, int y) {
        Brick* b = board->BrickAt(x, y);
        if (!b) throw std::runtime_error("no brick in cell " + std::to_string(x) + "," + std::to_string(y));
        return *b;
    }

    // Screen pixels of a press on a brick: where exactly does not matter to the
    // board, only the finger's travel does.
    static constexpr Vec2 kPress{500, 900};

    // Press on (x, y), drag by (dx, dy) screen pixels (y up), release.
    void Swipe(int x, int y, Vec2 delta) {
        Brick& b = At(x, y);
        Ref<Brick> brick(&b);
        b.OnPointerDown({kPress});
        if (brick) brick->OnPointerDrag({kPress + delta});
        if (brick) brick->OnPointerUp({kPress + delta});
    }
    float Sensitivity() const { return Brick::kSwipeFraction * 1080.0f; }
    Vec2 Right() const { return {Sensitivity() * 2, 0}; }
    Vec2 Left() const { return {-Sensitivity() * 2, 0}; }
    Vec2 Up() const { return {0, Sensitivity() * 2}; }
    Vec2 Down() const { return {0, -Sensitivity() * 2}; }

    // Runs frames until the board waits for the player again, every move and
    // vanishing done; false when that does not happen within `seconds`.
    bool Settle(float seconds = 30, float step = kStep) {
        for (float t = 0; t < seconds; t += step) {
            Tick(step);
            if (IsSettled()) return true;
        }
        return false;
    }
    // One frame; the step labels that appeared are noted with their texts.
    void Tick(float step = kStep) {
        Frames(1, step);
        GameObject* pop = world().Find("Canvas/Pop");
        if (!pop) return;
        for (const auto& label : pop->children()) {
            if (label->dying() || !seenLabels.insert(label->InstanceId()).second) continue;
            labelTexts.push_back(BoardEffects::LabelText(*label));
        }
    }
    void Run(float seconds, float step = kStep) {
        for (float t = 0; t + 1e-4f < seconds; t += step) Tick(step);
    }
    bool IsSettled() const {
        if (board->IsBusy()) return false;
        if (round->State() != GameState::PlayerRoundOperation && round->State() != GameState::GameRoundBattle)
            return false;
        return LiveBricks().size() == GridBricks().size() && !AnyMoving();
    }
    bool AnyMoving() const {
        for (Brick* b : GridBricks())
            if (b->MovedComponent().IsMoving()) return true;
        return false;
    }
    std::vector<Brick*> GridBricks() const {
        std::vector<Brick*> out;
        for (int x = 0; x < board->xColumn; ++x)
            for (int y = 0; y < board->yRow; ++y)
                if (Brick* b = board->BrickAt(x, y)) out.push_back(b);
        return out;
    }
    std::vector<Brick*> LiveBricks() const {
        std::vector<Brick*> out;
        if (level) level->GetComponentsInChildren<Brick>(out, true);
        return out;
    }

    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& r : audio.requests()) n += r.clip == clip ? 1 : 0;
        return n;
    }

    RecordingAudioDevice audio;
    Ref<GameObject> level;
    Ref<GameManager> round;
    Ref<EliminateManager> board;
    std::shared_ptr<FieldModel> model;
    std::set<uint64_t> seenLabels;
    std::vector<std::string> labelTexts;
};

}  // namespace bw::test
