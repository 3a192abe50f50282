#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Button;

// The rating prompt (pop "EvaluatePop"): opens the store's review page of the
// game and gives 2000 coins whether the page opened or not; once per pop.
class EvaluatePop : public Component {
public:
    static constexpr int kCoinGift = 2000;

    Ref<Button> go;     // set by the template
    Ref<Button> close;  // set by the template

    void Start() override;
    void GoEvaluate();
    void Close();

private:
    Subscription _goSub, _closeSub;
    bool _done = false;
};

}  // namespace bw
