#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace bw {

// Debug entry points of the screens for the automation driver. Each answers
// with the fields of a driver reply and throws std::invalid_argument, with the
// reason, for a request it cannot carry out.
class ScreenDebug {
public:
    // Opens the screen of the screen table called `name` on its layer, as the
    // game would (a pop over whatever is shown).
    static nlohmann::ordered_json Open(const std::string& name);
};

}  // namespace bw
