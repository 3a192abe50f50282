#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "platform/render/DrawList.h"

namespace bw {

class App;
class Driver;

// A restless player with a phone: every step is one random input through the
// automation driver's commands (a click on any control that is there, taps and
// swipes on the board and elsewhere, text, back, wall-clock jumps, pauses,
// resizes, focus loss, now and then a kill and a restart on the same data
// folder), and after every step the game must still be sound. The first broken
// rule stops the run with the seed, the step and the last inputs, which are
// driver lines: the same seed plays them again.
class Monkey {
public:
    // Exit code of a run in which a rule broke.
    static constexpr int kBrokenExitCode = 11;
    static constexpr size_t kRememberedInputs = 50;
    // Frame time with nothing to press and nothing moving that counts as stuck.
    static constexpr double kStuckSeconds = 10;
    static constexpr double kLongestFrameSeconds = 1;
    // A long run says how far it got this often.
    static constexpr int64_t kProgressSteps = 10'000;

    // `options` are the game's (data folder, assets, seed); `steps` inputs are played.
    Monkey(AppOptions options, int64_t steps);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // 0 when every rule held to the end, kBrokenExitCode after printing the break
    // to stderr, or the game's own exit code when it could not start.
    int Run();

    // Error lines that the game writes on purpose under what the monkey does
    // (a refused link, a video that failed to load ...). Any other error line breaks the run.
    static bool ExpectedError(const std::string& line);

    struct Figures {
        int64_t steps = 0;
        int64_t restarts = 0;
        int64_t clicks = 0;       // clicks the game took (not refused as covered)
        int64_t boardSwipes = 0;  // swipes made while the player may move
        // A frame's time waiting for the disk is not the game's: reported, not a broken rule.
        double longestDiskWaitSeconds = 0;
    };
    const Figures& figures() const { return _figures; }

private:
    struct Input {
        int64_t step;
        std::string line;
    };

    bool Open();
    void Close(bool likeAKill);
    void Step();
    // Sends one driver line and remembers it; returns the answer.
    nlohmann::json Send(const nlohmann::json& command);
    nlohmann::json Send(const char* cmd) { return Send(nlohmann::json{{"cmd", cmd}}); }

    void ClickSomething();
    void TapSomewhere();
    void SwipeOnBoard();
    void SwipeSomewhere();
    void TypeSomething();
    void JumpTheClock();
    void PauseAndResume();
    void Resize();
    void LoseFocus();
    void Restart();
    void LetItRun();

    // The rules; each returns the first one broken, or nothing.
    std::optional<std::string> CheckAll();
    std::optional<std::string> CheckFrames();
    std::optional<std::string> CheckLog();
    std::optional<std::string> CheckProfile();
    std::optional<std::string> CheckStuck();
    std::optional<std::string> CheckReopened(const nlohmann::json& flushed, const std::string& talentFile);

    int Break(const std::string& why);
    void Remember(std::string line);
    // What a crash handler prints: kept up to date before every input.
    void PublishForCrashes() const;

    int64_t Pick(int64_t lo, int64_t hi);  // both ends included
    bool Chance(double probability);
    std::string RandomText();
    std::vector<std::string> PressableControls();
    std::vector<std::pair<float, float>> BoardCells();
    bool PlayerMayMove();

    AppOptions _options;
    int64_t _steps;
    std::mt19937_64 _random;
    std::unique_ptr<App> _app;
    std::unique_ptr<Driver> _driver;
    std::deque<Input> _inputs;
    int64_t _step = 0;
    Figures _figures;
    std::set<std::string> _clickedControls;
    std::string _brokenOnOpen;

    // The wall clock the monkey keeps across restarts (ticks), so a replay sees the same days.
    int64_t _clockTicks = 0;
    static constexpr int kUnknownStrength = INT32_MIN;
    int _lastStrength = kUnknownStrength;
    // Frame time since something could last be pressed or last moved.
    double _idleSeconds = 0;
    double _frameTimeAtLastCheck = 0;
    DrawList _lastPicture;
};

// `brickwave --monkey`: on the given data folder, else on a new temporary one that
// is removed when every rule held and kept (and named) when one broke.
int RunMonkey(AppOptions options);

}  // namespace bw
