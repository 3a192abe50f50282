#pragma once

#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"

namespace bw {

// Answers "reach a service from a menu": the audio, ad, link and store-review
// services as the menus use them. Each call tolerates a missing service (a bare
// test scene has none): it logs and does nothing.
struct MenuServices {
    static void PlayEffect(const AudioClipPtr& clip);
    // Music (Play/Stop) and effects (PlayClip/StopClip) of the audio service.
    static void SetMusic(bool on);
    static void SetEffects(bool on);
    // Starts the ad service ("DontDestroy/Ads"); starting twice is harmless.
    static void StartAds();
    // A rewarded video; `success` runs later, at most once, only when it was earned.
    static void PlayAd(std::function<void()> success, const std::string& scenarioId);
    static std::string StaminaScenarioId();
    // Hands a link to the system; false when it could not be opened.
    static bool OpenLink(const std::string& url);
    // The store's review page of the game; `opened` receives whether it opened.
    static void OpenStoreReview(const std::string& appId, std::function<void(bool)> opened);
};

}  // namespace bw
