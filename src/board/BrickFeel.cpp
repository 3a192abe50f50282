#include "board/BrickFeel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "board/Brick.h"
#include "board/SparkBurst.h"
#include "data/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPressSeconds = 0.08f;  // to lift, and to come back down
constexpr float kStillEpsilon = 1e-5f;
constexpr const char* kGlowName = "Glow";
constexpr const char* kGlowPicture = "Art/Bricks/Glow";

// A spring let go: starts at 0, swings to `peak` within the first quarter and dies out by t = 1.
float Settle(float t, float swings = 1.5f) {
    if (t <= 0 || t >= 1) return 0;
    return std::sin(2 * kPi * swings * t) * std::pow(1 - t, 2.2f);
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The body colour of each kind, brightened a little for light.
Color KindColor(std::string_view kind) {
    if (kind == "row") return {1.0f, 0.42f, 0.3f, 1};
    if (kind == "column") return {0.35f, 0.62f, 1.0f, 1};
    if (kind == "3by3") return {0.72f, 0.45f, 1.0f, 1};
    if (kind == "slow") return {0.3f, 0.9f, 0.85f, 1};
    if (kind == "treasure") return {1.0f, 0.8f, 0.25f, 1};
    return Color::White();
}

}  // namespace

Brick* BrickFeel::Owner() const {
    GameObject* root = gameObject().parent();
    return root ? root->GetComponent<Brick>() : nullptr;
}

float BrickFeel::SizeOfLevel(int level) {
    return kPlainSize + kSizePerLevel * static_cast<float>(std::clamp(level, 0, kLargestLevel));
}

void BrickFeel::SetRestSize(float size) {
    if (size == _restSize) return;
    _restSize = size;
    _settled = false;
}

void BrickFeel::SetPressed(bool pressed) { _pressed = pressed; }

void BrickFeel::Refuse(Vec2 direction) {
    float length = direction.Length();
    _refuseDirection = length > 0 ? direction / length : Vec2{1, 0};
    if (!GameSettings::Instance().reducedMotion()) _refuseAge = 0;
}

void BrickFeel::Pop(int combo) {
    if (!GameSettings::Instance().reducedMotion()) _popAge = 0;
    GameObject* root = gameObject().parent();
    GameObject* board = root ? root->parent() : nullptr;
    if (!board) return;
    Brick* brick = Owner();
    int order = 20;
    if (auto* picture = GetComponent<SpriteRenderer>()) order = picture->sortingOrder + 5;
    int extra = std::clamp(combo - 1, 0, 4);
    SparkBurst::Spawn(*board, root->transform().position(), KindColor(brick ? brick->brickSpriteType : ""),
                      12 + 4 * extra, 0.9f + 0.2f * static_cast<float>(extra), order);
}

void BrickFeel::Start() {
    if (GameObject* root = gameObject().parent()) _lastPosition = root->transform().position();
}

void BrickFeel::Rest() {
    if (_written) {
        transform().SetLocalPosition(_restPosition);
        transform().SetLocalScale(_restScale);
        transform().SetLocalRotation(_restRotation);
    }
    ShowGlow(0);
    _pressed = _moving = _written = false;
    _press = 0;
    _motion = {};
    _landAge = _arriveAge = _refuseAge = _popAge = -1;
    _rested = true;
    _settled = false;
}

void BrickFeel::WatchMotion() {
    GameObject* root = gameObject().parent();
    if (!root) return;
    Vec3 now = root->transform().position();
    if (std::exchange(_rested, false)) _lastPosition = now;
    Vec2 step = (now - _lastPosition).xy();
    _lastPosition = now;
    bool moving = step.Length() > kStillEpsilon;
    if (moving) {
        _motion = step;
        _moving = true;
        // A brick carried on by the next fill pass has not landed yet.
        _landAge = _arriveAge = -1;
        return;
    }
    if (!_moving) return;
    _moving = false;
    if (GameSettings::Instance().reducedMotion()) return;  // lands and arrives without squash or overshoot
    // World y grows upward: a brick that came down lands, anything else arrives.
    if (_motion.y < -std::abs(_motion.x)) {
        _landAge = 0;
    } else {
        _arriveAge = 0;
        _arriveDirection = _motion / std::max(_motion.Length(), kStillEpsilon);
    }
}

