/*
 * Talks to a running game in one-line JSON requests and checks the JSON answers, in places also
 * the engine state behind them. A request goes through Send, which passes the line to the driver's
 * HandleLine and parses what comes back; the test then reads "ok", "error" or the command's own
 * fields. Requests within one test act on the same game, so earlier lines prepare what later ones
 * see. The two tables of refused lines end with a plain frames request, which shows that the
 * driver still works after them. Some tests reach past the driver into the world, the preferences
 * or the templates to build objects or to compare with them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/App.h"
#include "app/Driver.h"
#include "app/DriverPath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/store/PrefsStore.h"
#include "support/DriverGameFixture.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using nlohmann::json;

// The game of DriverGameTest, spoken to in raw lines as a peer sends them.
class DriverTest : public test::DriverGameTest {
protected:
    // The line goes out untouched, so a test can send text that is not JSON at all. The answer has
    // to be JSON: parse throws on anything else, which fails the test before a field is read.
    json Send(const std::string& line) { return json::parse(driver->HandleLine(line)); }
};

TEST_F(DriverTest, BadInputGetsAnErrorAnswerAndTheGameGoesOn) {
    struct Case {
        const char* line;
        const char* errorPart;
    };
    // The expected texts are fragments that may stand anywhere in the error. The rows go from text
    // that does not parse, over JSON of the wrong shape and missing or mistyped fields, to values
    // out of range. "2026-02-30 10:00:00" fits the pattern digit for digit but names a day that
    // does not exist, so matching the shape of a time is not enough.
    const Case cases[] = {
        {"not json", "malformed JSON"},
        {"[1,2]", "JSON object"},
        {"{}", "missing field \"cmd\""},
        {R"({"cmd":42})", "must be a string"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"frames"})", "missing field \"n\""},
        {R"({"cmd":"frames","n":"ten"})", "must be an integer"},
        {R"({"cmd":"frames","n":-1})", "between 0 and"},
        {R"({"cmd":"inspect","path":"Canvas/Nowhere"})", "no object at path"},
        {R"({"cmd":"prefs.set","key":"k","value":[1]})", "integer, a number or a string"},
        {R"({"cmd":"prefs.set","key":"k","value":99999999999})", "int range"},
        {R"({"cmd":"clock.set","time":"yesterday"})", "must look like"},
        {R"({"cmd":"clock.set","time":"2026-02-30 10:00:00"})", "must look like"},
        {R"({"cmd":"key","key":"f13"})", "must be escape, back, enter"},
        {R"({"cmd":"screen.resize","width":0,"height":1920})", "between 120 and 8192"},
        {R"({"cmd":"screen.resize","width":1080})", "missing field \"height\""},
        {R"({"cmd":"app.background","background":"yes"})", "true or false"},
    };
    for (const Case& c : cases) {
        json answer = Send(c.line);
        // A missing "ok" is a failure too: operator[] yields null for it, and get<bool>() throws
        // on null.
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " -> " << answer["error"];
    }
    EXPECT_TRUE(Send(R"({"cmd":"frames","n":2})")["ok"].get<bool>());
}

// Wraps inner in depth pairs of brackets, so Nested(2, "1") gives "[[1]]". The inner text is
// copied as it is and has to be valid JSON itself if the result is to be.
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// Lines a fuzzer or a hostile script sends: each gets a well-formed error answer (valid
// UTF-8, one line) and nothing is narrowed, wrapped or run unbounded.
TEST_F(DriverTest, HostileLinesGetAnErrorAnswerAndNothingWraps) {
    struct Case {
        std::string line;
        const char* errorPart;
    };
    // Far deeper than the 64 levels the error names. It is sent once as the "id" inside a request
    // and once as the whole line, so the limit has to hold in both places.
    const std::string deep = Nested(100'000, "1");
    // The large integers would look valid if cut to 32 bits: 4294967297 is 2^32 + 1 and would turn
    // into layer 1, 4294967296 would turn into 0. Two others are the largest unsigned and signed
    // 64-bit values. 1e39 fits a double but not a float, while 1e400 exceeds even a double and is
    // refused by the parser. The bytes ff and fe cannot occur in UTF-8, and c3 followed by 28 is a
    // lead byte without its continuation.
    const Case cases[] = {
        {"{\"cmd\":\"he\xff\xfelp\"}", "malformed JSON: syntax error at byte"},
        {"{\"cmd\":\"help\",\"x\":\"\xc3\x28\"}", "malformed JSON: syntax error at byte"},
        {R"({"cmd":"help","x":1e400})", "malformed JSON: number out of range at byte"},
        {R"({"cmd":"help","id":)" + deep + "}", "malformed JSON: nested deeper than 64 levels"},
        {deep, "malformed JSON: nested deeper than 64 levels"},
        {R"({"cmd":"layer.start","layer":4294967297})", "between"},
        {R"({"cmd":"layer.start","layer":18446744073709551615})", "between"},
        {R"({"cmd":"board.change","x":4294967296,"y":0,"spriteType":"row","lv":1})", "between"},
        {R"({"cmd":"board.change","x":0,"y":0,"spriteType":"row","lv":4294967297})", "between"},
        {R"({"cmd":"time","scale":1e8})", "between 0 and 100"},
        {R"({"cmd":"time","scale":-1})", "between 0 and 100"},
        {R"({"cmd":"prefs.set","key":"k","value":1e300})", "between"},
        {R"({"cmd":"tap","x":1e300,"y":0})", "between"},
        {R"({"cmd":"swipe","from":[0,1e39],"to":[0,0]})", "screen pixels"},
        {R"({"cmd":"clock.set","ticks":9223372036854775807})", "between"},
        {R"({"cmd":"tree","depth":4294967296})", "between"},
    };
    for (const Case& c : cases) {
        // Send is not used here because the line break check below needs the answer's text as it
        // was before parsing.
        std::string answerLine = driver->HandleLine(c.line);
        // Two of these lines are over 200,000 characters long, so the trace shows just the start.
        SCOPED_TRACE(c.line.substr(0, 80));
        json answer = json::parse(answerLine);  // throws on bytes that are not UTF-8
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos) << answer["error"];
        // A raw line break would split the answer in two for a peer that reads line by line. A
        // break escaped inside a JSON string is a backslash and an "n", and passes.
        EXPECT_EQ(answerLine.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(Send(R"({"cmd":"frames","n":2})")["ok"].get<bool>());
}

// 100 is the upper end of the range that the refusals above name. Five frames have to come back
// with an answer at that rate, and a time request without a scale then reads 100 again, so running
// frames leaves the setting alone.
TEST_F(DriverTest, TheFastestTimeScaleStillReturnsEachFrame) {
    ASSERT_TRUE(Send(R"({"cmd":"time","scale":100})")["ok"].get<bool>());
    json answer = Send(R"({"cmd":"frames","n":5})");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
    EXPECT_EQ(Send(R"({"cmd":"time"})")["scale"], 100.0);
}

// 1e9 seconds are almost 32 years, far past the end of 9999 when counted from 30 December. The
// refused advance must leave the clock where it stood: the 86400 seconds after it are one day and
// have to end on 31 December, which is still in range.
TEST_F(DriverTest, TheWallClockStopsAtTheYear9999InsteadOfWrapping) {
    ASSERT_TRUE(Send(R"({"cmd":"clock.set","time":"9999-12-30 00:00:00"})")["ok"].get<bool>());
    json refused = Send(R"({"cmd":"clock.advance","seconds":1e9})");
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_NE(refused["error"].get<std::string>().find("9999"), std::string::npos);
    json answer = Send(R"({"cmd":"clock.advance","seconds":86400})");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
    EXPECT_EQ(answer["now"].get<std::string>().substr(0, 10), "9999-12-31");
}

TEST_F(DriverTest, UnknownSpriteTypesAndLinkedScreenshotFilesAreRefused) {
    ASSERT_TRUE(Send(R"({"cmd":"frames","n":2})")["ok"].get<bool>());  // the start-up loads the tables
    ASSERT_TRUE(Send(R"({"cmd":"layer.start","layer":1})")["ok"].get<bool>());
    json sprite = Send(R"({"cmd":"board.change","x":0,"y":0,"spriteType":"gold","lv":1})");
    EXPECT_NE(sprite["error"].get<std::string>().find("not a sprite type"), std::string::npos) << sprite;

    const std::filesystem::path victim = dataDir->path() / "notes.txt";
    // The temporary stream is destroyed at the end of this statement, so the text is written and
    // the file closed before the link to it is used.
    std::ofstream(victim) << "keep me";
    // The link has the name of a picture but leads to the notes. A screenshot that followed it
    // would overwrite them, so besides the refusal the test reads the notes back in full.
    std::filesystem::create_symlink(victim, dataDir->path() / "shot.png");
    json shot = Send(R"({"cmd":"screenshot","file":")" + (dataDir->path() / "shot.png").string() + "\"}");
    EXPECT_FALSE(shot["ok"].get<bool>()) << shot;
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

// What a window reports, played through the driver: a lost focus commits what is
// pending, and a resize reaches the screen the canvases are laid out on.
TEST_F(DriverTest, FocusLossCommitsThePreferencesAndAResizeReachesTheScreen) {
    ASSERT_TRUE(Send(R"({"cmd":"prefs.set","key":"FocusProbe","value":7})")["ok"].get<bool>());
    // The set value must still be pending here. Without this check the test would also pass if
    // prefs.set wrote it out at once, and would say nothing about the lost focus.
    EXPECT_FALSE(app->engine().prefs()->DumpFlushed().contains("FocusProbe"));
    ASSERT_TRUE(Send(R"({"cmd":"app.background","background":true})")["ok"].get<bool>());
    // The default of 0 makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(app->engine().prefs()->DumpFlushed().value("FocusProbe", 0), 7);
    EXPECT_TRUE(Send(R"({"cmd":"app.background","background":false})")["ok"].get<bool>());

    json resized = Send(R"({"cmd":"screen.resize","width":1920,"height":1080})");
    ASSERT_TRUE(resized["ok"].get<bool>()) << resized;
    EXPECT_EQ(resized["width"], 1920);
    // x = 1900 lies within the new width of 1920 but would be to the right of a screen 1080 wide.
    json tap = Send(R"({"cmd":"tap","x":1900,"y":1000})");
    EXPECT_TRUE(tap["ok"].get<bool>()) << tap;
    EXPECT_TRUE(Send(R"({"cmd":"screen.resize","width":1080,"height":1920})")["ok"].get<bool>());
}

TEST_F(DriverTest, TreeShowsTheStartupScene) {
    json answer = Send(R"({"cmd":"tree","depth":1})");
    ASSERT_TRUE(answer["ok"].get<bool>());
    std::vector<std::string> roots;
    for (auto& r : answer["roots"]) roots.push_back(r["name"]);
    // The scene may hold further roots, and their order does not matter.
    EXPECT_THAT(roots, ::testing::IsSupersetOf({"Canvas", "Field", "DontDestroy"}));
    for (const char* path :
         {"Canvas/Dlg", "Canvas/Pop", "Canvas/Hud", "Field/LvPos", "Field/Bg2", "Field/BulletPos"})
        EXPECT_TRUE(Send(std::string(R"({"cmd":"find","path":")") + path + "\"}")["found"].get<bool>())
            << path;
}

// Stacked toasts, level cards and talent rows share one name: "Name[i]" reaches each of
// them, in every command that takes a path, and find answers paths that tell them apart.
TEST_F(DriverTest, EverySiblingOfOneNameIsReachable) {
    World& world = app->engine().world();
    GameObject& row = world.Create("Row", world.Find("Canvas/Pop"));
    std::vector<GameObject*> slots;
    // The three slots share parent and name, so their order among the siblings is all that tells
    // them apart. The last one gets a child, which lets a path go on below an indexed part.
    for (int i = 0; i < 3; ++i) slots.push_back(&world.Create("Slot(Clone)", &row));
    world.Create("Learn", slots[2]);
    world.Create("Other", &row);

    // The raw string needs the x delimiter: the text contains a closing bracket followed by a
    // quote, in "Slot(Clone)", and that would end a plain raw string there.
    json found = Send(R"x({"cmd":"find","name":"Slot(Clone)"})x");
    EXPECT_EQ(found["paths"], json::array({"Canvas/Pop/Row/Slot(Clone)[0]", "Canvas/Pop/Row/Slot(Clone)[1]",
                                           "Canvas/Pop/Row/Slot(Clone)[2]"}));
    // A name without an index means the first sibling of that name. An index equal to the number
    // of siblings, a negative one and one that is not a number find nothing. Index 0 is also
    // accepted on a name that occurs once, as in "Other[0]" and "Canvas[0]".
    struct Case {
        const char* path;
        GameObject* object;  // nullptr: nothing there
    } cases[] = {
        {"Canvas/Pop/Row/Slot(Clone)", slots[0]},
        {"Canvas/Pop/Row/Slot(Clone)[1]", slots[1]},
        {"Canvas/Pop/Row/Slot(Clone)[2]/Learn", nullptr},
        {"Canvas/Pop/Row/Slot(Clone)[3]", nullptr},
        {"Canvas/Pop/Row/Slot(Clone)[-1]", nullptr},
        {"Canvas/Pop/Row/Slot(Clone)[x]", nullptr},
        {"Canvas/Pop/Row/Other[0]", nullptr},
        {"Canvas[0]/Pop/Row/Slot(Clone)[2]", slots[2]},
    };
    // Two rows expect children that are looked up here. The subscripts are positions in the table
    // above, so a row added before them means changing these as well.
    cases[2].object = slots[2]->FindChild("Learn");
    cases[6].object = row.FindChild("Other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        json inspected = Send(json{{"cmd", "inspect"}, {"path", c.path}}.dump());
        EXPECT_EQ(Send(json{{"cmd", "find"}, {"path", c.path}}.dump())["found"], c.object != nullptr);
        // Stops here on a mismatch, because a refused answer has no "object" to read below.
        ASSERT_EQ(inspected["ok"], c.object != nullptr) << inspected;
        if (c.object) {
            // Compared with DriverPath::Of and not with the path sent, since several spellings
            // reach one object: slots[2] is found through "Canvas[0]/Pop/..." but answered as
            // "Canvas/Pop/...".
            EXPECT_EQ(inspected["object"]["path"], DriverPath::Of(*c.object));
            EXPECT_EQ(DriverPath::Find(world, DriverPath::Of(*c.object)), c.object)
                << "an answered path leads back";
        }
    }
    EXPECT_EQ(
        Send(R"x({"cmd":"tree","path":"Canvas/Pop/Row/Slot(Clone)[2]"})x")["tree"]["children"][0]["name"],
        "Learn");
}

// The index can never be part of a name: no object the game builds has "[" in its name.
TEST_F(DriverTest, NoObjectOfTheGameHasABracketInItsName) {
    World& world = app->engine().world();
    GameObject& layer = *world.Find("Canvas/Pop");
    // Puts an instance of each template into the scene, so that the walk below also meets objects
    // that the start-up alone does not create.
    for (const std::string& path : app->engine().templates().Paths())
        app->engine().templates().Instantiate(world, path, &layer);
    // Visits the whole tree with a stack of its own instead of recursion. The order of the visit
    // does not matter, as the check looks at one object at a time.
    std::vector<const GameObject*> stack;
    for (GameObject* root : world.Roots()) stack.push_back(root);
    size_t seen = 0;
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++seen;
        EXPECT_EQ(o->name().find('['), std::string::npos) << o->Path();
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    // Guards against a test that passes because it saw next to nothing, for example when the list
    // of templates is empty.
    EXPECT_GT(seen, 1000u) << "every template was built";
}

TEST_F(DriverTest, PrefsRoundTripThroughTheDriverAndTheIdIsEchoed) {
    // The answer carries the "id" of its request, which lets a peer match the two.
    EXPECT_EQ(Send(R"({"cmd":"prefs.set","key":"PlayerCoin","value":500,"id":7})")["id"], 7);
    Send(R"({"cmd":"prefs.set","key":"Name","value":"玩家"})");
    ASSERT_TRUE(Send(R"({"cmd":"prefs.flush"})")["ok"].get<bool>());
    json dump = Send(R"({"cmd":"prefs.dump"})")["prefs"];
    EXPECT_EQ(dump["PlayerCoin"], 500);
    EXPECT_EQ(dump["Name"], "玩家");
    // Asking for a key that was not set is answered with "exists" false.
    json missing = Send(R"({"cmd":"prefs.get","key":"Nope"})");
    EXPECT_FALSE(missing["exists"].get<bool>());
}

// 120 seconds from 23:59:00 on 31 December cross the minute, the day and the year at once and end
// at 00:01:00. The frame count is still 0 after that, as the clock commands run no frames. The
// "advance" command does run them, and its one second shows up on the wall clock too.
TEST_F(DriverTest, TheWallClockIsSetAndAdvancedWithoutMovingGameTime) {
    Send(R"({"cmd":"clock.set","time":"2026-12-31 23:59:00"})");
    json after = Send(R"({"cmd":"clock.advance","seconds":120})");
    EXPECT_EQ(after["now"], "2027-01-01 00:01:00");
    EXPECT_EQ(Send(R"({"cmd":"time"})")["frame"], 0);
    Send(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(Send(R"({"cmd":"clock.get"})")["now"], "2027-01-01 00:01:01") << "frames move the clock too";
}

}  // namespace
}  // namespace bw
