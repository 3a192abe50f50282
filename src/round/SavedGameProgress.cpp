#include "round/SavedGameProgress.h"

#include "platform/store/Prefs.h"

namespace bw {

void SavedGameProgress::Discard() {
    Prefs::SetInt("GameProgress", 0);
    Prefs::Flush();
}

}  // namespace bw
