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

    // The file behind `path` with the first extension that exists.
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                const std::vector<std::string>& extensions) const;
    // A text resource (.json or .txt).
    std::optional<std::string> LoadText(std::string_view path) const;
    // Any file under the root, read whole (binary).
    std::optional<std::string> ReadFile(const std::filesystem::path& file) const;

    // Logs "resource not found" once per path.
    void ReportMissing(std::string_view path, std::string_view kind) const;

    // Static facade for game code.
    static std::optional<std::string> Text(std::string_view path);

private:
    std::filesystem::path _root;
    mutable std::set<std::string> _reported;
};

}  // namespace bw
