#include "battle/TowerTreasure.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleSound.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void TowerTreasure::Init(const BricksData& model) {
    TowerBase::Init(model);
    eliminateManager = gameObject().world().FindObjectOfType<EliminateManager>();
}

void TowerTreasure::ClickEffect() {
    if (_isCheck) return;
    EliminateManager* board = eliminateManager.Get();
    BoardRound* round = board ? board->Round() : nullptr;
    GameObject* brickObject = BrickObject();
    Brick* brick = brickObject ? brickObject->GetComponent<Brick>() : nullptr;
    // Outside the player's turn the board is busy or the battle runs: a chest
    // opened then would add steps to a round that is not waiting for them.
    if (!round || !brick || !round->InPlayerTurn()) return;
    _isCheck = true;
    round->SetStepNum(round->StepNum() + static_cast<int>(std::trunc(towerModel.EffectValue)));
    ShowUiEffect();
    BattleSound::Play(look.shot);
    if (!look.openPicture.empty())
        if (GameObject* picture = brickObject->FindChild("Brick"))
            if (auto* renderer = picture->GetComponent<SpriteRenderer>())
                renderer->SetSprite(look.openPicture);
    board->DestroyOneBrick(*brick);
}

void TowerTreasure::ShowUiEffect() {
    if (EliminateManager* board = eliminateManager.Get())
        board->ShowUiEffect(transform().position().xy(), LabelText(towerModel.EffectValue));
}

std::string TowerTreasure::LabelText(double effectValue) {
    // The shortest text that reads back as the value, never in a locale's form.
    char text[32];
#if defined(__cpp_lib_to_chars)
    auto end = std::to_chars(text, text + sizeof text, effectValue).ptr;
    return "+" + std::string(text, end);
#else
    // A C++ library without to_chars for doubles (the browser build's): the shortest
    // printf form that reads back; the game never leaves the "C" locale.
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, effectValue);
        if (digits >= 17 || std::strtod(text, nullptr) == effectValue) return "+" + std::string(text);
    }
#endif
}

void TowerTreasure::Inspect(FieldList& out) const {
    TowerBase::Inspect(out);
    out.Field("opened", _isCheck);
}

}  // namespace bw
