#pragma once

#include <string>

#include "board/BoardGrid.h"
#include "board/BrickType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class BrickFeel;
class BrickMove;
class SpriteRenderer;
class EliminateManager;

// One brick of the board. Its cell (x, y) changes when a move starts, not when
// it ends, so board logic sees the brick in its new cell while its picture is
// still on the way. Children found by name: "Brick" (picture and animator),
// "Ice" (ice cover), "Light" (swap item highlight), "Tower" (tower behaviour).
class Brick : public Component {
public:
    static constexpr float kSwipeFraction = 0.05f;  // of the screen width
    static constexpr float kVanishSeconds = 0.5f;   // blink before flying
    static constexpr float kFlySeconds = 0.2f;
    static constexpr float kIceCrackSeconds = 0.6f;
    static constexpr const char* kIceCrackAnimation = "Anim/Bricks/Ice";

    Brick();

    int x = 0;
    int y = 0;
    BrickType type = BrickType::NORMAL;
    std::string brickSpriteType;
    int lv = 0;
    // Identity for matching and the key of the brick table: sprite type + "_" + lv.
    std::string brickId;
    // False only while an ice cover is intact.
    bool isIceClear = true;
    // True once the brick is taken into an elimination; the cascade check skips it.
    bool hasCheck = true;
    // Pressed in the player's turn and no swipe recognised yet.
    bool isSelect = false;
    Ref<EliminateManager> eliminateManager;

    void Awake() override;
    // The finger's part of a swap: a press selects the brick (or picks it for
    // the swap item), a drag past the sensitivity is a swipe handed to the
    // board, a release without travel taps the tower. Events the UI holds are
    // ignored.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Inspect(FieldList& out) const override;

    bool CanMove() const { return type == BrickType::NORMAL; }
    BrickMove& MovedComponent() const;
    void Init(int newX, int newY, EliminateManager& manager);
    void Init(int newX, int newY, EliminateManager& manager, BrickType newType);

    // Refreshes picture or animation from sprite type and level, and brickId.
    void SetSprite();
    // The resource last given to the picture / the animator ("" when none).
    const std::string& spritePath() const { return _spritePath; }
    const std::string& animatorPath() const { return _animatorPath; }
    // Colour multiply of the "Brick" picture (battle darkening, blink).
    void SetColor(Color color);
    Color color() const { return _color; }
    // Shows or hides the "Light" highlight.
    void SetLight(bool on);

    // Vanishing: blinks 0.5 s, flies to `target` in 0.2 s, then is destroyed.
    void Exit(Vec2 target);
    // Cracks the ice cover: the brick becomes NORMAL at once, the cover goes 0.6 s later.
    void IceClear();

    // The template the brick was made from (set by the board), and whether its
    // tree may be kept for reuse once it has vanished: a plain level-0 brick
    // without a tower. ResetForReuse brings a kept tree back to the state the
    // template gave it.
    const std::string& templatePath() const { return _templatePath; }
    void SetTemplatePath(std::string path) { _templatePath = std::move(path); }
    bool IsReusable() const;
    // The kept tree has a new identity, so every handle it held to its own
    // parts reads null: the pool has them picked up again as it keeps the tree,
    // which leaves the take in the middle of a refill cheap.
    void Rebind();
    void ResetForReuse();

    float fingerActionSensitivity() const { return _fingerActionSensitivity; }

private:
    // The fields a template gives a brick, as Awake found them.
    struct SpawnState {
        BrickType type = BrickType::NORMAL;
        std::string brickSpriteType;
        std::string brickId;
        int lv = 0;
        bool hasCheck = true;
    };

    void CacheParts();
    Coroutine ExitSequence(Vec2 target);
    Coroutine ChangeColor();
    void TrackFinger(Vec2 screen);
    float SegmentLengthSquared() const;
    bool Beyond(float sensitivity) const;
    BoardDirection SwipeDirection() const;
    void TapTower();
    void LoadSprite(const std::string& path);
    // Puts the picture at _spritePath on the "Brick" child.
    void ShowSprite();
    void LoadAnimator(const std::string& path);

    Vec2 _fingerBeginPos;
    Vec2 _fingerCurrentPos;
    Vec2 _fingerSegmentPos;
    float _fingerActionSensitivity = 0;  // pixels; taken again from the screen at every press
    Ref<GameObject> _sprite;             // the child "Brick"
    Ref<SpriteRenderer> _renderer;
    Ref<BrickFeel> _feel;
    Ref<GameObject> _light;  // its picture
    Ref<BrickMove> movedComponent;
    std::string _spritePath;
    std::string _animatorPath;
    Color _color = Color::White();
    SpawnState _spawn;
    std::string _templatePath;
};

}  // namespace bw
