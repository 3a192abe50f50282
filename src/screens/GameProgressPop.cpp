/*
 * Turns the three answers of the resume prompt into actions on the saved run, then removes the
 * pop. Each handler destroys the pop's own object, so that call has to stay last.
 */
#include "screens/GameProgressPop.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "round/SavedGameProgress.h"
#include "screens/ScreenControls.h"

namespace bw {

void GameProgressPop::Start() {
    _yesSub = ScreenControls::OnClick(gameObject(), "Yes", [this] { Yes(); });
    _noSub = ScreenControls::OnClick(gameObject(), "No", [this] { No(); });
    _closeSub = ScreenControls::OnClick(gameObject(), "Close", [this] { Close(); });
}

void GameProgressPop::Yes() {
    SavedGameProgress::Resume();
    DestroyImmediate(gameObject());
}

void GameProgressPop::No() {
    // Flushed at once so that the cleared flag does not wait for a later write; Close() leaves the
    // flag as it is.
    Prefs::SetInt("GameProgress", 0);
    Prefs::Flush();
    DestroyImmediate(gameObject());
}

void GameProgressPop::Close() { DestroyImmediate(gameObject()); }

}  // namespace bw
