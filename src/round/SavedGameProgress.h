#pragma once

namespace bw {

// The saved run in the preferences store.
class SavedGameProgress {
public:
    // Gives the saved run up: "GameProgress" = 0, committed at once.
    static void Discard();
};

}  // namespace bw
