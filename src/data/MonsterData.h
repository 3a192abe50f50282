#pragma once

#include <optional>
#include <string>

namespace bw {

// Answers "how tough is this monster and which template draws it?": one row of
// "Jsons/Monster", keyed by its id text. Read-only after start-up.
struct MonsterData {
    std::optional<std::string> id;
    int hp = 0;
    // Template name under "Prefabs/Monster/".
    std::optional<std::string> prefab;
};

}  // namespace bw
