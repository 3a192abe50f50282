#pragma once

#include "screens/GuidePage.h"

namespace bw {

// The second guide page (pop "DrawGuidePop"): it only pauses the game until closed.
class DrawGuidePop : public GuidePage {};

}  // namespace bw
