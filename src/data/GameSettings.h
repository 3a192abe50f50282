#pragma once

#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Singleton.h"

namespace bw {

enum class Language { Chinese, English };

// The player's own settings beyond music and sound: the language and the
// accessibility switches. Each lives in a preference key of its own, is read
// through from the store and committed at once when it changes. The language
// key is absent until the player picks one; until then the system's locale
// decides (Chinese unless it names another language).
class GameSettings : public Singleton<GameSettings> {
public:
    static constexpr const char* kLanguageKey = "BwLanguage";  // "zh" or "en"
    static constexpr const char* kReducedMotionKey = "BwReducedMotion";
    static constexpr const char* kLargerTextKey = "BwLargerText";
    static constexpr const char* kHighContrastKey = "BwHighContrast";
    static constexpr const char* kTapToSwapKey = "BwTapToSwap";
    // How much larger every text is drawn with larger text on.
    static constexpr float kLargerTextScale = 1.25f;

    enum class Switch { ReducedMotion, LargerText, HighContrast, TapToSwap };

    Language language() const;
    void SetLanguage(Language language);
    // The language a locale name asks for: Chinese for "zh…", for "C", "POSIX"
    // and "", English for any other language.
    static Language FromLocale(std::string_view locale);
    static std::string_view Code(Language language);

    bool IsOn(Switch which) const;
    void Set(Switch which, bool on);
    // No shakes or flashes, pops without scaling, bricks without squash or overshoot.
    bool reducedMotion() const { return IsOn(Switch::ReducedMotion); }
    bool largerText() const { return IsOn(Switch::LargerText); }
    bool highContrast() const { return IsOn(Switch::HighContrast); }
    bool tapToSwap() const { return IsOn(Switch::TapToSwap); }
    float textScale() const { return largerText() ? kLargerTextScale : 1.0f; }
    // How long a flight or a banner takes: shortened with reduced motion.
    float MotionSeconds(float seconds) const { return reducedMotion() ? seconds * kReducedMotionTime : seconds; }
    static constexpr float kReducedMotionTime = 0.5f;

    // Raised after any setting changed (and was committed), so open screens
    // can show it at once.
    Event<> changed;

private:
    static const char* KeyOf(Switch which);
};

}  // namespace bw
