/*
 * Decides each frame whether to show a swap hint and animates it. Update first records a first
 * swipe, then asks Waiting for a board that is free for input, and picks the pointer or the pulse.
 * Show finds the swap, Animate places the pictures over its two bricks, and Hide destroys them and
 * clears the hint. While _showing is not Nothing, _hint holds a value; Animate relies on this.
 * Timing uses unscaled time, so the game's speed does not alter it.
 */
#include "screens/SwapGuide.h"

#include <cmath>

#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"

namespace bw {

namespace {

constexpr float kSlideSeconds = 0.9f;   // the hand moves from one brick to the other
constexpr float kPointerCycle = 1.6f;   // then rests and starts again
constexpr float kPulseSeconds = 1.0f;
constexpr int kRingOrder = 13;          // over a brick's picture, ice and light
constexpr int kHandOrder = 400;         // over monsters and projectiles
// The fingertip sits at the top left of the hand's picture.
constexpr Vec3 kFingertip{0.28f, -0.32f, 0};

// Looks at direct children only. Toasts are placed on the same layer, so an active toast holds the
// hint back too.
bool AnyPopOpen(World& world) {
    if (GameObject* pops = world.Find("Canvas/Pop"))
        for (const auto& child : pops->children())
            if (child->activeInHierarchy()) return true;
    return false;
}

// A cell without a brick gives the origin.
Vec3 CellPosition(EliminateManager& board, BoardCell cell) {
    Brick* brick = board.BrickAt(cell.x, cell.y);
    return brick ? brick->transform().position() : Vec3{};
}

// Starts and ends slowly: 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1.
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

EliminateManager* SwapGuide::Waiting(GameManager* round) {
    if (!round || !round->InPlayerTurn() || Time::timeScale() <= 0) return nullptr;
    EliminateManager* board = round->eliminateManager.Get();
    if (!board || board->IsBusy() || board->ItemArmed() || AnyPopOpen(Engine::Current().world())) return nullptr;
    return board;
}

// Counts only presses that begin in this frame; a finger held down does not keep resetting the
// idle time.
bool SwapGuide::Touched() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

void SwapGuide::Update() {
    FieldManager* field = FieldManager::Existing();
    GameManager* round = field ? field->roundController() : nullptr;
    // The first swipe spends a step: from then on the hand is not shown again.
    if (_showing == Showing::Pointer && round && round->StepNum() < _stepsAtShow) {
        Prefs::SetInt(kFirstSwapKey, 1);
        Prefs::Flush();
    }
    // Comes after the swipe check above: once the board is busy this returns null, and Hide would
    // clear the Pointer state that the check needs.
    EliminateManager* board = Waiting(round);
    if (!board) {
        _idle = 0;
        Hide();
        return;
    }
    if (Prefs::GetInt(kFirstSwapKey) == 0) {
        Show(Showing::Pointer, *board);
        // Refreshed on every waiting frame, so it holds the count just before the swipe. If it is
        // 20 and StepNum falls to 19, the swipe is recorded.
        _stepsAtShow = round->StepNum();
    } else if (Touched()) {
        _idle = 0;
        Hide();
    } else if ((_idle += Time::unscaledDeltaTime()) >= kIdleSeconds) {
        // _idle stays past the limit until a touch or a busy board resets it, so this runs every
        // frame; Show returns at once if the pulse is already up.
        Show(Showing::Pulse, *board);
    }
    if (_showing != Showing::Nothing) Animate(*board);
}

void SwapGuide::Show(Showing what, EliminateManager& board) {
    if (_showing == what) return;
    // Clears the other kind of hint first. If no swap is found below, the state stays Nothing and
    // Animate is not called.
    Hide();
    _hint = SwapHint::Find(board);
    if (!_hint) return;
    _showing = what;
    _clock = 0;
}

void SwapGuide::Animate(EliminateManager& board) {
    _clock += Time::unscaledDeltaTime();
    Vec3 a = CellPosition(board, _hint->a), b = CellPosition(board, _hint->b);
    if (_showing == Showing::Pointer) {
        // Each 1.6 s cycle has a 0.9 s slide and a 0.7 s rest. At clock 2.05, t is 0.45 and the
        // hand is halfway; at t 1.25 it rests at the far brick with alpha 0.5.
        float t = std::fmod(_clock, kPointerCycle);
        float along = Ease(std::min(t / kSlideSeconds, 1.0f));
        GameObject& hand = Picture(_hand, "GuideHand", "Art/UI/Run/GuideHand", kHandOrder);
        hand.transform().SetPosition(a + (b - a) * along + kFingertip);
        // Fades out while it rests at the far brick, so the next slide starts afresh.
        float alpha = t < kSlideSeconds ? 1.0f : 1.0f - (t - kSlideSeconds) / (kPointerCycle - kSlideSeconds);
        hand.GetComponent<SpriteRenderer>()->color = {1, 1, 1, alpha};
    }
    // Swings between 0 and 1 once a second. In a pulse the ring's scale runs from 0.92 to 1.02;
    // with the pointer it stays at 0.95. The alpha runs from 0.55 to 1 in both.
    float wave = 0.5f + 0.5f * std::sin(_clock * 2 * 3.14159265f / kPulseSeconds);
    Vec3 cells[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        GameObject& ring = Picture(_rings[i], "GuideRing", "Art/UI/Run/GuideRing", kRingOrder);
        ring.transform().SetPosition(cells[i]);
        float scale = _showing == Showing::Pulse ? 0.92f + 0.1f * wave : 0.95f;
        ring.transform().SetLocalScale({scale, scale, 1});
        ring.GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.55f + 0.45f * wave};
    }
}

GameObject& SwapGuide::Picture(Ref<GameObject>& slot, const char* name, const char* sprite, int order) {
    // Made on first use and kept in the slot, so Animate can ask for it every frame.
    if (GameObject* existing = slot.Get()) return *existing;
    // Under the level, so a restart or the return to the menus takes it along.
    FieldManager* field = FieldManager::Existing();
    GameObject* level = field ? field->lvObj.Get() : nullptr;
    GameObject& made = Engine::Current().world().Create(name, level);
    auto& renderer = made.AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.sortingOrder = order;
    slot = &made;
    return made;
}

void SwapGuide::Hide() {
    _showing = Showing::Nothing;
    _hint.reset();
    // Update calls this on frames with nothing showing as well, so empty slots are passed over.
    for (Ref<GameObject>* slot : {&_hand, &_rings[0], &_rings[1]})
        if (GameObject* o = slot->Get()) {
            Destroy(*o);
            *slot = nullptr;
        }
}

void SwapGuide::Inspect(FieldList& out) const {
    out.Field("showing", _showing == Showing::Pointer ? "pointer" : _showing == Showing::Pulse ? "pulse" : "nothing");
    out.Field("idle", _idle);
    if (_hint) {
        out.Field("hintA", std::to_string(_hint->a.x) + "," + std::to_string(_hint->a.y));
        out.Field("hintB", std::to_string(_hint->b.x) + "," + std::to_string(_hint->b.y));
    }
}

}  // namespace bw
