#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Opening a link in the system's browser or the app that handles its scheme.
// In a window this goes through SDL_OpenURL (which starts the handler directly,
// never through a shell); without a window the link is only recorded.
class Links {
public:
    // A link that can be handed on: no spaces, quotes or control characters, at
    // most 2048 bytes, and only of the kinds the configuration holds: an HTTPS
    // address, or the player-group app's deep link to the configured authority.
    static bool IsSafe(std::string_view url);
    // True when the link was handed on. A refused link is logged without itself
    // (it may carry a key).
    static bool Open(const std::string& url);

    // The store's review page of the game with the numeric `appId`; `done`
    // learns whether the page opened. Runs `done` before returning.
    static void OpenStoreReview(const std::string& appId, const std::function<void(bool opened)>& done);
    static std::string StoreReviewUrl(const std::string& appId);

    // Links handed on without a window, oldest first (tests and the driver).
    static std::vector<std::string> Recorded();
    static void ClearRecorded();
};

}  // namespace bw
