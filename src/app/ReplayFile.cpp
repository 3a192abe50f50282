/*
 * Turns a recorded run into JSON and back, and captures, restores and compares the game state
 * around it. Writing goes from ToJson through Save to disk; reading goes from Load through a
 * size-bounded read and a JSON parse into FromJson, where small helpers check one field each and
 * throw BadField, which ends as an error text and nullopt. CaptureDataFolder and RestoreDataFolder
 * use the same "prefs" and "files" layout, so a captured start can be put back. CaptureRunState
 * adds the board, and StateDifferences compares two such states by key.
 */
#include "app/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/App.h"
#include "platform/os/Files.h"
#include "platform/os/SafeJson.h"
#include "platform/store/PrefsStore.h"
#include "round/RoundDebug.h"

namespace bw {

namespace {

using nlohmann::json;
using Kind = InputEvent::Kind;

// A replay is read from outside: every field is checked before use.
class BadField : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds positions and wheel steps in both directions, so the narrowing to float in Coordinate
// stays well inside float's range.
constexpr double kMaxCoordinate = 1e6;
// 4 << 20 is 4194304 bytes. DataFiles leaves a larger file out of the snapshot without reporting
// it.
constexpr size_t kMaxFileBytes = 4 << 20;  // a data folder's JSON file worth keeping in a replay

// One table serves both directions: NameOf writes the name and ValueOf reads it back. A new kind
// needs an entry here as well as a case in EventToJson and EventFromJson, and renaming an entry
// makes replays already saved with the old name unreadable.
constexpr std::array<std::pair<Kind, const char*>, 8> kKinds{{{Kind::Down, "down"},
                                                              {Kind::Move, "move"},
                                                              {Kind::Up, "up"},
                                                              {Kind::Scroll, "scroll"},
                                                              {Kind::Text, "text"},
                                                              {Kind::Composition, "composition"},
                                                              {Kind::Key, "key"},
                                                              {Kind::Back, "back"}}};
constexpr std::array<std::pair<UiKey, const char*>, 8> kKeys{{{UiKey::Backspace, "backspace"},
                                                              {UiKey::Delete, "delete"},
                                                              {UiKey::Enter, "enter"},
                                                              {UiKey::Escape, "escape"},
                                                              {UiKey::Left, "left"},
                                                              {UiKey::Right, "right"},
                                                              {UiKey::Home, "home"},
                                                              {UiKey::End, "end"}}};

template <class T, size_t N>
const char* NameOf(const std::array<std::pair<T, const char*>, N>& table, T value) {
    // A linear search is enough for eight entries.
    for (auto& [v, name] : table)
        if (v == value) return name;
    // Reached only for a value the table lacks. ValueOf knows no such name either, so a replay
    // written with it is refused on reading.
    return "?";
}

// The reverse of NameOf, but an unknown name throws, because it comes from the file and there is
// no sensible default. `field` is the full path of the value and goes into the message only.
template <class T, size_t N>
T ValueOf(const std::array<std::pair<T, const char*>, N>& table, const std::string& name, const char* field) {
    for (auto& [v, n] : table)
        if (name == n) return v;
    // The name is passed through ValidUtf8 since it is text from the file that ends up in an error
    // message.
    throw BadField(std::string(field) + " \"" + SafeJson::ValidUtf8(name) + "\" is not known");
}

// Gives a reference into `object`, so the result must not outlive it. The check has to come before
// the lookup: operator[] on a const json does not insert a missing key, and using it for one is
// undefined. `where` is the path of the parent, so "replay" and "seed" give "replay.seed is
// missing".
const json& Field(const json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) throw BadField(where + "." + name + " is missing");
    return object[name];
}

// Reads a whole number within lo and hi, both included. A JSON 5 passes whether stored signed or
// unsigned, while 5.0 is refused because it is a float.
uint64_t Count(const json& object, const char* name, const std::string& where, uint64_t lo, uint64_t hi) {
    const json& v = Field(object, name, where);
    // A count written from a signed value is a signed JSON integer: what matters is that it is not negative.
    bool whole = v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
    // `whole` is tested first so that -1 is refused before get<uint64_t> would turn it into a huge
    // positive number.
    if (!whole || v.get<uint64_t>() < lo || v.get<uint64_t>() > hi)
        throw BadField(where + "." + name + " must be a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi));
    return v.get<uint64_t>();
}

// Accepts integers as well as floats, within lo and hi inclusive.
double Number(const json& object, const char* name, const std::string& where, double lo, double hi) {
    const json& v = Field(object, name, where);
    // The isfinite test is needed on its own: NaN compares false with both bounds and would
    // otherwise pass the range check.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
        throw BadField(where + "." + name + " must be a number from " + std::to_string(lo) + " to " +
                       std::to_string(hi));
    return v.get<double>();
}

std::string Text(const json& object, const char* name, const std::string& where) {
    const json& v = Field(object, name, where);
    if (!v.is_string()) throw BadField(where + "." + name + " must be a string");
    return v.get<std::string>();
}

const json& Array(const json& object, const char* name, const std::string& where) {
    const json& v = Field(object, name, where);
    if (!v.is_array()) throw BadField(where + "." + name + " must be an array");
    return v;
}

// The commands a replay carries out: each changes the game's state as it was recorded
// and runs no frames of its own. Input (pointer, tap, swipe, click, type, key) comes
// back as the recorded events; the rest only read, or write files.
const std::set<std::string, std::less<>> kReplayed = {
    "layer.start", "board.change", "battle.start",  "run.resume",     "toast",         "screen.open",
    "ads.play",    "sdk.video",    "sdk.account",   "sdk.compliance", "prefs.set",     "prefs.delete",
    "prefs.flush", "clock.set",    "clock.advance", "seed",           "app.background"};

// Writes only the fields the event's kind uses. EventFromJson demands the same fields for the same
// kind, so the two switches have to change together.
json EventToJson(const ReplayFile::TimedEvent& timed) {
    const InputEvent& e = timed.event;
    json out{{"frame", timed.frame}, {"kind", NameOf(kKinds, e.kind)}};
    switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            out["finger"] = e.finger;
            out["x"] = e.position.x;
            out["y"] = e.position.y;
            break;
        case Kind::Scroll:
            out["x"] = e.position.x;
            out["y"] = e.position.y;
            out["wheelX"] = e.wheel.x;
            out["wheelY"] = e.wheel.y;
            break;
        case Kind::Text:
        case Kind::Composition:
            out["text"] = e.text;
            break;
        case Kind::Key:
            out["key"] = NameOf(kKeys, e.key);
            break;
        case Kind::Back:
            break;
    }
    return out;
}

float Coordinate(const json& object, const char* name, const std::string& where) {
    return static_cast<float>(Number(object, name, where, -kMaxCoordinate, kMaxCoordinate));
}

// Fields the kind does not use keep InputEvent's defaults, and extra fields in the JSON are
// ignored. `frames` is the length of the whole run, so the frame runs must be read before any
// event.
ReplayFile::TimedEvent EventFromJson(const json& j, const std::string& where, uint64_t frames) {
    ReplayFile::TimedEvent timed;
    // Frames count from 1. A replay without frames gives the range 1 to 0, which no number meets,
    // so it cannot hold input.
    timed.frame = Count(j, "frame", where, 1, frames);
    InputEvent& e = timed.event;
    e.kind = ValueOf(kKinds, Text(j, "kind", where), (where + ".kind").c_str());
    switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            // The int limits are exact as doubles, so after the range check the cast cannot
            // overflow.
            e.finger = static_cast<int>(Number(j, "finger", where, INT_MIN, INT_MAX));
            e.position = {Coordinate(j, "x", where), Coordinate(j, "y", where)};
            break;
        case Kind::Scroll:
            e.position = {Coordinate(j, "x", where), Coordinate(j, "y", where)};
            e.wheel = {Coordinate(j, "wheelX", where), Coordinate(j, "wheelY", where)};
            break;
        case Kind::Text:
        case Kind::Composition:
            e.text = Text(j, "text", where);
            break;
        case Kind::Key:
            e.key = ValueOf(kKeys, Text(j, "key", where), (where + ".key").c_str());
            break;
        case Kind::Back:
            break;
    }
    return timed;
}

