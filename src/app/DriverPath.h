#pragma once

#include <string>
#include <string_view>

namespace bw {

class GameObject;
class World;

// The object paths the driver reads and answers: child names joined by "/", where
// "Name[i]" picks the i-th (0 the first) of the children of one parent that share
// that name. No object of the game has "[" in its name, so an index never reads as
// part of one; a plain name is the first child so named, as the game's own lookup has it.
struct DriverPath {
    // The live object at `path`, or nullptr.
    static GameObject* Find(World& world, std::string_view path);
    // The path that reaches `object` and no other: "[i]" is added wherever a name
    // is shared with a sibling.
    static std::string Of(const GameObject& object);
};

}  // namespace bw
