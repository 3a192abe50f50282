/*
 * Plays the game with seeded random input and checks after a step that its rules still hold. Run
 * opens an App with a Driver and loops: Step sends inputs as driver lines, then CheckAll looks at
 * frames, log, profile and signs of a stuck game. The first broken rule ends the run through
 * Break, which prints how to replay it. Sent lines are kept in _inputs and copied to g_crashNote,
 * so a crash can print them too. Restart closes and reopens the game on the same data folder and
 * compares what comes back.
 */
#include "app/Monkey.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Presentation.h"
#include "board/Brick.h"
#include "data/GameBaseModel.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "data/SkillDataSaveManager.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "round/GameManager.h"

// Set by the sanitizers when they are linked in; a plain build has none.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace bw {

namespace {

using Json = nlohmann::json;

// Error lines the game writes on purpose under what the monkey does. Each is a
// piece of the line; a line holding none of them breaks the run.
constexpr std::array kExpectedErrors = {
    // A video asked for before one has loaded: the game logs it and shows nothing.
    "广告加载中, 请稍后再试",
    // A second video asked for within the 3 s cool-down: logged, and the player gets a toast.
    "cd中，请",
};

// --- What a crash prints -----------------------------------------------------
// A crash or a sanitizer report ends the process before the monkey can say
// anything, so the seed, the step and the last inputs are kept where a signal
// handler can write them without allocating.
struct CrashNote {
    // Fixed buffers, filled ahead of time. A longer text is cut: an input keeps 479 characters and
    // its closing zero.
    char header[160] = {};
    std::array<std::array<char, 480>, Monkey::kRememberedInputs> inputs{};
    // The number of filled rows; PrintCrashNote reads no further.
    size_t count = 0;
};
CrashNote g_crashNote;

// write may take just a part of the text, so the loop goes on from where it stopped: of 100 bytes
// with 60 written, the next call gets the last 40. On an error it gives up, as a dying process has
// nowhere else to report it.
void WriteAll(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(2, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Called from the signal handler and from the sanitizer's callback, so it must not allocate, lock
// or use stdio.
void PrintCrashNote() {
    WriteAll(g_crashNote.header);
    for (size_t i = 0; i < g_crashNote.count; ++i) {
        WriteAll("  ");
        WriteAll(g_crashNote.inputs[i].data());
        WriteAll("\n");
    }
}

// After the note the default action is put back and the signal raised again, so the process still
// ends by that signal and its parent sees it. Without the reset, raise would lead back into this
// handler.
extern "C" void OnFatalSignal(int signal) {
    WriteAll("monkey: the game crashed (signal)\n");
    PrintCrashNote();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallCrashNote() {
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, OnFatalSignal);
    // The weak symbol is null when no sanitizer is linked in, and a call without this test would
    // crash.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(PrintCrashNote);
}

// --- Small helpers -----------------------------------------------------------

std::string ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so a caller cannot tell it from an
    // empty file.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing key or a value that is not an integer counts as 0, so the rules also work on a profile
// that lacks some keys.
int IntOf(const Json& prefs, const char* key) {
    auto it = prefs.find(key);
    return it != prefs.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The highest level of a talent in the talent table (its rows are base id + level).
int TableMaxLevel(int baseId) {
    // Rows belong together when their ids agree without the last two digits: 1203 and 1200 both
    // give 12. A talent without rows gets 0, and CheckProfile then accepts no level above 0 for
    // it.
    int highest = 0;
    for (const auto& [key, row] : SkillDataManager::Instance().dataDic)
        if (row.id / 100 == baseId / 100) highest = std::max(highest, row.lv);
    return highest;
}

// Inputs that often upset parsers and text drawing: empty and blank ones, a number too large for
// 32 bits, printf marks, quotes, a four-byte UTF-8 character, and control characters.
constexpr const char* kTexts[] = {"ABC123",
                                  "兑换码",
                                  "",
                                  " ",
                                  "0",
                                  "-1",
                                  "9999999999",
                                  "\"'; DROP TABLE prefs;--",
                                  "../../etc/passwd",
                                  "%s%n%x",
                                  "\xF0\x9F\x98\x80 no glyph",
                                  "小明",
                                  "\t\n"};

}  // namespace

// The seed is read from _options, since the parameter has been moved from by then. It also shifts
// the first day by its remainder by 365, so seeds 2 and 367 both start two days after seed 0.
Monkey::Monkey(AppOptions options, int64_t steps)
    : _options(std::move(options)), _steps(steps), _random(_options.seed) {
    // The game runs without a window and without its own driver loop, because the monkey feeds
    // driver lines itself.
    _options.headless = true;
    _options.drive = false;
    // The wall clock starts at the same moment for the same seed, so a replay sees the same days.
    _clockTicks = LocalDateTime::ParseIso("2026-06-01 08:00:00")->Ticks() +
                  static_cast<int64_t>(_options.seed % 365) * 86'400 * LocalDateTime::kTicksPerSecond;
}

// Does nothing if Run has already closed the game.
Monkey::~Monkey() { Close(false); }

bool Monkey::ExpectedError(const std::string& line) {
    for (const char* piece : kExpectedErrors)
        if (*piece && line.find(piece) != std::string::npos) return true;
    return false;
}

// Both ends can be drawn, and lo must not be above hi. Callers that pick from a list therefore
// test for an empty one first, where the upper end would be -1. The standard leaves the
// distribution's exact results to the library, so a seed replays the same run with the same
// standard library.
int64_t Monkey::Pick(int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(_random);
}

bool Monkey::Chance(double probability) { return std::bernoulli_distribution(probability)(_random); }

// Starts the game on the data folder in _options and resets what the rules measure. On false,
// _brokenOnOpen holds the reason and _app is null, so the caller must not go on to use the game.
bool Monkey::Open() {
    // A new process starts without the tables and helpers of the last one.
    SingletonRegistry::ResetAll();
    _app = std::make_unique<App>(_options);
    if (int code = _app->Start(); code != 0) {
        _brokenOnOpen = "the game did not start (exit code " + std::to_string(code) + ")";
        _app.reset();
        return false;
    }
    _driver = std::make_unique<Driver>(*_app);
    // Drops the lines of the start-up, so CheckLog judges what is written from here on.
    Log::Get().ClearRecent();
    // Gives the game the monkey's clock: the seed's day at first, and after a restart the time
    // that Close saved plus a short break.
    Send(Json{{"cmd", "clock.set"}, {"ticks", _clockTicks}});
    _idleSeconds = 0;
    _frameTimeAtLastCheck = _app->engine().time().UnscaledGameTime();
    // An empty picture makes the first frame that draws something count as movement in CheckStuck.
    _lastPicture = DrawList{};
    return true;
}

void Monkey::Close(bool likeAKill) {
    if (!_app) return;
    // The time has to be saved while the engine still exists; Restart goes on from it.
    if (SimulatedClock* clock = _app->engine().simulatedClock()) _clockTicks = clock->NowTicks();
    // The store belongs to the engine, so the kill is simulated before the app is destroyed.
    if (likeAKill)
        if (PrefsStore* prefs = _app->engine().prefs()) prefs->SimulateKillForTests();
    // The driver was built on the app and has to go before it.
    _driver.reset();
    _app.reset();
    SingletonRegistry::ResetAll();
}

// Keeps the newest kRememberedInputs lines with the step they were played in. The crash note has
// the same number of rows, which is what keeps PublishForCrashes inside its array.
void Monkey::Remember(std::string line) {
    _inputs.push_back(Input{_step, std::move(line)});
    while (_inputs.size() > kRememberedInputs) _inputs.pop_front();
}

void Monkey::PublishForCrashes() const {
    std::snprintf(g_crashNote.header, sizeof g_crashNote.header,
                  "monkey: seed %" PRIu64 ", step %" PRId64 "; the last inputs (step: driver line):\n",
                  _options.seed, _step);
    size_t i = 0;
    for (const Input& input : _inputs) {
        std::snprintf(g_crashNote.inputs[i].data(), g_crashNote.inputs[i].size(), "%" PRId64 ": %s",
                      input.step, input.line.c_str());
        ++i;
    }
    // Set once the rows are written, so it covers just the lines that are there.
    g_crashNote.count = i;
}

// Plays one command in the same text form a driver script would use, so that a printed input can
// be sent again by hand. A refused command breaks no rule by itself; ClickSomething is the one
// caller that looks at the answer.
Json Monkey::Send(const Json& command) {
    std::string line = command.dump();
    Remember(line);
    // Done before the driver handles the line, so a crash inside it finds the guilty input already
    // in the note.
    PublishForCrashes();
    // With exceptions turned off, an answer that is not JSON comes back as a discarded value.
    return Json::parse(_driver->HandleLine(line), nullptr, false);
}

// Prints the rule, the command to replay and the last inputs, and returns the exit code for a
// broken run. A break at step 41 suggests 42 steps, so the replay is long enough to reach it. The
// data folder must be fresh, because saved progress changes which controls and bricks there are to
// pick from.
int Monkey::Break(const std::string& why) {
    std::fprintf(stderr, "monkey: broken at step %" PRId64 " of seed %" PRIu64 ": %s\n", _step, _options.seed,
                 why.c_str());
    std::fprintf(stderr,
                 "monkey: replay with --monkey --seed %" PRIu64 " --steps %" PRId64
                 " on a fresh data folder\n",
                 _options.seed, _step + 1);
    std::fprintf(stderr, "monkey: the last %zu inputs (step: driver line):\n", _inputs.size());
    for (const Input& input : _inputs)
        std::fprintf(stderr, "  %" PRId64 ": %s\n", input.step, input.line.c_str());
    return kBrokenExitCode;
}

int Monkey::Run() {
    // Installed before Open, so that a crash during the start-up is reported as well.
    InstallCrashNote();
    // The log file and the rules read every line; a terminal could not keep up with them.
    struct QuietTerminal {
        // Read before the constructor's body turns the echo off, so the destructor can put the old
        // setting back on whichever return ends Run.
        bool echoes = Log::Get().Echoes();
        QuietTerminal() { Log::Get().SetEcho(false); }
        ~QuietTerminal() { Log::Get().SetEcho(echoes); }
    } quiet;
    if (!Open()) return Break(_brokenOnOpen);
    // A stop request ends the loop as a normal end, with the summary for the steps played.
    for (_step = 1; _step <= _steps && !App::StopRequested(); ++_step) {
        Step();
        // Has to come before CheckAll: a restart that failed to open leaves no app for the rules
        // to look at.
        if (!_brokenOnOpen.empty()) return Break(_brokenOnOpen);
        if (auto broken = CheckAll()) return Break(*broken);
        // Counts a step once its rules have held. The summary prints this figure because _step is
        // already one further when the loop ends.
        _figures.steps = _step;
        if (_step % kProgressSteps == 0) {
            std::printf("monkey: seed %" PRIu64 ": %" PRId64 " steps held so far\n", _options.seed, _step);
            // Makes the progress appear at once even if the output goes to a file or pipe.
            std::fflush(stdout);
        }
    }
    std::printf("monkey: seed %" PRIu64 ": %" PRId64 " steps, %" PRId64 " restarts, %" PRId64
                " clicks taken on %zu controls, %" PRId64
                " board swipes, longest wait for the disk in a frame %.3f s; every rule held\n",
                _options.seed, _figures.steps, _figures.restarts, _figures.clicks, _clickedControls.size(),
                _figures.boardSwipes, _figures.longestDiskWaitSeconds);
    Close(false);
    return 0;
}

// --- Inputs ------------------------------------------------------------------

void Monkey::Step() {
    struct Choice {
        int weight;
        void (Monkey::*play)();
    };
    // The weights add up to 89 and are shares of that, not percent. Changing an entry changes what
    // an old seed plays.
    static constexpr Choice kChoices[] = {
        {34, &Monkey::ClickSomething}, {10, &Monkey::TapSomewhere},  {18, &Monkey::SwipeOnBoard},
        {4, &Monkey::SwipeSomewhere},  {4, &Monkey::TypeSomething},  {12, &Monkey::LetItRun},
        {3, &Monkey::JumpTheClock},    {2, &Monkey::PauseAndResume}, {1, &Monkey::Resize},
        {1, &Monkey::LoseFocus},
    };
    // A kill is rare: a few in a thousand steps.
    if (Chance(0.003)) return Restart();
    // The escape key, like the kill above, ends the step early, without the short rest at the end.
    if (Chance(0.03)) {
        Send(Json{{"cmd", "key"}, {"key", "escape"}});
        return;
    }
    int total = 0;
    for (const Choice& c : kChoices) total += c.weight;
    // The roll is lowered by one weight after another until it reaches 0 or less. A roll of 40
    // leaves 6 after the 34 of ClickSomething and -4 after the 10 of TapSomewhere, which is then
    // played; so 1 to 34 click and 35 to 44 tap.
    int64_t roll = Pick(1, total);
    for (const Choice& c : kChoices) {
        roll -= c.weight;
        if (roll <= 0) {
            (this->*c.play)();
            break;
        }
    }
    // The player's finger rests for a moment between inputs.
    Send(Json{{"cmd", "frames"}, {"n", Pick(1, 20)}});
}

// Lists the controls a finger could press now. A control must be enabled and interactable, and a
// press at its centre must reach it and not something lying over it. CheckStuck uses the same list
// to tell whether the player has a way on.
std::vector<std::string> Monkey::PressableControls() {
    World& world = _app->engine().world();
    // Brings the layout up to date first, since the centres below are read from it.
    Canvas::UpdateCanvases(world);
    Presentation* p = Presentation::Of(*_app);
    std::vector<std::string> paths;
    for (Selectable* control : world.FindObjectsOfType<Selectable>()) {
        if (!control->enabled() || !control->IsInteractable()) continue;
        auto* rect = control->gameObject().transformAs<RectTransform>();
        if (!rect) continue;
        // Without a presentation there is no event system to ask, and covered controls stay in the
        // list.
        if (p && p->input().eventSystem().PressTargetAt(rect->WorldCenter().xy()) != &control->gameObject())
            continue;
        paths.push_back(control->gameObject().Path());
    }
    return paths;
}

void Monkey::ClickSomething() {
    std::vector<std::string> paths = PressableControls();
    // With nothing to press the step is still used, for a tap.
    if (paths.empty()) return TapSomewhere();
    const std::string& path = paths[static_cast<size_t>(Pick(0, static_cast<int64_t>(paths.size()) - 1))];
    Json answer = Send(Json{{"cmd", "click"}, {"path", path}});
    // A click counts once the driver has accepted it. The paths go into a set, so the summary
    // gives the number of different controls.
    if (answer.value("ok", false)) {
        ++_figures.clicks;
        _clickedControls.insert(path);
    }
}

void Monkey::TapSomewhere() {
    auto cells = BoardCells();
    // Half the taps go to a brick if there is one, the rest to some pixel of the screen; the
    // largest coordinate is width - 1 or height - 1.
    if (!cells.empty() && Chance(0.5)) {
        auto [x, y] = cells[static_cast<size_t>(Pick(0, static_cast<int64_t>(cells.size()) - 1))];
        Send(Json{{"cmd", "tap"}, {"x", x}, {"y", y}});
        return;
    }
    Send(Json{{"cmd", "tap"}, {"x", Pick(0, Screen::width() - 1)}, {"y", Pick(0, Screen::height() - 1)}});
}

// Gives the bricks' centres in screen coordinates. Without a camera or a brick the list is empty,
// and callers fall back to the whole screen.
std::vector<std::pair<float, float>> Monkey::BoardCells() {
    std::vector<std::pair<float, float>> cells;
    Camera* camera = Camera::main();
    if (!camera) return cells;
    for (Brick* brick : _app->engine().world().FindObjectsOfType<Brick>()) {
        Vec3 screen = camera->WorldToScreenPoint(brick->transform().position());
        cells.emplace_back(screen.x, screen.y);
    }
    return cells;
}

void Monkey::SwipeOnBoard() {
    auto cells = BoardCells();
    if (cells.empty()) return SwipeSomewhere();
    auto [x, y] = cells[static_cast<size_t>(Pick(0, static_cast<int64_t>(cells.size()) - 1))];
    // Mostly a neighbour's way, sometimes a long or diagonal drag.
    static constexpr std::array<std::pair<int, int>, 6> kWays = {
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-3, 2}}};
    auto [dx, dy] = kWays[static_cast<size_t>(Pick(0, kWays.size() - 1))];
    // The way is multiplied by this: {1, 0} with a reach of 100 drags 100 across, and {-3, 2}
    // drags -300 across and 200 along y. The end may lie outside the screen.
    float reach = static_cast<float>(Pick(30, 200));
    // Asked before the swipe is sent, because the move itself may end the player's turn. Swipes at
    // other times are played but not counted.
    if (PlayerMayMove()) ++_figures.boardSwipes;
    Send(Json{{"cmd", "swipe"},
              {"from", {x, y}},
              {"to", {x + dx * reach, y + dy * reach}},
              {"frames", Pick(1, 12)}});
}

void Monkey::SwipeSomewhere() {
    // Points may lie up to 50 pixels outside the screen. The braces make a two-number array and
    // draw x before y, which a replay depends on.
    auto point = [this] { return Json{Pick(-50, Screen::width() + 50), Pick(-50, Screen::height() + 50)}; };
    Send(Json{{"cmd", "swipe"}, {"from", point()}, {"to", point()}, {"frames", Pick(1, 30)}});
}

std::string Monkey::RandomText() {
    // Seven times in ten a listed text; otherwise 1 to 300 printable ASCII characters.
    if (Chance(0.7)) return kTexts[static_cast<size_t>(Pick(0, std::size(kTexts) - 1))];
    std::string text;
    for (int64_t i = Pick(1, 300); i > 0; --i) text += static_cast<char>(Pick(0x20, 0x7e));
    return text;
}

void Monkey::TypeSomething() {
    std::vector<std::string> fields;
    for (InputField* field : _app->engine().world().FindObjectsOfType<InputField>())
        fields.push_back(field->gameObject().Path());
    // Without an input field the step becomes a click, or a tap if there is nothing to click
    // either.
    if (fields.empty()) return ClickSomething();
    const std::string& path = fields[static_cast<size_t>(Pick(0, static_cast<int64_t>(fields.size()) - 1))];
    Send(Json{{"cmd", "type"}, {"path", path}, {"text", RandomText()}, {"submit", Chance(0.5)}});
}

void Monkey::LetItRun() { Send(Json{{"cmd", "frames"}, {"n", Pick(10, 240)}}); }

void Monkey::JumpTheClock() {
    // Minutes to days on, and now and then the device clock is set back.
    int64_t seconds = Chance(0.5) ? Pick(60, 3'600) : Pick(3'600, 3 * 86'400);
    if (Chance(0.15)) {
        SimulatedClock* clock = _app->engine().simulatedClock();
        // Setting the clock back uses the same distance as a jump ahead and stops at tick 0, as a
        // negative time makes no sense to clock.set.
        int64_t back = clock ? clock->NowTicks() - seconds * LocalDateTime::kTicksPerSecond : 0;
        Send(Json{{"cmd", "clock.set"}, {"ticks", std::max<int64_t>(back, 0)}});
        return;
    }
    Send(Json{{"cmd", "clock.advance"}, {"seconds", seconds}});
}

void Monkey::PauseAndResume() {
    // As the system would: the game's own time scale comes back afterwards.
    float scale = _app->engine().time().TimeScale();
    // The scale was read before this line, as it would be 0 from here on.
    Send(Json{{"cmd", "time"}, {"scale", 0}});
    Send(Json{{"cmd", "frames"}, {"n", Pick(1, 120)}});
    Send(Json{{"cmd", "time"}, {"scale", scale}});
}

void Monkey::Resize() {
    // Tall, wide, very narrow and nearly square shapes, so that layouts are tried beyond the usual
    // phone screen.
    static constexpr std::array<std::pair<int, int>, 5> kSizes = {
        {{1080, 1920}, {720, 1280}, {1920, 1080}, {540, 1170}, {1440, 1800}}};
    auto [w, h] = kSizes[static_cast<size_t>(Pick(0, kSizes.size() - 1))];
    Send(Json{{"cmd", "screen.resize"}, {"width", w}, {"height", h}});
}

void Monkey::LoseFocus() {
    Send(Json{{"cmd", "app.background"}, {"background", true}});
    Send(Json{{"cmd", "frames"}, {"n", Pick(1, 30)}});
    // The return to the foreground belongs to the same step, so the next input does not meet a
    // game in the background.
    Send(Json{{"cmd", "app.background"}, {"background", false}});
}

// Kills the game and starts it again on the same data. What was flushed and what the talent file
// holds must be read before Close, since they are the yardstick for CheckReopened.
void Monkey::Restart() {
    PrefsStore* prefs = _app->engine().prefs();
    Json flushed = prefs ? prefs->DumpFlushed() : Json::object();
    auto talentFile = _app->dataFolder() / SkillDataSaveManager::kFolder / SkillDataSaveManager::kFileName;
    std::string talents = ReadFile(talentFile);
    // No driver command stands for the kill, so it is noted by hand to keep the list of inputs
    // complete.
    Remember("(kill and restart on the same data folder)");
    Close(true);
    // The player starts the game again a little later.
    _clockTicks += Pick(1, 600) * LocalDateTime::kTicksPerSecond;
    ++_figures.restarts;
    if (!Open()) return;
    // _brokenOnOpen also carries a failed comparison, so Run has a single place to look after a
    // restart.
    if (auto broken = CheckReopened(flushed, talents)) _brokenOnOpen = *broken;
}

// --- Rules -------------------------------------------------------------------

std::optional<std::string> Monkey::CheckAll() {
    // Stops at the first broken rule; the run ends there, so the remaining checks are not needed.
    for (auto check : {&Monkey::CheckFrames, &Monkey::CheckLog, &Monkey::CheckProfile, &Monkey::CheckStuck})
        if (auto broken = (this->*check)()) return broken;
    return std::nullopt;
}

std::optional<std::string> Monkey::CheckFrames() {
    if (_app->engine().QuitRequested()) return "the game quit by itself";
    App::FrameTimes longest = _app->TakeLongestFrame();
    // Time spent waiting for the disk is kept as a figure and named in the message, but the limit
    // applies to the other time alone, so a slow disk does not break the run.
    _figures.longestDiskWaitSeconds = std::max(_figures.longestDiskWaitSeconds, longest.diskSeconds);
    if (longest.seconds > kLongestFrameSeconds)
        return "a frame took " + std::to_string(longest.seconds) + " s of wall time (and " +
               std::to_string(longest.diskSeconds) + " s more waiting for the disk)";
    return std::nullopt;
}

// Reports the first unexpected error line. The list is cleared afterwards, so a line is judged
// once and not again at the next step.
std::optional<std::string> Monkey::CheckLog() {
    std::optional<std::string> broken;
    for (const LogEntry& entry : Log::Get().Recent(Log::RecentCapacity))
        if (entry.level == LogLevel::Error && !ExpectedError(entry.text) && !broken)
            broken = "an unexpected error line in the log: " + entry.text;
    Log::Get().ClearRecent();
    return broken;
}

std::optional<std::string> Monkey::CheckProfile() {
    PrefsStore* prefs = _app->engine().prefs();
    if (!prefs) return "the preferences store is gone";
    // Takes the current values, including those not flushed yet; the comparison after a restart
    // uses the flushed ones.
    Json values = prefs->Dump();
    for (const char* key :
         {GameBaseModel::kCoinKey, GameBaseModel::kItemDestroyKey, GameBaseModel::kItemChangeKey})
        if (int value = IntOf(values, key); value < 0)
            return std::string(key) + " is negative: " + std::to_string(value);

    // Stamina falls one point per level start or restart (a restart needs none left, so it may go
    // below 0); it rises by recovery up to the maximum, and above it only by a watched video (+5).
    int strength = IntOf(values, GameBaseModel::kStrengthKey);
    // Without a profile object the maximum is taken as 5.
    Ref<GameBaseModel> profile = GameBaseModel::Instance();
    int maximum = profile ? profile->StrengthMax : 5;
    // From 3 a fall to 2 is accepted and a fall to 1 is not. The first check has nothing to
    // compare with and is skipped.
    if (_lastStrength != kUnknownStrength && strength < _lastStrength - 1)
        return "stamina fell from " + std::to_string(_lastStrength) + " to " + std::to_string(strength);
    // From 4 with a maximum of 5 the limit is 5 + 5 = 10, so recovery to the full mark and one
    // video fit into a single step; 11 breaks the rule.
    if (_lastStrength != kUnknownStrength && strength > std::max(_lastStrength, maximum) + 5)
        return "stamina rose from " + std::to_string(_lastStrength) + " to " + std::to_string(strength);
    _lastStrength = strength;

    // A layer count of 0 means that none has been stored, and the comparison is left out.
    int layers = IntOf(values, GameBaseModel::kMaxLayerKey);
    for (const char* key : {GameBaseModel::kCurrentMaxLayerKey, GameBaseModel::kCurrentLayerKey})
        if (int layer = IntOf(values, key); layers > 0 && layer > layers)
            return std::string(key) + " is " + std::to_string(layer) + " of " + std::to_string(layers) +
                   " layers";

    if (SkillDataManager::Instance().dataDic.empty()) return std::nullopt;  // not loaded yet
    if (const auto& saves = SkillDataContainer::Instance().DataSavesDic())
        for (const auto& [base, save] : *saves)
            if (save.Lv < 0 || save.Lv > TableMaxLevel(save.Id))
                return "talent " + base + " is at level " + std::to_string(save.Lv) + ", the table goes to " +
                       std::to_string(TableMaxLevel(save.Id));
    return std::nullopt;
}

bool Monkey::PlayerMayMove() {
    GameManager* round = GameManager::Existing();
    // Outside a level there may be no GameManager, and then there is no move to make.
    return round && round->State() == GameState::PlayerRoundOperation;
}

// Adds up game time during which the picture stands still, the player has no move and no control
// can be pressed. If one of the three changes, the sum goes back to 0.
std::optional<std::string> Monkey::CheckStuck() {
    double now = _app->engine().time().UnscaledGameTime();
    double passed = now - _frameTimeAtLastCheck;
    // Moved on even when the check returns early, so the next step counts just its own time.
    _frameTimeAtLastCheck = now;

    DrawList picture;
    SceneRenderer::BuildDrawList(_app->engine().world(), Screen::width(), Screen::height(), picture);
    // Only idle animations (a breathing tower) do not count as moving toward anything.
    bool moving = !(picture == _lastPicture) && !_lastPicture.OnlyAnimationChangedIn(picture);
    _lastPicture = std::move(picture);
    if (moving || PlayerMayMove() || !PressableControls().empty()) {
        _idleSeconds = 0;
        return std::nullopt;
    }
    // The whole time since the last check is added, so one long wait weighs as much as many short
    // ones.
    _idleSeconds += passed;
    if (_idleSeconds > kStuckSeconds)
        return "stuck: nothing to press and nothing moving for " + std::to_string(_idleSeconds) + " s";
    return std::nullopt;
}

// Compares the reopened game with what was on disk before the kill. The settings must match in
// both directions: a flushed value may not be lost or changed, and a value that was not flushed
// may not turn up.
std::optional<std::string> Monkey::CheckReopened(const Json& flushed, const std::string& talentFile) {
    // Read before the 60 frames below, in which the game may write new values of its own.
    Json reopened = _app->engine().prefs()->Dump();
    for (const auto& [key, value] : flushed.items())
        if (!reopened.contains(key) || reopened[key] != value)
            return "after the restart \"" + key + "\" is " +
                   (reopened.contains(key) ? reopened[key].dump() : "gone") + ", flushed was " + value.dump();
    for (const auto& [key, value] : reopened.items())
        if (!flushed.contains(key))
            return "after the restart \"" + key + "\" appeared unflushed: " + value.dump();

    // The talents come back as the file held them once the start-up has read it.
    Send(Json{{"cmd", "frames"}, {"n", 60}});
    std::string problem;
    // talentFile is the text read before the kill, not a path. If it does not parse, the levels
    // are not compared.
    auto saved = SkillDataSaveManager::Parse(talentFile, problem);
    const auto& loaded = SkillDataContainer::Instance().DataSavesDic();
    if (saved && loaded)
        for (const auto& [base, save] : *saved)
            if (SkillDataContainer::Instance().LearnedLevel(save.Id) != save.Lv)
                return "after the restart talent " + base + " is at level " +
                       std::to_string(SkillDataContainer::Instance().LearnedLevel(save.Id)) + ", saved was " +
                       std::to_string(save.Lv);
    return std::nullopt;
}

int RunMonkey(AppOptions options) {
    bool temporary = options.dataDir.empty();
    if (temporary) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brickwave-monkey-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer, and
        // pattern holds the real folder afterwards.
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "brickwave: cannot create a temporary data folder: %s\n",
                         std::strerror(errno));
            return 2;
        }
        options.dataDir = pattern;
    }
    int code = 0;
    {
        // The inner block destroys the monkey, and with it a game still open after a break, before
        // the folder is removed.
        Monkey monkey(options, options.steps);
        code = monkey.Run();
    }
    std::error_code ec;
    // A folder given by the caller is left alone. A temporary one is removed after a clean run and
    // kept after a broken one, so its files can be looked at. With ec a failed removal throws
    // nothing and leaves the exit code as it is.
    if (temporary && code == 0)
        std::filesystem::remove_all(options.dataDir, ec);
    else if (temporary)
        std::fprintf(stderr, "monkey: the data folder is kept: %s\n", options.dataDir.c_str());
    return code;
}

}  // namespace bw
