#pragma once

#include <optional>
#include <string_view>

#include "data/Texts.h"
#include "platform/engine/Component.h"

namespace bw {

class GameObject;

// A boss's name on a ribbon across the middle of the screen as it enters the
// battle: it drops in, stays to be read and fades away (game time, so it waits
// while the game is paused).
class BossBanner : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/BossBanner";
    static constexpr float kSeconds = 1.8f;

    static void Build(GameObject& root);
    // The banner of the boss made from `prefab` ("BossWolfKing") on the pop layer.
    static GameObject* Show(std::string_view prefab);
    // The boss's name, by its template's name ("Boss…"); none for another monster.
    static std::optional<TextId> NameOf(std::string_view prefab);

    void Update() override;

private:
    float _age = 0;
};

}  // namespace bw
