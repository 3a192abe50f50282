// The widget gallery through the real program: the offscreen screenshot
// against the committed reference, and the driver's finger commands.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempDir.h"

namespace bw::test {
namespace {

// Callers put their own shell redirections into args; the program's error output is dropped here.
std::string GameCommand(const std::string& args) {
    return std::string(BW_GAME_BINARY) + " " + args + " 2>/dev/null";
}

// Owns one decoded image, converted to four bytes a pixel in RGBA order so that two files can be
// compared byte by byte whatever their stored format. A file that fails to load leaves s null,
// which the caller must check before using Row.
struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Pixels() {
        if (s) SDL_FreeSurface(s);
    }
    // Steps by pitch, as SDL may pad a row beyond its width times four bytes.
    const Uint8* Row(int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch; }
};

TEST(Gallery, ScreenshotMatchesTheReference) {
    TempDir dir;
    std::string shot = (dir.path() / "gallery.png").string();
    int rc = std::system(GameCommand("--scene gallery --frames 5 --screenshot " + shot + " --data-dir " +
                                     (dir.path() / "data").string() + " >/dev/null")
                             .c_str());
    ASSERT_EQ(rc, 0);
    Pixels got(shot), want(std::string(BW_TEST_FIXTURES) + "/gallery_reference.png");
    ASSERT_TRUE(got.s && want.s);
    ASSERT_EQ(got.s->w, 1080);
    ASSERT_EQ(got.s->h, 1920);
    ASSERT_EQ(want.s->w, got.s->w);
    ASSERT_EQ(want.s->h, got.s->h);
    // Pixels are deterministic on the software renderer; allow for a library
    // update nudging anti-aliased edges.
    long off = 0;
    for (int y = 0; y < got.s->h; ++y)
        for (int x = 0; x < got.s->w * 4; ++x)
            if (std::abs(got.Row(y)[x] - want.Row(y)[x]) > 24) ++off;
    // For 1080 by 1920 the limit is 8294400 / 500 = 16588 channels, each counted only if it
    // differs by more than 24 of 255.
    EXPECT_LT(off, got.s->w * got.s->h * 4 / 500) << "more than 0.2 % of the channels differ";
}

// Runs the program once over a script of commands, one a line, and parses each output line as one
// JSON answer. Any other text on standard output would make the parse throw.
std::vector<nlohmann::json> Drive(const std::vector<std::string>& commands) {
    TempDir dir;
    auto in = dir.path() / "in.txt", out = dir.path() / "out.txt";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the program reads it.
    std::ofstream(in) << [&] {
        std::string s;
        for (auto& c : commands) s += c + "\n";
        return s;
    }();
    int rc =
        std::system(GameCommand("--headless --drive --scene gallery --data-dir " +
                                (dir.path() / "data").string() + " < " + in.string() + " > " + out.string())
                        .c_str());
    EXPECT_EQ(rc, 0);
    std::vector<nlohmann::json> answers;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
}

TEST(Gallery, DriverClicksThroughTheEventSystemAndSwipesTheStrip) {
    auto a = Drive({
        R"({"cmd":"click","path":"Canvas/Gallery/StartBtn"})",
        R"({"cmd":"click","path":"Canvas/Gallery/DisabledBtn"})",
        R"({"cmd":"click","path":"Canvas/Gallery/NoSuchBtn"})",
        R"({"cmd":"inspect","path":"Canvas/Gallery/Status"})",
        R"({"cmd":"swipe","from":[900,960],"to":[200,960],"frames":8})",
        R"({"cmd":"inspect","path":"Canvas/Gallery/Scroll View"})",
        R"({"cmd":"type","path":"Canvas/Gallery/CodeInput","text":"CODE兑换","submit":true})",
    });
    // Answers are matched to commands by position, so a missing or extra line must stop the test
    // here.
    ASSERT_EQ(a.size(), 7u);
    EXPECT_TRUE(a[0]["ok"]);
    EXPECT_FALSE(a[1]["ok"]);
    EXPECT_NE(a[1]["error"].get<std::string>().find("not interactable"), std::string::npos);
    EXPECT_FALSE(a[2]["ok"]);
    // Read after three click commands: the refused ones on the disabled and the unknown button
    // must not have counted.
    EXPECT_NE(a[3].dump().find("点击次数：1"), std::string::npos) << a[3].dump();
    EXPECT_TRUE(a[4]["ok"]);
    // Stays at -1 if the object has no ScrollRect, which then fails the check below.
    float scrolled = -1;
    for (auto& c : a[5]["object"]["components"])
        if (c["type"] == "ScrollRect") scrolled = c["fields"]["normalizedPosition"][0].get<float>();
    EXPECT_GT(scrolled, 0.5f) << "a right-to-left swipe scrolls the strip toward its end";
    EXPECT_EQ(a[6]["text"], "CODE兑换");
}

}  // namespace
}  // namespace bw::test
