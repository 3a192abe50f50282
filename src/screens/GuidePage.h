#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bw {

// A guide page: the game is paused (time scale 0) from its opening until its
// "Close" is pressed.
class GuidePage : public Component {
public:
    void Awake() override;
    void Start() override;
    void Close();

protected:
    // What follows the page; nothing by default.
    virtual void Next() {}

private:
    Subscription _closeSub;
    bool _closed = false;
};

// The first guide page (pop "GuidePop"); closing it opens the second.
class GuidePop : public GuidePage {
protected:
    void Next() override;
};

// The second guide page (pop "DrawGuidePop").
class DrawGuidePop : public GuidePage {};

}  // namespace bw
