#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "platform/engine/Math.h"

namespace bw {

class App;
class Driver;
struct BotMove;

// The balance bot's finger on a running game: taps, swipes and button clicks
// through the driver, as a player makes them, and the waits a player sits
// through (a pop opening, a rewarded video to its end).
class BotHands {
public:
    // The items of the battle HUD, by the name of their button.
    enum class Item { Destroy, Swap };

    BotHands(App& app, Driver& driver) : _app(app), _driver(driver) {}

    bool Click(const std::string& path);
    // A tap on the brick of `cell`.
    void Tap(BoardCell cell);
    // A press on the brick of move.a and a drag onto move.b.
    void Swipe(const BotMove& move);

    // The rewarded video behind `button`, watched to its end: true once
    // `paid()` holds. A video refused before it starts (the cool-down after the
    // last one, or none loaded yet) is asked for again a second later, as a
    // player does after the toast; false only when none would start at all.
    bool WatchVideo(const std::string& button, const std::function<bool()>& paid);

    // One use of an item: its button on the battle HUD, the video for a free
    // one when none is owned, the button again and "use", then the picks on
    // the board. False (with any pop left open closed) when it could not be had.
    bool UseItem(Item item, const std::vector<BoardCell>& picks);
    int Owned(Item item) const;

    // Runs frames until `done()` holds, at most `maxFrames`; whether it holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // Videos that were refused before they started and were asked for again.
    int videoRetries() const { return _videoRetries; }

    static constexpr int kPopFrames = 120;
    static constexpr int kVideoFrames = 1200;

private:
    bool OpenItemPop(Item item);
    bool ItemPopOpen() const;
    std::string ItemPopPath() const;
    bool VideoShowing() const;
    Vec2 ScreenPointOf(BoardCell cell) const;
    void CloseItemPop();

    App& _app;
    Driver& _driver;
    int _videoRetries = 0;
};

}  // namespace bw
