#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class GameObject;

// A burst of sparks and an expanding ring flash at a point: the payoff of a
// merge. Its own object under `parent`, so it outlives nothing it decorates and
// goes by itself when the sparks have faded. The sparks fly out at fixed,
// evenly turned angles: a burst never draws on the game's random numbers.
class SparkBurst : public Component {
public:
    static constexpr const char* kSparkPicture = "Art/Bricks/Spark";
    static constexpr const char* kFlashPicture = "Art/Bricks/Flash";
    static constexpr float kSeconds = 0.6f;

    // `count` sparks tinted `color`, flying `reach` world units at most.
    static SparkBurst* Spawn(GameObject& parent, Vec3 worldPosition, Color color, int count, float reach,
                             int sortingOrder);

    void Update() override;

private:
    struct Spark {
        Ref<GameObject> object;
        Vec2 velocity;  // world units per second
        float spin;     // degrees per second
    };
    std::vector<Spark> _sparks;
    Ref<GameObject> _flash;
    Color _color;
    float _reach = 1;
    float _age = 0;
};

}  // namespace bw
