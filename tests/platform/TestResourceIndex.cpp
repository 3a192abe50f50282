// Where a platform cannot list its packaged assets (a phone's package, a browser's),
// the folders' files come from the index the build writes; elsewhere from the folder.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Resources.h"
#include "support/TempDir.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text is on disk before a
// Resources reads it. Binary mode keeps newlines and zero bytes as given.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

using Names = std::vector<std::string>;

TEST(ResourceIndex, FoldersAreListedFromTheIndexWhenThereIsOne) {
    TempDir assets;
    Write(assets.path() / "Prefabs/Monster/Bat.json", "{}");
    Write(assets.path() / "Prefabs/Monster/Ant.json", "{}");
    Write(assets.path() / "Prefabs/Monster/notes.txt", "");
    Write(assets.path() / "Prefabs/Monster/Deep/Owl.json", "{}");
    Resources resources(assets.path());
    EXPECT_EQ(resources.List("Prefabs/Monster", ".json"), (Names{"Ant.json", "Bat.json"}))
        << "without an index: the folder's own files, sorted, not those of folders inside it";
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_EQ(resources.List("Prefabs/Nothing", ".json"), Names{});

    // The index names what the package holds, in any order, and nothing else counts.
    Write(assets.path() / Resources::IndexFile,
          "Prefabs/Monster/Cat.json\nPrefabs/Monster/Bat.json\nPrefabs/MonsterKing.json\n\n"
          "Prefabs/Monster/Deep/Owl.json\nArt/Bat.json\nPrefabs/Monster/Ant.svg");
    // A second Resources is built once the index is on disk; the first was made and used without
    // one.
    Resources packaged(assets.path());
    // Cat.json is listed though it was never written to disk. MonsterKing.json shares the folder's
    // leading text but not its slash, so it must stay out.
    EXPECT_EQ(packaged.List("Prefabs/Monster", ".json"), (Names{"Bat.json", "Cat.json"}));
    EXPECT_EQ(packaged.List("Prefabs/Monster", ".svg"), Names{"Ant.svg"}) << "the last line needs no newline";
    // Extensions are tried against the index: Cat.svg is not named there, Cat.json is.
    EXPECT_EQ(packaged.Locate("Prefabs/Monster/Cat", {".svg", ".json"}), assets.path() / "Prefabs/Monster/Cat.json");
    EXPECT_EQ(packaged.Locate("Prefabs/Monster/Ant", {".json"}), std::nullopt) << "on disk, not in the package";
    // The empty extension leaves the folder's own path, which only begins other entries.
    EXPECT_EQ(packaged.Locate("Prefabs/Monster", {""}), std::nullopt) << "a folder is no file";
}

TEST(ResourceIndex, FilesAreReadWholeThroughTheReader) {
    TempDir assets;
    std::string bytes(40000, '\0');
    // Since 7 is odd, the low byte runs through all 256 values before repeating, with a zero at
    // every 256th position.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    Write(assets.path() / "Music/Long.ogg", bytes);
    Resources resources(assets.path());
    EXPECT_EQ(resources.ReadFile(assets.path() / "Music/Long.ogg"), bytes) << "past one chunk, zeros kept";
    EXPECT_EQ(resources.ReadFile(assets.path() / "Music/Missing.ogg"), std::nullopt);
}

}  // namespace
}  // namespace bw::test
