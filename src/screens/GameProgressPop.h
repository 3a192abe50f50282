#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bw {

// The resume prompt (pop "GameProgressPop"): "Yes" resumes the saved run, "No"
// discards it, "Close" asks again next time the main menu opens.
class GameProgressPop : public Component {
public:
    void Start() override;
    void Yes();
    void No();
    void Close();

private:
    Subscription _yesSub, _noSub, _closeSub;
};

}  // namespace bw
