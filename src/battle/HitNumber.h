#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Camera;

// The damage of one hit, rising from where the monster was hit and fading, on
// the HUD layer over the board. Game time: it stands still while the game is
// paused, as the battle does.
class HitNumber : public Component {
public:
    static constexpr float kSeconds = 0.75f;
    static constexpr float kRise = 110;  // canvas units over its life
    static constexpr int kFontSize = 52;
    static constexpr int kMostShown = 12;  // more at once read as noise, not as hits

    // A number for `damage` over the world point `world`; null without a HUD layer.
    static GameObject* Show(int damage, Vec3 world);

    void Update() override;

    // Kept on the HUD layer the numbers rise on: the main camera, looked up once a
    // frame however many hits land in it (the lookup walks the whole scene).
    class Layer : public Component {
    public:
        Camera* CameraOfThisFrame();

    private:
        Ref<Camera> _camera;
        uint64_t _frame = UINT64_MAX;
    };

private:
    static HitNumber* OldestWhenFull(GameObject& layer);
    void Restart(int damage, Vec2 at);

    float _age = 0;
    Vec2 _start;
};

}  // namespace bw