// The data folder's own JSON files (talents, the local SDKs' state), by path
// relative to it; the window's size is the desktop's, not the game's.
json DataFiles(const std::filesystem::path& folder) {
    // Starts as an object rather than null, so a missing or empty folder still gives the {} that
    // FromJson requires for "files".
    json files = json::object();
    std::error_code ec;
    // The error_code forms keep the walk from throwing. If the folder cannot be opened the loop
    // does not start, and if a step fails it ends with the files found so far. Directory links are
    // not followed by default.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        // The link test comes first because is_regular_file follows links and would accept one
        // that points at a file elsewhere.
        if (path.extension() != ".json" || it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        auto relative = path.lexically_relative(folder).generic_string();
        // Only window.json at the top is left out; "sub/window.json" would be kept. When the size
        // cannot be read, file_size returns the largest possible value, so such a file is skipped
        // too.
        if (relative == "window.json" || it->file_size(ec) > kMaxFileBytes) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The content is kept as raw text and not parsed, so restoring writes back the same text
        // and comparing is a plain string comparison. The order of the walk does not matter, as
        // json objects are sorted by key.
        files[relative] = text.str();
    }
    return files;
}

json PrefsOf(App& app) {
    PrefsStore* prefs = app.engine().prefs();
    // Without a store the result is an empty object, so the snapshot still has the "prefs" object
    // that FromJson insists on.
    return prefs ? prefs->Dump() : json::object();
}

}  // namespace

