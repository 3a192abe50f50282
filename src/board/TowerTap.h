#pragma once

namespace bw {

// The tap effect of a tower behaviour on a brick's "Tower" child (a treasure
// chest opens). Tower components implement it; the brick calls it on a tap.
class TowerTap {
public:
    virtual ~TowerTap() = default;
    virtual void ClickEffect() = 0;
};

}  // namespace bw
