#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace bw {

class GameObject;
class Image;
class Text;

// The parts the pops at the end of a run share: the coin row "GoldGroup" with
// its label "GoldGroup/Text", a large emblem picture, button binding by child
// name and paying the coins.
struct RunPopParts {
    static constexpr const char* kGoldPrefix = "获得金币：";

    static Image& Emblem(GameObject& root, std::string name, std::string_view sprite, Vec2 position,
                         Vec2 size = {260, 260});
    static GameObject& GoldGroup(GameObject& root, Vec2 position);
    // The subscription to the click of the button at `path`; an empty one
    // (logged) when the template has no such button.
    static Subscription Bind(GameObject& root, std::string_view path, std::function<void()> onClick);
    static Text* GoldText(GameObject& root);
    static void ShowGold(Text* label, int coins);
    // Adds the coins to the player's purse (logged when there is no profile).
    static void PayCoins(int coins);
};

}  // namespace bw
