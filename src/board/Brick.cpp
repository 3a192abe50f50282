/*
 * Runs one brick: its picture, its pointer input, its vanishing and its return to the pool. A
 * press is offered to the board, and only an accepted one selects the brick; a drag past the
 * sensitivity then becomes one swipe, while a release within it is a tap. Exit fades the brick,
 * flies it to its target and offers it to the board for reuse, destroying it otherwise. Awake
 * keeps the starting values that ResetForReuse restores, and Init must then bind the brick to a
 * board again.
 */
#include "board/Brick.h"

#include "board/BoardEffects.h"
#include "board/BrickFeel.h"
#include "board/BrickMove.h"
#include "board/EliminateManager.h"
#include "board/TowerTap.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

Brick::Brick() : _fingerActionSensitivity(kSwipeFraction * BoardEffects::ScreenWidth()) {}

void Brick::Awake() {
    CacheParts();
    isIceClear = type != BrickType::Ice;
    // Taken before Init or a merge changes these fields, so a pooled brick can return to them.
    _spawn = {type, brickSpriteType, brickId, lv, hasCheck};
}

void Brick::CacheParts() {
    // Any of these parts may be missing; the handles are then empty and their users test them.
    movedComponent = GetComponent<BrickMove>();
    _sprite = gameObject().FindChild("Brick");
    _renderer = _sprite ? _sprite->GetComponent<SpriteRenderer>() : nullptr;
    _feel = _sprite ? _sprite->GetComponent<BrickFeel>() : nullptr;
    _light = gameObject().FindChild("Light");
}

bool Brick::IsReusable() const {
    // IceClear sets the type to NORMAL but only switches the cover off, so the type alone would
    // not tell a thawed brick from a plain one.
    if (type != BrickType::NORMAL || lv != 0 || gameObject().FindChild("Ice")) return false;
    // A tower brick carries more than the template's range collider on "Tower".
    GameObject* tower = gameObject().FindChild("Tower");
    // A brick without a tower child passes; a third component on the tower rules it out.
    return !tower || tower->components().size() <= 2;
}

void Brick::Rebind() {
    // Finds the parts again without recording _spawn, which Awake alone does.
    CacheParts();
    if (movedComponent) movedComponent->Awake();
}

void Brick::ResetForReuse() {
    // A pending "DestroyIce" from the brick's last use must not fire in its next one.
    CancelInvoke();
    type = _spawn.type;
    brickSpriteType = _spawn.brickSpriteType;
    brickId = _spawn.brickId;
    lv = _spawn.lv;
    hasCheck = _spawn.hasCheck;
    isIceClear = type != BrickType::Ice;
    isSelect = false;
    eliminateManager = nullptr;
    _fingerBeginPos = _fingerCurrentPos = _fingerSegmentPos = {};
    // ChangeColor ends on grey, so without this a reused brick would stay dimmed.
    SetColor(Color::White());
    SetLight(false);
    if (BrickFeel* feel = _feel.Get()) feel->Rest();
}

BrickMove& Brick::MovedComponent() const {
    BrickMove* move = movedComponent.Get();
    if (!move) throw NullReference("brick " + gameObject().name() + " has no BrickMove");
    return *move;
}

void Brick::Init(int newX, int newY, EliminateManager& manager) {
    x = newX;
    y = newY;
    eliminateManager = &manager;
}

void Brick::Init(int newX, int newY, EliminateManager& manager, BrickType newType) {
    Init(newX, newY, manager);
    type = newType;
    isIceClear = newType != BrickType::Ice;
}

// ---- look -------------------------------------------------------------------------

void Brick::SetSprite() {
    const std::string& t = brickSpriteType;
    // EMPTY and Block bricks return before the id is built, so their brickId stays as it was.
    if (type == BrickType::EMPTY) return;
    BrickFeel* feel = _feel.Get();
    if (type == BrickType::Block) {
        if (feel) feel->SetRestSize(1);  // a block is a wall, not a step of any tower
        LoadSprite("Art/Bricks/Block");
        return;
    }
    if (feel) feel->SetRestSize(BrickFeel::SizeOfLevel(lv));
    std::string id = t + "_" + std::to_string(lv);
    // A "treasure" of level 2 gets the still picture "Art/Bricks/treasure/treasure_2"; other types
    // are animated from level 1 up.
    if (lv == 0 || t == "treasure") {
        // Composed in the kept path's own buffer: a refill gives dozens of bricks
        // their pictures at once, and a pooled brick has room for any of them.
        _spritePath.assign("Art/Bricks/").append(t).append("/").append(id);
        ShowSprite();
    } else {
        LoadAnimator("Anim/Bricks/" + t + "/" + id);
    }
    // The id joins type and level, and KeyAt hands it to the run search. It is moved last because
    // both paths above are built from it.
    brickId = std::move(id);
}

