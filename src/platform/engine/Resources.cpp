/*
 * Turns extensionless asset paths into files under one root and reads them whole. The constructor
 * loads the optional index, and from then on Locate and List ask either that index or the file
 * system, never both. LoadText chains Locate and ReadFile, logging a failure of either, and Text
 * does the same through the current engine.
 */
#include "platform/engine/Resources.h"

#include <SDL2/SDL_rwops.h>

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"

namespace bw {

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {
    // An index that opens but is empty still counts as present, so Locate then finds nothing.
    if (std::optional<std::string> text = ReadFile(_root / IndexFile)) {
        _index.emplace();
        std::string_view rest = *text;
        while (!rest.empty()) {
            // The clamp takes in a last line without a newline; blank lines have end 0 and are
            // skipped.
            size_t end = std::min(rest.find('\n'), rest.size());
            if (end > 0) _index->emplace(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) const {
    // Resource paths come from tables and templates: keep them inside the assets folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    const auto* index = _index ? &*_index : nullptr;
    for (auto& ext : extensions) {
        std::string name = std::string(path) + ext;
        std::error_code ec;
        // The error_code overload makes a file system error count as "not there" instead of
        // throwing.
        if (index ? index->count(name) > 0 : std::filesystem::is_regular_file(_root / name, ec)) return _root / name;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) const {
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> in(SDL_RWFromFile(file.c_str(), "rb"), SDL_RWclose);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    for (size_t got; (got = SDL_RWread(in.get(), chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, got);
    return bytes;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    const std::string prefix = std::string(folder) + "/";
    auto keep = [&](std::string_view name) {
        if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension &&
            name.find('/') == std::string_view::npos)
            names.emplace_back(name);
    };
    if (_index) {
        // Sorted order keeps a folder's paths together. For "Jsons", "Jsons/Bricks.json" yields
        // "Bricks.json", while "Jsons/Old/A.json" leaves "Old/A.json", which keep drops for its
        // slash.
        for (auto it = _index->lower_bound(prefix); it != _index->end() && it->compare(0, prefix.size(), prefix) == 0;
             ++it)
            keep(std::string_view(*it).substr(prefix.size()));
    } else {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(_root / folder, ec))
            if (entry.is_regular_file(ec)) keep(entry.path().filename().string());
        // Directory order is unspecified; sorting matches the order the index gives.
        std::sort(names.begin(), names.end());
    }
    return names;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // The order matters: with both files present, .json wins.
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
    // The key includes the kind, so one path missing as two kinds is logged twice.
    if (!_reported.insert(std::string(kind) + ":" + std::string(path)).second) return;
    Debug::LogError("missing " + std::string(kind) + " resource \"" + std::string(path) +
                    "\" (looked under " + _root.string() + ")");
}

std::optional<std::string> Resources::Text(std::string_view path) {
    return Engine::Current().resources().LoadText(path);
}

}  // namespace bw
