#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace bw {

class Files;

// The local SDKs' own files in the data folder, read like any file from outside: one
// that is not a readable file holding a JSON object is kept aside with a log line, and
// the SDK starts without it.
struct SdkFile {
    // The object the file holds; nullopt when there is none or it was kept aside.
    static std::optional<nlohmann::json> Read(Files& files, const char* file, const char* what);
    // Keeps the file aside for inspection, saying `why`; the SDK goes on with what was
    // sound in it and writes a new file at its next save.
    static void KeepAside(Files& files, const char* file, const char* what, const std::string& why);
};

}  // namespace bw
