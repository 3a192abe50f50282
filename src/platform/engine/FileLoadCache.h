#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"

namespace bw {

// Immutable resources made from files (sprites, sounds), one per file for the
// whole process: a file is read and decoded once, and one that failed stays
// failed (null) so that it is reported once. A resource path is remembered
// with its assets root, so a repeated load does not ask the file system again.
template <class T>
class FileLoadCache {
public:
    using Ptr = std::shared_ptr<const T>;
    // Makes the resource from the file's bytes, or logs why not and returns null.
    using Decoder = Ptr (*)(std::string path, const std::filesystem::path& file, std::string bytes);

    FileLoadCache(std::string kind, std::vector<std::string> extensions, Decoder decode)
        : _kind(std::move(kind)), _extensions(std::move(extensions)), _decode(decode) {}

    Ptr Load(std::string_view path) {
        Resources& resources = Engine::Current().resources();
        std::string key = resources.Root().string() + '|' + std::string(path);
        std::lock_guard lock(_mutex);
        if (auto it = _byPath.find(key); it != _byPath.end()) return it->second;
        auto file = resources.Locate(path, _extensions);
        if (!file) {
            resources.ReportMissing(path, _kind);
            return nullptr;  // not remembered: the file may still appear
        }
        auto [at, fresh] = _byFile.try_emplace(*file);
        if (fresh) {
            if (auto bytes = resources.ReadFile(*file))
                at->second = _decode(std::string(path), *file, std::move(*bytes));
            else
                Debug::LogError(_kind + " " + file->string() + " cannot be read");
        }
        return _byPath[key] = at->second;
    }

private:
    std::string _kind;
    std::vector<std::string> _extensions;
    Decoder _decode;
    std::mutex _mutex;
    std::map<std::filesystem::path, Ptr> _byFile;
    std::unordered_map<std::string, Ptr> _byPath;
};

}  // namespace bw
