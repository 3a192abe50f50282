/*
 * Reads and writes the language and the switches directly in the preferences store, keeping no
 * copy of its own. Both setters store, flush and then raise the change event, in that order, so
 * listeners already read the new value.
 */
#include "data/GameSettings.h"

#include <string>

#include "platform/engine/Prefs.h"
#include "platform/os/Locale.h"

namespace bw {

Language GameSettings::language() const {
    std::string chosen = Prefs::GetString(kLanguageKey);
    if (chosen == Code(Language::English)) return Language::English;
    if (chosen == Code(Language::Chinese)) return Language::Chinese;
    // Reached when the stored text is neither of the two codes.
    return FromLocale(Locale::Preferred());
}

void GameSettings::SetLanguage(Language language) {
    Prefs::SetString(kLanguageKey, Code(language));
    Prefs::Flush();
    changed.Invoke();
}

Language GameSettings::FromLocale(std::string_view locale) {
    // Cuts off region and encoding: "en_US.UTF-8" becomes "en", and a name without a separator
    // stays whole.
    std::string_view name = locale.substr(0, locale.find_first_of("_.@-"));
    if (name.empty() || name == "C" || name == "POSIX" || name == "zh") return Language::Chinese;
    return Language::English;
}

std::string_view GameSettings::Code(Language language) { return language == Language::English ? "en" : "zh"; }

const char* GameSettings::KeyOf(Switch which) {
    switch (which) {
        case Switch::ReducedMotion:
            return kReducedMotionKey;
        case Switch::LargerText:
            return kLargerTextKey;
        case Switch::HighContrast:
            return kHighContrastKey;
        case Switch::TapToSwap:
            return kTapToSwapKey;
    }
    return kReducedMotionKey;
}

// A switch that was never written reads as 0, so it starts off.
bool GameSettings::IsOn(Switch which) const { return Prefs::GetInt(KeyOf(which), 0) != 0; }

void GameSettings::Set(Switch which, bool on) {
    Prefs::SetInt(KeyOf(which), on ? 1 : 0);
    Prefs::Flush();
    changed.Invoke();
}

}  // namespace bw