void Brick::LoadSprite(const std::string& path) {
    _spritePath = path;
    ShowSprite();
}

void Brick::ShowSprite() {
    // A still picture replaces a tower's animation (a debug change back to level 0).
    if (!_animatorPath.empty()) {
        _animatorPath.clear();
        BoardEffects::SetAnimatorController(_sprite.Get(), "");
    }
    SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    // A brick not bound to a board, as after ResetForReuse, loads the picture by itself.
    if (EliminateManager* board = eliminateManager.Get())
        renderer->sprite = board->SpriteFor(_spritePath);
    else
        renderer->SetSprite(_spritePath);
}

void Brick::LoadAnimator(const std::string& path) {
    _animatorPath = path;
    BoardEffects::SetAnimatorController(_sprite.Get(), path);
}

void Brick::SetColor(Color color) {
    _color = color;
    if (SpriteRenderer* renderer = _renderer.Get()) renderer->color = color;
}

void Brick::SetLight(bool on) {
    if (GameObject* light = _light.Get()) light->SetActive(on);
}

// ---- pointer ------------------------------------------------------------------------

void Brick::TrackFinger(Vec2 screen) {
    _fingerCurrentPos = screen;
    // Measured from where the press began, not from the last event, so a slow drag adds up.
    _fingerSegmentPos = _fingerCurrentPos - _fingerBeginPos;
}

float Brick::SegmentLengthSquared() const {
    return _fingerSegmentPos.x * _fingerSegmentPos.x + _fingerSegmentPos.y * _fingerSegmentPos.y;
}

// Compares squares, which saves a root. The test is strict: a drag of (3, 4) has square 25 and is
// not beyond a sensitivity of 5.
bool Brick::Beyond(float sensitivity) const { return SegmentLengthSquared() > sensitivity * sensitivity; }

void Brick::OnPointerDown(const PointerEvent& event) {
    if (event.overUi) return;
    if (type != BrickType::NORMAL) {
        if (type == BrickType::Ice) BoardEffects::ShowRefused(*this, 0, 0);  // locked: say so
        return;
    }
    // The screen as it is now: a window resized since the brick was made counts.
    _fingerActionSensitivity = kSwipeFraction * BoardEffects::ScreenWidth();
    EliminateManager* board = eliminateManager.Get();
    // False also covers a pick for the swap item, which the board has already handled.
    if (!board || !board->Press(*this)) return;
    isSelect = true;
    _fingerBeginPos = event.position;
    BoardEffects::ShowPressed(*this, true);
}

void Brick::OnPointerDrag(const PointerEvent& event) {
    if (event.overUi || type != BrickType::NORMAL || !isSelect) return;
    EliminateManager* board = eliminateManager.Get();
    // While an item is armed a drag does not swipe, so the brick stays selected and the release
    // can still apply the item.
    if (!board || board->ItemArmed()) return;
    TrackFinger(event.position);
    if (!Beyond(_fingerActionSensitivity)) return;
    // Dropped before the board is called, so one press gives at most one swipe and its release is
    // no longer a tap.
    isSelect = false;
    BoardEffects::ShowPressed(*this, false);
    board->Swipe(*this, SwipeDirection());
}

BoardDirection Brick::SwipeDirection() const {
    Vec2 d = _fingerSegmentPos;
    // The longer axis wins and a tie counts as vertical: (40, -10) gives (1, 0), while (30, 30)
    // gives (0, -1), one row up.
    if (std::abs(d.x) > std::abs(d.y)) return {d.x > 0 ? 1 : -1, 0};
    return {0, d.y > 0 ? -1 : 1};  // screen y grows upward, board rows downward
}

