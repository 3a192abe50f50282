/*
 * Holds the game's time scale at 0 while a guide page is open and chains the first page to the
 * second.
 */
#include "screens/GuidePage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"

namespace bw {

void GuidePage::Awake() { Time::SetTimeScale(0); }

void GuidePage::Start() {
    _closeSub = ScreenControls::OnClick(gameObject(), "Close", [this] { Close(); });
}

void GuidePage::Close() {
    if (_closed) return;
    _closed = true;
    // Restored before Next(), because a page loaded there sets the scale back to 0 in its Awake();
    // the other order would undo that pause.
    Time::SetTimeScale(1);
    Next();
    PopMotion::CloseScreen(*this);
}

void GuidePop::Next() { UIManager::Instance().LoadPop("DrawGuidePop"); }

}  // namespace bw
