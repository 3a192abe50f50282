#include "screens/GameProgressPop.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "round/FieldManager.h"
#include "round/FieldModel.h"
#include "screens/ScreenControls.h"

namespace bw {

void GameProgressPop::Start() {
    _yesSub = ScreenControls::OnClick(gameObject(), "Yes", [this] { Yes(); });
    _noSub = ScreenControls::OnClick(gameObject(), "No", [this] { No(); });
    _closeSub = ScreenControls::OnClick(gameObject(), "Close", [this] { Close(); });
}

void GameProgressPop::Yes() {
    auto model = std::make_shared<FieldModel>(Prefs::GetInt("GameProgressFieldModelLayer"), 1);
    FieldManager::Instance().ResumeLevel(std::move(model));
    DestroyImmediate(gameObject());
}

void GameProgressPop::No() {
    Prefs::SetInt("GameProgress", 0);
    Prefs::Flush();
    DestroyImmediate(gameObject());
}

void GameProgressPop::Close() { DestroyImmediate(gameObject()); }

}  // namespace bw