bool ReplayFile::Replayable(const nlohmann::json& command) {
    // Tests the shape first, so any JSON value can be passed in; get_ref below would throw on a
    // "cmd" that is not a string.
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string()) return false;
    const auto& name = command["cmd"].get_ref<const std::string&>();
    // "time" counts as a state change only when it sets a scale. A bare {"cmd": "time"} is left
    // out, which is why it is handled here and not listed in kReplayed.
    if (name == "time") return command.contains("scale");
    return kReplayed.contains(name);
}

uint64_t ReplayFile::FrameCount() const {
    uint64_t total = 0;
    for (const FrameRun& run : frames) total += run.count;
    return total;
}

// Run-length coding of the frame times: deltas 0.016, 0.016, 0.02 become {0.016, 2} and {0.02, 1}.
// The comparison is exact on purpose, since merging nearly equal deltas would give the playback
// other frame times than the run had.
void ReplayFile::AddFrame(float delta) {
    if (!frames.empty() && frames.back().delta == delta)
        ++frames.back().count;
    else
        frames.push_back({delta, 1});
}

nlohmann::json ReplayFile::ToJson() const {
    json out{{"format", kFormat}, {"version", version},       {"build", build},
             {"seed", seed},      {"clockTicks", clockTicks}, {"start", start}};
    json runs = json::array();
    for (const FrameRun& run : frames) runs.push_back({{"delta", run.delta}, {"count", run.count}});
    out["frames"] = std::move(runs);
    json events = json::array();
    for (const TimedEvent& e : input) events.push_back(EventToJson(e));
    out["input"] = std::move(events);
    json lines = json::array();
    for (const TimedCommand& c : commands) lines.push_back({{"frame", c.frame}, {"command", c.command}});
    out["commands"] = std::move(lines);
    out["end"] = end;
    return out;
}

