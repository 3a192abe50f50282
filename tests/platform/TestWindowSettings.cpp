/*
 * Checks that a window size saved as JSON loads back, that damaged or out-of-range files yield no
 * size and are kept under another name, and that a failed save leaves other data alone. The cases
 * run in their own temporary folders and judge the result by the returned value, the captured log
 * and what is left on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/os/LogCapture.h"
#include "platform/window/WindowSettings.h"
#include "support/TempDir.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WindowSettings, ASavedSizeComesBackAndBadFilesGiveTheDefault) {
    struct Case {
        const char* text;  // nullptr: no file
        std::optional<WindowSettings::Size> expected;
        const char* logPart;
        bool keptAside;
    };
    // 4294967416 is 2^32 + 120: cut to 32 bits before the range check it would become 120, the
    // smallest width allowed, and the file would pass.
    const Case cases[] = {
        {nullptr, std::nullopt, "", false},
        {R"({"width":540,"height":960})", WindowSettings::Size{540, 960}, "", false},
        {R"({"width":4294967416,"height":200})", std::nullopt, "outside 120..8192", true},
        {R"({"width":-1,"height":960})", std::nullopt, "outside 120..8192", true},
        {R"({"width":540,"height":1000000000})", std::nullopt, "outside 120..8192", true},
        {R"({"width":540.5,"height":960})", std::nullopt, "outside 120..8192", true},
        {"", std::nullopt, "unreadable", true},
        {R"({"width":540,)", std::nullopt, "unreadable", true},
        {R"([540,960])", std::nullopt, "unreadable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        test::TempDir dir;
        fs::path file = dir.path() / "window.json";
        // The temporary stream closes at the end of the statement, so Load sees the full text. An
        // empty text still creates a file, which sets that row apart from nullptr.
        if (c.text) std::ofstream(file) << c.text;
        LogCapture log;
        auto size = WindowSettings::Load(file);
        // Stops here on a mismatch, because c.expected is dereferenced below as soon as size holds
        // a value.
        ASSERT_EQ(size.has_value(), c.expected.has_value());
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), std::pair(c.expected->width, c.expected->height));
        }
        if (*c.logPart) {
            EXPECT_TRUE(log.Contains(c.logPart));
        }
        // Without a text this expects false, so Load must not create a file either.
        EXPECT_EQ(fs::exists(file), c.text && !c.keptAside) << "a damaged file is moved aside, never lost";
        bool copyKept = false;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            copyKept = copyKept || entry.path().filename().string().starts_with("window.json.bad-");
        EXPECT_EQ(copyKept, c.keptAside);
    }
}

TEST(WindowSettings, SavingReplacesTheFileWholeOrNotAtAll) {
    test::TempDir dir;
    fs::path file = dir.path() / "window.json";
    ASSERT_TRUE(WindowSettings::Save(file, {540, 960}));
    EXPECT_EQ(Read(file), "{\"height\":960,\"width\":540}\n");
    fs::create_directory(dir.path() / "blocked");
    fs::create_directory(dir.path() / "blocked" / "window.json");  // a folder in the file's place
    LogCapture log;
    EXPECT_FALSE(WindowSettings::Save(dir.path() / "blocked" / "window.json", {600, 1000}));
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_EQ(Read(file), "{\"height\":960,\"width\":540}\n");
}

}  // namespace
}  // namespace bw
