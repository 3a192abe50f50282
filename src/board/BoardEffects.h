#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "board/BoardGrid.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;
class GameObject;

// The floating step labels of one board. They live on the pop layer, outside
// the level, so they go with the board when a restart or the menus take it away.
class StepLabels {
public:
    // A label from `templatePath` over the world point `world` showing `text`;
    // null when it cannot be made.
    GameObject* Spawn(std::string_view templatePath, Vec2 world, const std::string& text);
    void DestroyAll();

private:
    std::vector<Ref<GameObject>> _labels;
};

// The board's reach into screens, sound and pictures, kept in one place so
// the board rules read without them: one-shot sounds, the
// floating step labels, toasts and the battle background's colour.
class BoardEffects {
public:
    static float ScreenWidth();
    // A one-shot sound effect ("Music/Lop-1") on the sound source of `host`
    // (added on first use), overlapping whatever else plays.
    static void PlayOneShot(GameObject& host, const std::string& clip);
    // A label from `templatePath` under "Canvas/Pop", placed over the world
    // point `world`, its child "Text" (and its "Shadow", when it has one) showing
    // `text`; null when it cannot be made.
    static GameObject* SpawnLabel(std::string_view templatePath, Vec2 world, const std::string& text);
    // The label's anchored position in "Canvas/Pop" units.
    static Vec2 LabelPosition(const GameObject& label);
    static void SetLabelPosition(GameObject& label, Vec2 position);
    static std::string LabelText(const GameObject& label);
    static void Toast(std::string_view text);
    // An item was applied: its hint toast goes and the HUD's item buttons open.
    static void ItemUseFinished();
    // Gives the animator on `object` the controller at `path` (no animator: nothing).
    static void SetAnimatorController(GameObject* object, const std::string& path);
    // Switches on the animator of `object` (the ice cover's cracking).
    static void EnableAnimator(GameObject& object);
    // Colour of the picture on `object` (the battle background "Field/Bg2").
    static void SetBackgroundColor(GameObject& object, Color color);
    // The battle look: plain bricks and treasure chests darken, and so does the
    // background; `on` false restores both.
    static void DarkenForBattle(const BoardGrid<Ref<Brick>>& grid, GameObject* background, bool on);
    // The flight of a step label over `seconds`: it pops up where it was made
    // and stays a moment to be read, then flies along an arc into the battle
    // HUD's step badge (else toward `end`, pop-layer units), which bumps as it
    // lands, and is removed there.
    static Coroutine FlyLabel(float seconds, Ref<GameObject> label, Vec2 end);

    // The brick's picture answers the player (see BrickFeel): held down or
    // let go; a refused press or swipe toward board cells (dx, dy) ((0, 0): the
    // brick itself refused); made by a merge, `combo` eliminations into the turn.
    static void ShowPressed(Brick& brick, bool pressed);
    static void ShowRefused(Brick& brick, int dx, int dy);
    static void ShowMerged(Brick& brick, int combo);

    // The board's small cues: two bricks swap, a fill pass lands, the board dims for the battle.
    static constexpr const char* kSwapSound = "Music/Swish";
    static constexpr const char* kLandSound = "Music/Land";
    static constexpr const char* kDimSound = "Music/Dim";
};

}  // namespace bw
