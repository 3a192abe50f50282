#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace bw::test {

// One driver command: {"cmd": name, ...fields}.
nlohmann::json Cmd(const char* name, nlohmann::json fields = nlohmann::json::object());

// Logs in (the local account answers at once) and starts layer 1 past its guides.
std::vector<nlohmann::json> StartLayerOne();

}  // namespace bw::test