// Fields are read in dependency order: the format before anything else, then the frame runs, whose
// total bounds the frames of events and commands. The replay is built in a local, so a failure
// never hands out a half-filled one.
std::optional<ReplayFile> ReplayFile::FromJson(const nlohmann::json& j, std::string& error) {
    try {
        if (!j.is_object()) throw BadField("a replay is a JSON object");
        if (Count(j, "format", "replay", 1, UINT64_MAX) != static_cast<uint64_t>(kFormat))
            throw BadField("replay.format " + Field(j, "format", "replay").dump() + " is not " +
                           std::to_string(kFormat));
        ReplayFile r;
        r.version = Text(j, "version", "replay");
        r.build = Text(j, "build", "replay");
        r.seed = Count(j, "seed", "replay", 0, UINT64_MAX);
        // The upper bound is checked on the unsigned value before the cast to int64_t.
        r.clockTicks = static_cast<int64_t>(Count(j, "clockTicks", "replay", 0, LocalDateTime::kMaxTicks));
        r.start = Field(j, "start", "replay");
        // Field also refuses a `start` that is not an object, so this one check proves the whole
        // shape that RestoreDataFolder later indexes without testing.
        if (!Field(r.start, "prefs", "replay.start").is_object() ||
            !Field(r.start, "files", "replay.start").is_object())
            throw BadField("replay.start.prefs and replay.start.files must be objects");
        const json& runs = Array(j, "frames", "replay");
        for (size_t i = 0; i < runs.size(); ++i) {
            std::string where = "replay.frames[" + std::to_string(i) + "]";
            r.frames.push_back({static_cast<float>(Number(runs[i], "delta", where, 0, 10)),
                                Count(runs[i], "count", where, 1, kMaxFrames)});
            // Checked after each run and not once at the end. A single count is at most 5184000,
            // so the sum stays below twice that and cannot overflow, however many runs the file
            // lists.
            if (r.FrameCount() > kMaxFrames)
                throw BadField("replay.frames: more than " + std::to_string(kMaxFrames) +
                               " frames (a day at 60 frames a second)");
        }
        uint64_t total = r.FrameCount(), last = 0;
        const json& events = Array(j, "input", "replay");
        for (size_t i = 0; i < events.size(); ++i) {
            r.input.push_back(EventFromJson(events[i], "replay.input[" + std::to_string(i) + "]", total));
            // Equal frames are allowed, because several events can belong to one frame and keep
            // their order in the array. Frames 3, 3, 5 pass; 3, 5, 4 does not.
            if (r.input.back().frame < last) throw BadField("replay.input is not in frame order");
            last = r.input.back().frame;
        }
        last = 0;
        const json& lines = Array(j, "commands", "replay");
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string where = "replay.commands[" + std::to_string(i) + "]";
            // Unlike an event, a command may carry frame 0. Braces evaluate from left to right, so
            // a bad frame is reported before a missing command.
            TimedCommand c{Count(lines[i], "frame", where, 0, total), Field(lines[i], "command", where)};
            if (!c.command.is_object()) throw BadField(where + ".command must be an object");
            // The filter is applied on reading too, so a command added to the file by hand is
            // refused here, before any playback starts.
            if (!Replayable(c.command))
                throw BadField(where + ": the command " +
                               SafeJson::ValidUtf8(SafeJson::Dump(c.command.value("cmd", json()))) +
                               " is not one a replay carries out (only state changes, never files)");
            if (c.frame < last) throw BadField("replay.commands is not in frame order");
            last = c.frame;
            r.commands.push_back(std::move(c));
        }
        r.end = Field(j, "end", "replay");
        if (!r.end.is_object()) throw BadField("replay.end must be an object");
        return r;
    } catch (const BadField& e) {
        // The only place BadField is caught: the helpers can throw from any depth, and callers see
        // just nullopt and the text.
        error = e.what();
        return std::nullopt;
    }
}

namespace {

// The whole replay file, refused unread when it is not a regular file or larger than
// kMaxBytes, and read with that bound (the file may grow while it is read).
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::string& error) {
    // O_NONBLOCK keeps the open from hanging when the path is a named pipe with no writer; the
    // regular-file check below then refuses it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read the replay " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on each of the return paths below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks the open descriptor and not the path, so the answer is about the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the replay " + file.string() + " is not a regular file";
        return std::nullopt;
    }
    auto tooLarge = [&] {
        error = "the replay " + file.string() + " is larger than " +
                std::to_string(ReplayFile::kMaxBytes >> 20) + " MB";
        return std::nullopt;
    };
    if (static_cast<uint64_t>(info.st_size) > ReplayFile::kMaxBytes) return tooLarge();
    std::string text;
    // Comes after the size check, so a huge file cannot cause a huge reservation.
    text.reserve(static_cast<size_t>(info.st_size));
    std::array<char, 1 << 16> chunk;
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        // A read interrupted by a signal has failed with nothing lost, so it is simply tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read the replay " + file.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) return text;
        // Tested before appending, so `text` never grows past kMaxBytes.
        if (text.size() + static_cast<size_t>(n) > ReplayFile::kMaxBytes) return tooLarge();
        text.append(chunk.data(), static_cast<size_t>(n));
    }
}

}  // namespace

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = ReadBounded(file, error);
    // ReadBounded has already put the file name into its message; the two failures further down
    // add it themselves.
    if (!text) return std::nullopt;
    SafeJson::Error fault;
    std::optional<json> j = SafeJson::Parse(*text, fault);
    if (!j) {
        error = file.string() + ": malformed JSON: " + fault.Describe();
        return std::nullopt;
    }
    auto replay = FromJson(*j, error);
    if (!replay) error = file.string() + ": " + error;
    return replay;
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    // A bare name such as "run.json" has an empty parent path, so the current folder is named
    // explicitly.
    auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!Files(folder).WriteTextAtomic(file.filename().string(), SafeJson::Dump(ToJson()) + "\n")) {
        error = "cannot write the replay " + file.string() + " (see the log)";
        return false;
    }
    return true;
}

