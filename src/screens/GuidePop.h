#pragma once

#include "screens/GuidePage.h"

namespace bw {

// The first guide page (pop "GuidePop"); closing it opens the second.
class GuidePop : public GuidePage {
protected:
    void Next() override;
};

}  // namespace bw