void Brick::OnPointerUp(const PointerEvent& event) {
    BoardEffects::ShowPressed(*this, false);  // whatever the release means, the finger is off
    if (event.overUi || type == BrickType::EMPTY || !isSelect) return;
    TrackFinger(event.position);
    // Exactly the sensitivity is neither a swipe nor a tap.
    const bool tap = SegmentLengthSquared() < _fingerActionSensitivity * _fingerActionSensitivity;
    if (tap) TapTower();
    Ref<Brick> self(this);  // a chest that opened leaves the board
    EliminateManager* board = eliminateManager.Get();
    // Called for a tap or not, as the destroy item needs only the release; Tap follows only if the
    // brick still exists.
    if (board) board->Release(*this);
    if (board && tap && self) board->Tap(*this);
}

void Brick::TapTower() {
    GameObject* tower = gameObject().FindChild("Tower");
    if (!tower) return;
    for (auto& component : tower->components())
        if (auto* tap = dynamic_cast<TowerTap*>(component.get()); tap && component->IsAlive()) {
            // Only the first live TowerTap answers, and the loop ends before the effect's changes
            // to the components could matter.
            tap->ClickEffect();
            return;
        }
}

// ---- vanishing and ice ------------------------------------------------------------------

void Brick::Exit(Vec2 target) { StartCoroutine(ExitSequence(target), "Exit"); }

Coroutine Brick::ExitSequence(Vec2 target) {
    StartCoroutine(ChangeColor(), "ChangeColor");
    co_await Wait::Seconds(kVanishSeconds);
    // Read after the wait, so the flight starts from wherever the brick is by then. The end keeps
    // the brick's own z.
    Vec3 start = transform().position();
    Vec3 end{target.x, target.y, start.z};
    float elapsed = 0;
    while (elapsed <= kFlySeconds) {
        elapsed += Time::deltaTime();
        // Capped at 1, so a long last frame puts the brick on the target and not past it.
        float t = std::min(elapsed / kFlySeconds, 1.0f);
        transform().SetPosition(start + (end - start) * t);
        co_await Wait::Frame();
    }
    EliminateManager* board = eliminateManager.Get();
    // Destroyed when there is no board or the board does not take the brick back.
    if (!board || !board->Recycle(*this)) Destroy(gameObject());
}

Coroutine Brick::ChangeColor() {
    co_await Wait::Frame();
    // Two rounds of fading out and in: alpha runs 1.0 to 0 in 11 steps, then back up. The 44 steps
    // of 0.01 s wait at least 0.44 s in all.
    for (int fade = 0; fade < 4; ++fade) {
        bool out = fade % 2 == 0;
        for (int step = 0; step <= 10; ++step) {
            float alpha = out ? 1.0f - 0.1f * static_cast<float>(step) : 0.1f * static_cast<float>(step);
            SetColor({0.5f, 0.5f, 0.5f, alpha});
            co_await Wait::Seconds(0.01f);
        }
    }
}

void Brick::IceClear() {
    GameObject* ice = gameObject().FindChild("Ice");
    if (!ice) return;
    BoardEffects::SetAnimatorController(ice, kIceCrackAnimation);
    BoardEffects::EnableAnimator(*ice);
    // The brick can match from now on, while its cover is still cracking.
    type = BrickType::NORMAL;
    isIceClear = true;
    Ref<GameObject> cover(ice);
    // The cover is only hidden, not destroyed, and is held by a handle because it may go before
    // the delay ends.
    Invoke("DestroyIce", kIceCrackSeconds, [cover] {
        if (cover) cover->SetActive(false);
    });
}

void Brick::Inspect(FieldList& out) const {
    out.Field("x", x);
    out.Field("y", y);
    out.Field("type", std::string(BrickTypeName(type)));
    out.Field("brickSpriteType", brickSpriteType);
    out.Field("lv", lv);
    out.Field("brickId", brickId);
    out.Field("isIceClear", isIceClear);
    out.Field("hasCheck", hasCheck);
    out.Field("isSelect", isSelect);
    // For an animated tower this can still be an earlier still picture; a path under "animator"
    // tells that the animation has replaced it.
    out.Field("sprite", _spritePath);
    out.Field("animator", _animatorPath);
}

}  // namespace bw
