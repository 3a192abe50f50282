#pragma once

namespace bw {

class GameManager;

// Saving and restoring an interrupted run: the saved-progress component
// implements this and the round controller finds it in the scene.
class RoundProgress {
public:
    virtual ~RoundProgress() = default;
    // Start of every level after the first: writes board, layer, level, hit points.
    virtual void Save(GameManager& manager) = 0;
    // Resume: overwrites the laid-out board and the run record with the saved values.
    virtual void Load(GameManager& manager) = 0;
};

}  // namespace bw
