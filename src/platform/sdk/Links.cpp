/*
 * Vets links and hands them on. Open passes each link through IsSafe, then gives it to SDL when
 * the video subsystem is running, or else appends it to a process-wide list guarded by a mutex,
 * which Recorded copies and ClearRecorded empties. OpenStoreReview builds its address from an app
 * id and goes through Open as well.
 */
#include "platform/sdk/Links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/config/BuildConfig.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

constexpr size_t kMaxLength = BuildConfig::kMaxLinkLength;
constexpr size_t kMaxRecorded = 256;  // a long headless run keeps the newest
constexpr const char* kStoreReviewPrefix = "https://store.brickwave.example/app/";

struct Recording {
    std::mutex mutex;
    std::vector<std::string> links;
};

// Created on first use, so Open, Recorded and ClearRecorded share one list whatever the order in
// which globals are set up.
Recording& Recorder() {
    static Recording recording;
    return recording;
}

// The player-group app's deep link, to the authority the configuration names.
bool IsPlayerGroupLink(std::string_view url) {
    const std::string& authority = BuildConfig::Active().links.qqDeepLinkAuthority;
    std::string prefix = std::string(BuildConfig::Links::kQqDeepLinkScheme) + "://" + authority + "/";
    // The slash after the authority is part of the prefix: with "join" configured, "join/x" passes
    // and "joiner/x" does not. An empty authority turns these links off.
    return !authority.empty() && url.starts_with(prefix);
}

}  // namespace

bool Links::IsSafe(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Read as unsigned, bytes from 0x80 up (UTF-8 text) pass; as signed chars they would be
        // negative and count as control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' ||
               c == '\\';
    });
    return plain && (BuildConfig::IsHttpsUrl(url) || IsPlayerGroupLink(url));
}

bool Links::Open(const std::string& url) {
    if (!IsSafe(url)) {
        Debug::LogError("a link with unsafe characters was not opened");
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Recording& recording = Recorder();
        std::lock_guard lock(recording.mutex);
        if (recording.links.size() >= kMaxRecorded) recording.links.erase(recording.links.begin());
        recording.links.push_back(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning(std::string("the link could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Links::StoreReviewUrl(const std::string& appId) { return kStoreReviewPrefix + appId + "/review"; }

void Links::OpenStoreReview(const std::string& appId, const std::function<void(bool)>& done) {
    // StoreReviewUrl does not check the id, so this keeps slashes and the like out of the path.
    bool numeric = !appId.empty() && std::all_of(appId.begin(), appId.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    bool opened = numeric && Open(StoreReviewUrl(appId));
    if (!numeric) Debug::LogError("the store review page needs a numeric app id");
    if (done) done(opened);
}

std::vector<std::string> Links::Recorded() {
    Recording& recording = Recorder();
    std::lock_guard lock(recording.mutex);
    return recording.links;
}

void Links::ClearRecorded() {
    Recording& recording = Recorder();
    std::lock_guard lock(recording.mutex);
    recording.links.clear();
}

}  // namespace bw
