#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace bw {

class World;

// Answers "how does the game become playable?": when the start-up scene starts
// (after every component of it has woken), loads the four content tables, runs
// the day check, writes the first-run profile defaults, counts the layers, reads
// the talent file, prepares the screen manager and starts the ads, in that order. A step that
// fails stops the sequence there; the player then sees an error screen naming
// the table or file, and the log has the details.
class GameStart : public Component {
public:
    // Puts the start-up components (profile, stamina timer, this) on the scene's
    // "DontDestroy" object, creating it if needed.
    static void Install(World& world);

    void Start() override;
    void Inspect(FieldList& out) const override;

    bool Started() const { return _started; }
    const std::string& FailedPart() const { return _failedPart; }

private:
    void Inti();
    void DataInit();
    void DataCache();
    int SetMaxLayer();
    void StartAds();
    void Fail(const std::string& part, const std::string& detail);

    bool _started = false;
    std::string _failedPart;
};

}  // namespace bw
