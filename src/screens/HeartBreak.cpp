/*
 * Leaves a burst of pictures behind when a heart icon is about to be destroyed. The icon's
 * component waits for its object to be queued for destruction, then spawns one swelling heart and
 * a fan of shards on the HUD layer. From there each piece animates and destroys itself, with no
 * link back to the icon.
 */
#include "screens/HeartBreak.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {
constexpr float kGravity = -1400;  // canvas units a second, squared
constexpr Color kFlash{1, 0.85f, 0.85f, 1};
}  // namespace

void HeartBreak::LateUpdate() {
    // Taken away on its own, not with the whole HUD.
    if (_broken || !gameObject().destroyQueued()) return;
    // Set before the lookups, so the burst is tried once even if the layer or the graphic is
    // missing.
    _broken = true;
    GameObject* layer = gameObject().world().Find("Canvas/Hud");
    Graphic* heart = GetComponent<Graphic>();
    if (!layer || !heart) return;
    Rect shown = heart->ScreenRect();
    Vec2 centre = shown.Center();
    // The icon's centre is a screen position; the pieces are placed in the layer's own space, so
    // it has to be converted.
    Vec2 at = layer->transform().InverseTransformPoint({centre.x, centre.y, 0}).xy();
    const Vec2 size = UiFactory::Rect(gameObject()).sizeDelta();
    const std::string sprite = ScreenKit::IconSprite(KitIcon::Heart);
    // The heart itself, flashing pale and swelling away.
    Image& whole = UiFactory::Picture(*layer, "HeartBreak", sprite, {0.5f, 0.5f}, at, size, kFlash);
    whole.raycastTarget = false;
    whole.preserveAspect = true;
    auto& swell = whole.gameObject().AddComponent<HeartPiece>();
    swell.grow = 0.8f;
    for (int i = 0; i < kShards; ++i) {
        // Spreads the shards over an upward fan, from 0.15 pi (27 degrees) for the first to 0.85
        // pi (153 degrees) for the last. The divisor needs at least two shards.
        float angle = 3.14159f * (0.15f + 0.7f * static_cast<float>(i) / (kShards - 1));
        Image& shard =
            UiFactory::Picture(*layer, "HeartShard", sprite, {0.5f, 0.5f}, at, size * 0.38f, Color::White());
        shard.raycastTarget = false;
        shard.preserveAspect = true;
        auto& piece = shard.gameObject().AddComponent<HeartPiece>();
        piece.velocity = Vec2{std::cos(angle), std::sin(angle)} * 420;
        // Even shards turn one way and odd ones the other, so neighbours spin apart.
        piece.spin = (i % 2 ? 1.0f : -1.0f) * 540;
    }
}

void HeartPiece::Update() {
    _age += Time::deltaTime();
    float t = std::clamp(_age / seconds, 0.0f, 1.0f);
    if (auto* rect = gameObject().transformAs<RectTransform>()) {
        // Speed changes before position. An upward speed of 420 is used up after 420 / 1400 = 0.3
        // s, half the default life, and then the piece falls.
        velocity.y += kGravity * Time::deltaTime();
        rect->SetAnchoredPosition(rect->anchoredPosition() + velocity * Time::deltaTime());
        float s = 1 + grow * t;
        rect->SetLocalScale({s, s, 1});
        if (spin != 0) rect->SetLocalRotation(spin * _age);
    }
    // Fades slowly at first: alpha is still 0.75 at half life and reaches 0 at the end, where the
    // clamp on t keeps it from going negative.
    if (auto* picture = GetComponent<Image>()) picture->color.a = 1 - t * t;
    Engine::Current().RequestFrameIn(0);
    if (t >= 1) Destroy(gameObject());
}

}  // namespace bw
