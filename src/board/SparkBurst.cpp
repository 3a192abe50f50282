/*
 * Builds a short burst of sparks under a parent object and animates it until it destroys itself.
 * Spawn creates the root, an optional flash and the sparks, and stores each spark's starting
 * velocity and spin. Update then moves, cools and fades them by one shared age, and asks for
 * another frame as long as the burst lives.
 */
#include "board/SparkBurst.h"

#include <algorithm>
#include <cmath>

#include "data/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGravity = 3.0f;  // world units per second squared, pulling the sparks down as they fade

SpriteRenderer& Picture(GameObject& object, const char* path, Color color, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(path);
    renderer.color = color;
    renderer.sortingOrder = order;
    return renderer;
}

// Expects t from 0 to 1, since past 1 the curve falls again; at t = 0.5 it already gives 0.75.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

SparkBurst* SparkBurst::Spawn(GameObject& parent, Vec3 worldPosition, Color color, int count, float reach,
                              int sortingOrder) {
    World& world = parent.world();
    GameObject& root = world.Create("SparkBurst", &parent);
    root.transform().SetPosition(worldPosition);
    auto& burst = root.AddComponent<SparkBurst>();
    burst._color = color;
    burst._reach = reach;
    // Reduced motion drops only the flash: _flash then stays null and Update skips it, while the
    // sparks fly as usual.
    if (!GameSettings::Instance().reducedMotion()) {
        GameObject& flash = world.Create("Flash", &root);
        Picture(flash, kFlashPicture, color, sortingOrder);
        flash.transform().SetLocalScale({0.4f, 0.4f, 1});
        burst._flash = &flash;
    }
    // A count of zero or less skips the loop, so the angle is never divided by zero.
    for (int i = 0; i < count; ++i) {
        // Evenly turned, every other spark a little slower and smaller, so the burst reads as a crown of
        // light.
        float angle =
            2 * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(i % 2)) / static_cast<float>(count);
        float speed = reach * (i % 2 == 0 ? 4.4f : 3.2f);  // the drag below stops them about `reach` out
        GameObject& spark = world.Create("Spark", &root);
        Picture(spark, kSparkPicture, Color::White(), sortingOrder + 1);
        float size = i % 2 == 0 ? 0.46f : 0.32f;
        spark.transform().SetLocalScale({size, size, 1});
        burst._sparks.push_back(
            {&spark, {std::cos(angle) * speed, std::sin(angle) * speed}, i % 2 ? 240.0f : -300.0f});
    }
    return &burst;
}

void SparkBurst::Update() {
    float dt = Time::deltaTime();
    _age += dt;
    float t = std::min(_age / kSeconds, 1.0f);
    for (Spark& s : _sparks) {
        if (!s.object) continue;
        Transform& tr = s.object->transform();
        // Raising 0.02 to dt keeps the drag independent of the frame rate: 2% of the speed is left
        // after one second, about 10% after the 0.6 seconds of a burst.
        s.velocity = s.velocity * std::pow(0.02f, dt) - Vec2{0, kGravity * dt};  // air drag, then gravity
        tr.SetLocalPosition(tr.localPosition() + Vec3(s.velocity * dt));
        tr.SetLocalRotation(tr.localRotation() + s.spin * dt);
        if (auto* r = s.object->GetComponent<SpriteRenderer>()) {
            // White-hot at first, cooling to the kind's colour as it fades.
            float heat = std::max(0.0f, 1 - 2 * t);
            // At t = 0.5 the white is gone and the alpha is still 0.75, so the plain colour shows
            // before the spark vanishes.
            r->color = {_color.r + (1 - _color.r) * heat, _color.g + (1 - _color.g) * heat,
                        _color.b + (1 - _color.b) * heat, 1 - t * t};
        }
    }
    // The flash runs 2.5 times as fast as the sparks: at t = 0.4, or 0.24 seconds, it reaches
    // scale 1.8 and alpha 0. Its first scale, 0.4, matches the one set in Spawn.
    if (GameObject* flash = _flash.Get()) {
        float grow = 0.4f + 1.4f * EaseOut(std::min(t * 2.5f, 1.0f));
        flash->transform().SetLocalScale({grow, grow, 1});
        if (auto* r = flash->GetComponent<SpriteRenderer>())
            r->color = {_color.r, _color.g, _color.b, std::max(0.0f, 0.9f * (1 - t * 2.5f))};
    }
    if (_age >= kSeconds)
        Destroy(gameObject());
    else
        Engine::Current().RequestFrameIn(0);
}

}  // namespace bw