BrickFeel::Look BrickFeel::Shape() const {
    Look look;
    look.scale = {_restSize, _restSize};
    float lift = Smooth(_press);
    look.offset.y += kPressLift * lift;
    look.scale = look.scale * (1 + (kPressScale - 1) * lift);
    if (_landAge >= 0) {
        // Flattens on impact, then springs back; the bottom edge stays on the cell.
        float squash = kLandSquash * Settle(_landAge / kLandSeconds, 1.0f);
        look.scale.x *= 1 + squash;
        look.scale.y *= 1 - squash;
        look.offset.y -= 0.5f * squash;
    }
    if (_arriveAge >= 0)
        look.offset += _arriveDirection * (kArriveOvershoot * Settle(_arriveAge / kArriveSeconds));
    if (_refuseAge >= 0) {
        float t = _refuseAge / kRefuseSeconds;
        float shake = std::sin(2 * kPi * 3 * t) * (1 - t);
        // Board y grows downward, world y upward.
        look.offset += Vec2{_refuseDirection.x, -_refuseDirection.y} * (0.06f * shake);
        look.rotation += 5 * shake;
    }
    if (_popAge >= 0) {
        // In from small, past full size, back to rest: a back-out ease.
        float t = std::min(_popAge / kPopSeconds, 1.0f);
        float u = t - 1;
        float pop = 1 + 4 * u * u * u + 3 * u * u;  // peaks at 1.25 halfway
        float grow = 0.3f + 0.7f * pop;
        look.scale = look.scale * grow;
    }
    return look;
}

void BrickFeel::ShowGlow(float strength) {
    GameObject* glow = gameObject().FindChild(kGlowName);
    if (!glow && strength <= 0) return;
    if (!glow) {
        glow = &gameObject().world().Create(kGlowName, &gameObject());
        auto& renderer = glow->AddComponent<SpriteRenderer>();
        renderer.SetSprite(kGlowPicture);
        if (auto* picture = GetComponent<SpriteRenderer>()) renderer.sortingOrder = picture->sortingOrder - 1;
        glow->transform().SetLocalScale({1.3f, 1.3f, 1});
    }
    glow->SetActive(strength > 0);
    if (auto* renderer = glow->GetComponent<SpriteRenderer>()) renderer->color = {1, 0.97f, 0.75f, strength};
}

void BrickFeel::Apply(const Look& look) {
    Transform& tr = transform();
    if (!_written || tr.localPosition() != _wrotePosition) _restPosition = tr.localPosition();
    if (!_written || tr.localScale() != _wroteScale) _restScale = tr.localScale();
    if (!_written || tr.localRotation() != _wroteRotation) _restRotation = tr.localRotation();
    _wrotePosition = _restPosition + Vec3(look.offset);
    _wroteScale = {_restScale.x * look.scale.x, _restScale.y * look.scale.y, _restScale.z};
    _wroteRotation = _restRotation + look.rotation;
    tr.SetLocalPosition(_wrotePosition);
    tr.SetLocalScale(_wroteScale);
    tr.SetLocalRotation(_wroteRotation);
    _written = true;
}

bool BrickFeel::Overwritten() const {
    const Transform& tr = transform();
    return _written && (tr.localScale() != _wroteScale || tr.localPosition() != _wrotePosition ||
                        tr.localRotation() != _wroteRotation);
}

bool BrickFeel::Resting() const {
    return !_pressed && _press == 0 && !_moving && _landAge < 0 && _arriveAge < 0 && _refuseAge < 0 &&
           _popAge < 0;
}

void BrickFeel::LateUpdate() {
    // Once the rest look has been applied there is nothing to shape or light
    // until something happens; most bricks spend most frames here. While the
    // picture's world values are still kept, nothing above it moved since the
    // last frame, so the brick object has not moved either.
    if (_settled && Resting() && !_rested && transform().worldKept()) return;
    float dt = Time::deltaTime();
    WatchMotion();
    if (_settled && Resting() && !(_restSize != 1 && Overwritten())) {
        transform().position();  // kept again, so that the next frame sees a move
        return;
    }
    _press = std::clamp(_press + (_pressed ? dt : -dt) / kPressSeconds, 0.0f, 1.0f);
    auto age = [dt](float& a, float length) {
        if (a < 0) return;
        a += dt;
        if (a >= length) a = -1;
    };
    const bool restLook = Resting();
    Look look = Shape();
    Apply(look);
    ShowGlow(0.85f * Smooth(_press));
    age(_landAge, kLandSeconds);
    age(_arriveAge, kArriveSeconds);
    age(_refuseAge, kRefuseSeconds);
    age(_popAge, kPopSeconds);
    _settled = restLook && Resting();
    // A waiting window draws only what changes: keep the frames coming while something moves.
    bool settling = _press != (_pressed ? 1.0f : 0.0f);
    if (settling || _landAge >= 0 || _arriveAge >= 0 || _refuseAge >= 0 || _popAge >= 0)
        Engine::Current().RequestFrameIn(0);
}

void BrickFeel::Inspect(FieldList& out) const {
    out.Field("pressed", _pressed);
    out.Field("landing", _landAge >= 0);
    out.Field("arriving", _arriveAge >= 0);
    out.Field("refusing", _refuseAge >= 0);
    out.Field("popping", _popAge >= 0);
}

}  // namespace bw
