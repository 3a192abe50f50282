// Template files are data from outside the code: a bad number or a hostile nesting leaves
// that one template out with a log line and never reaches the game as a wrapped value.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BrickTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/os/LogCapture.h"
#include "platform/render/AnimatorController.h"
#include "round/LevelTemplates.h"
#include "support/TempDir.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The brackets balance, so the text is valid JSON and only its depth can be refused: Deep(2) gives
// "[[]]".
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Takes a shipped template and replaces one key, so everything else in it stays as shipped and a
// refusal can be put down to that key. The value is JSON text, which lets a case pass an array
// such as [1e39, 1] as well as a number.
std::string ShippedWith(const char* shipped, const char* key, const std::string& value) {
    std::ifstream in(fs::path(BW_TEST_ASSETS) / shipped);
    json j = json::parse(in);
    j[key] = json::parse(value);
    return j.dump();
}

TEST(BadTemplates, OutOfRangeNumbersAndDeepNestingLeaveTheTemplateOut) {
    struct Case {
        const char* path;  // under the assets folder, without .json
        std::string text;
        const char* reason;
    };
    // The numbers are legal JSON but wrong for their fields: 1e39 fits a double yet exceeds the
    // largest float (about 3.4e38), 1e10 exceeds a 32-bit int, and 1.5 is no whole level.
    // 2147483647 still fits an int, but is refused as a sorting order.
    const Case cases[] = {
        {"Prefabs/Bricks/HugeLevel", ShippedWith("Prefabs/Bricks/Normal.json", "lv", "1e300"),
         "\"lv\" must be"},
        {"Prefabs/Bricks/HalfLevel", ShippedWith("Prefabs/Bricks/Normal.json", "lv", "1.5"),
         "\"lv\" must be"},
        {"Prefabs/Bricks/TopOrder", ShippedWith("Prefabs/Bricks/Normal.json", "sortingOrder", "2147483647"),
         "\"sortingOrder\" must be"},
        {"Prefabs/Bricks/FarCollider", ShippedWith("Prefabs/Bricks/Normal.json", "collider", "[1e39, 1]"),
         "\"collider\" must be"},
        {"Prefabs/Bricks/Deep", Deep(100'000), "nested deeper than"},
        {"Prefabs/Level/WideLevel", ShippedWith("Prefabs/Level/Level101.json", "xColumn", "1e10"),
         "\"xColumn\" must be"},
        {"Prefabs/Level/Deep", Deep(100'000), "nested deeper than"},
    };
    TempDir assets;
    for (const Case& c : cases) {
        fs::path file = assets.path() / (std::string(c.path) + ".json");
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // the engine is made.
        std::ofstream(file) << c.text;
    }
    Engine::Options options;
    options.assets = assets.path();
    Engine engine(options);
    // Has to exist before the two Register calls to catch what they log.
    LogCapture log;
    BrickTemplates::Register(engine.templates());
    LevelTemplates::Register(engine.templates());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(engine.templates().Has(c.path));
        EXPECT_TRUE(log.Contains(c.reason));
    }
}

TEST(BadTemplates, AnimatorNumbersAndNestingAreChecked) {
    const std::pair<std::string, const char*> cases[] = {
        {Deep(100'000), "nested deeper than"},
        {R"({"states":{"Idle":{"length":1e39}}})", "\"length\" must be"},
        {R"({"states":{"Idle":{"tracks":{"scale":[[0,1e300,1]]}}}})", "must be a number"},
        {R"({"states":{"Idle":{}},"transitions":[{"to":"Idle","exitTime":-1e300}]})", "\"exitTime\" must be"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(text, "test", error), nullptr);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bw::test
