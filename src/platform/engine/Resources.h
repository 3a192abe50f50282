#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Resources by path without extension, under the assets folder:
// "Jsons/Bricks" -> assets/Jsons/Bricks.json. A missing resource logs once and
// yields nothing.
class Resources {
public:
    explicit Resources(std::filesystem::path root);
    const std::filesystem::path& Root() const { return _root; }

    // The file behind `path` with the first extension that exists (that the index names,
    // where there is one).
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                const std::vector<std::string>& extensions) const;
    // A text resource (.json or .txt).
    std::optional<std::string> LoadText(std::string_view path) const;
    // Any file under the root, read whole (binary), through SDL's reader, which reads a
    // phone's packaged assets too.
    std::optional<std::string> ReadFile(const std::filesystem::path& file) const;
    // The names of the files directly in an assets folder that end in `extension`,
    // sorted. A phone's package or a browser's cannot list its folders: there the build
    // writes every assets path into IndexFile at the root, one per line, read when the
    // resources are made; without it the folder is listed.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;
    static constexpr const char* IndexFile = "index.txt";

    // Logs "resource not found" once per path.
    void ReportMissing(std::string_view path, std::string_view kind) const;

    // Static facade for game code.
    static std::optional<std::string> Text(std::string_view path);

private:
    std::filesystem::path _root;
    mutable std::set<std::string> _reported;
    std::optional<std::set<std::string, std::less<>>> _index;  // the index's paths, if there is one
};

}  // namespace bw