nlohmann::json CaptureDataFolder(App& app) {
    return {{"prefs", PrefsOf(app)}, {"files", DataFiles(app.dataFolder())}};
}

nlohmann::json CaptureRunState(App& app) {
    json state = CaptureDataFolder(app);
    try {
        state["board"] = RoundDebug::BoardDump();
    } catch (const std::exception&) {
        state["board"] = nullptr;  // no board is being played
    }
    return state;
}

// Works in two steps, preferences and then files, and stops at the first entry it cannot restore.
// Nothing is rolled back, so after false the folder may hold part of the snapshot. The snapshot
// must contain "prefs" and "files", as FromJson ensures.
bool RestoreDataFolder(App& app, const nlohmann::json& snapshot, std::string& error) {
    PrefsStore* prefs = app.engine().prefs();
    Files* files = app.engine().files();
    if (!prefs || !files) {
        error = "the data folder is not open";
        return false;
    }
    for (auto& [key, value] : snapshot["prefs"].items()) {
        // The JSON type picks the setter, so a preference returns as the kind it was saved as. The
        // integer must fit an int: 3000000000 fails this test, is neither float nor string, and
        // ends in the error branch, as do booleans and null.
        if (value.is_number_integer() && value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX)
            prefs->SetInt(key, value.get<int>());
        else if (value.is_number_float())
            prefs->SetFloat(key, value.get<float>());
        else if (value.is_string())
            prefs->SetString(key, value.get<std::string>());
        else {
            error = "replay.start.prefs." + SafeJson::ValidUtf8(key) + " is not an int, a number or a string";
            return false;
        }
    }
    for (auto& [relative, text] : snapshot["files"].items()) {
        // Accepts only what DataFiles would have captured, a .json path with string content, and
        // the path must resolve through Files before anything is written.
        if (!text.is_string() || !relative.ends_with(".json") || !files->Resolve(relative) ||
            !files->WriteTextAtomic(relative, text.get<std::string>())) {
            error = "replay.start.files: cannot restore " + SafeJson::ValidUtf8(relative);
            return false;
        }
    }
    if (!prefs->Flush()) {
        error = "the restored preferences could not be saved";
        return false;
    }
    return true;
}

namespace {

// The board's state is the fields both builds report: a field one build added
// or retired (a debug counter) says nothing about how the run ended.
bool SameBoard(const json& expected, const json& actual) {
    // Null stands for no board: two nulls are equal, while null against a board is a difference.
    if (!expected.is_object() || !actual.is_object()) return expected == actual;
    bool common = false;
    for (auto& [key, value] : expected.items()) {
        if (!actual.contains(key)) continue;
        if (actual[key] != value) return false;
        common = true;
    }
    // {"a":1,"old":2} and {"a":1,"new":3} match through "a". With no shared field there is nothing
    // to go by, so only fully equal objects, such as two empty ones, count as the same.
    return common || expected == actual;
}

}  // namespace

// An empty result means the states match. With prefs {"x":1,"y":2} expected and {"x":1,"z":3}
// found, it gives "prefs.y" and "prefs.z". A differing board adds the single entry "board",
// without saying which field differs.
std::vector<std::string> StateDifferences(const nlohmann::json& expected, const nlohmann::json& actual) {
    std::vector<std::string> out;
    for (const char* part : {"prefs", "files"}) {
        const json& a = expected.contains(part) ? expected[part] : json::object();
        const json& b = actual.contains(part) ? actual[part] : json::object();
        for (auto& [key, value] : a.items())
            if (!b.contains(key) || b[key] != value) out.push_back(std::string(part) + "." + key);
        // The first loop has covered the keys both sides share, so this one reports only keys that
        // appeared during the run.
        for (auto& [key, value] : b.items())
            if (!a.contains(key)) out.push_back(std::string(part) + "." + key);
    }
    if (!SameBoard(expected.value("board", json()), actual.value("board", json()))) out.push_back("board");
    return out;
}

}  // namespace bw
