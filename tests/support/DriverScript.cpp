/*
 * Builds the command sequences that tests send to the game's driver.
 */
#include "support/DriverScript.h"

namespace bw::test {

// Works on its own copy of fields; a cmd entry already there is overwritten.
nlohmann::json Cmd(const char* name, nlohmann::json fields) {
    fields["cmd"] = name;
    return fields;
}

// The account answer is set before the first click, and a second passes before each guide is
// closed so that it can open.
std::vector<nlohmann::json> StartLayerOne() {
    return {Cmd("frames", {{"n", 2}}),
            Cmd("sdk.account", {{"player", {{"name", "测试"}, {"minor", false}}}, {"next", "login"}}),
            Cmd("click", {{"path", "Canvas/Pop/LoginPanel(Clone)/Toggle"}}),
            Cmd("advance", {{"seconds", 1}}),
            Cmd("layer.start", {{"layer", 1}}),
            Cmd("advance", {{"seconds", 1}}),
            Cmd("click", {{"path", "Canvas/Pop/GuidePop(Clone)/Close"}}),
            Cmd("advance", {{"seconds", 1}}),
            Cmd("click", {{"path", "Canvas/Pop/DrawGuidePop(Clone)/Close"}}),
            Cmd("advance", {{"seconds", 1}})};
}

}  // namespace bw::test
