/*
 * Takes an SDK's file through existence, text, parsing and object checks; a failure after the
 * first goes through KeepAside, and the caller gets nullopt.
 */
#include "platform/sdk/SdkFile.h"

#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/os/SafeJson.h"

namespace bw {

std::optional<nlohmann::json> SdkFile::Read(Files& files, const char* file, const char* what) {
    // A missing file is no fault: nothing is moved or logged.
    if (!files.Exists(file)) return std::nullopt;
    std::optional<std::string> text = files.ReadText(file);
    if (!text) {
        KeepAside(files, file, what, "is not a readable file");
        return std::nullopt;
    }
    SafeJson::Error fault;
    std::optional<nlohmann::json> j = SafeJson::Parse(*text, fault);
    // Valid JSON is not enough: [1, 2] parses but is no object, so it is kept aside too.
    if (!j || !j->is_object()) {
        KeepAside(files, file, what, "is not a JSON object");
        return std::nullopt;
    }
    return j;
}

void SdkFile::KeepAside(Files& files, const char* file, const char* what, const std::string& why) {
    std::string aside;
    // A failed move shows only in the log; Read returns nullopt either way.
    if (files.MoveAside(file, aside))
        Debug::LogWarning(std::string("the ") + what + " " + why + "; kept aside as " + aside);
    else
        Debug::LogWarning(std::string("the ") + what + " " + why + " and could not be kept aside");
}

}  // namespace bw
