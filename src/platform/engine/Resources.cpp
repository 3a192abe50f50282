/*
 * Turns resource paths without extension into files under the root and reads them whole. LoadText
 * goes through Locate and then ReadFile; a path that cannot be located is logged through
 * ReportMissing, which remembers what it has reported, and the caller gets nullopt.
 */
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"

namespace bw {

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) const {
    // Resource paths come from tables and templates: keep them inside the assets folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    // The order of the extensions decides: with both Bricks.json and Bricks.txt present, LoadText
    // gets the .json file.
    for (auto& ext : extensions) {
        std::filesystem::path file = _root / (std::string(path) + ext);
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no error here: it yields an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Locate(path, {".json", ".txt"});
    if (!file) {
        ReportMissing(path, "text");
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Debug::LogError("resource " + file->string() + " could not be read");
    return text;
}

void Resources::ReportMissing(std::string_view path, std::string_view kind) const {
    // The kind is part of the key, so one path is reported once for each kind.
    if (!_reported.insert(std::string(kind) + ":" + std::string(path)).second) return;
    Debug::LogError("missing " + std::string(kind) + " resource \"" + std::string(path) +
                    "\" (looked under " + _root.string() + ")");
}

std::optional<std::string> Resources::Text(std::string_view path) {
    return Engine::Current().resources().LoadText(path);
}

}  // namespace bw
