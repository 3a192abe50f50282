/*
 * Answers automation commands: a line is parsed as JSON, its "cmd" picks a handler from the table
 * filled by the constructor, and the handler's fields go back as one line. Handlers report bad
 * input by throwing, and a single place turns exceptions into error answers, so a failed command
 * does not end the session. Successful commands are also passed to the replay recorder when there
 * is one. Handlers work directly on the running app, and game frames advance only where a command
 * asks for them or the surrounding loop runs them.
 */
#include "app/Driver.h"

#include <iostream>
#include <sstream>

#include "app/App.h"
#include "app/DriverPath.h"
#include "app/Extensions.h"
#include "app/Replay.h"
#include "platform/engine/FieldList.h"
#include "platform/os/Debug.h"
#include "platform/os/InputLines.h"
#include "platform/os/Log.h"
#include "platform/os/SafeJson.h"
#include "platform/store/PrefsStore.h"

namespace bw {

using Json = Driver::Json;

namespace {

// Depth counts down by one per level and the recursion stops at 0, where a number of children
// stands in for the list. A negative depth never reaches 0, so -1 gives the whole subtree; depth 1
// gives the object and its direct children.
Json Summary(const GameObject& object, int depth) {
    Json j;
    j["name"] = object.name();
    j["active"] = object.activeSelf();
    Json types = Json::array();
    for (auto& c : object.components())
        if (c->IsAlive()) types.push_back(c->TypeName());
    j["components"] = std::move(types);
    if (depth != 0) {
        Json children = Json::array();
        for (auto& child : object.children())
            if (!child->dying()) children.push_back(Summary(*child, depth - 1));
        j["children"] = std::move(children);
    } else if (!object.children().empty()) {
        j["childCount"] = object.children().size();
    }
    return j;
}

// Gives handlers a reference they can use without a null test: a path that leads nowhere becomes
// an error answer instead.
GameObject& RequireObject(App& app, const nlohmann::json& command) {
    std::string path = Driver::RequireString(command, "path");
    GameObject* object = DriverPath::Find(app.engine().world(), path);
    if (!object) throw DriverError("no object at path \"" + path + "\"");
    return *object;
}

// The store is looked up anew for each command, since the engine may have none open.
PrefsStore& RequirePrefs(App& app) {
    PrefsStore* prefs = app.engine().prefs();
    if (!prefs) throw DriverError("the preferences store is not open");
    return *prefs;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

// The core commands go in first. Registering a name again replaces the earlier entry, so the two
// later calls could override a core command.
Driver::Driver(App& app) : _app(app) {
    RegisterCoreCommands();
    RegisterPresentationCommands(*this);
    RegisterGameCommands(*this);
}

void Driver::Register(std::string name, std::string help, Handler handler) {
    _commands[std::move(name)] = Command{std::move(help), std::move(handler)};
}

// An explicit null counts as missing. The result refers into the command object and is valid only
// as long as that object lives.
const nlohmann::json& Driver::Require(const nlohmann::json& command, const char* field) {
    auto it = command.find(field);
    if (it == command.end() || it->is_null())
        throw DriverError(std::string("missing field \"") + field + "\"");
    return *it;
}

std::string Driver::RequireString(const nlohmann::json& command, const char* field) {
    const auto& v = Require(command, field);
    if (!v.is_string()) throw DriverError(std::string("field \"") + field + "\" must be a string");
    return v.get<std::string>();
}

namespace {
template <typename T>
std::string RangeText(T lo, T hi) {
    std::ostringstream text;
    text << lo << " and " << hi;
    return text.str();
}
}  // namespace

// The JSON library keeps non-negative integers as unsigned 64-bit values. One above INT64_MAX,
// such as 9223372036854775808, would turn negative when read as signed, so it is detected first;
// the 0 is a placeholder that is never returned, because a value that does not fit is refused
// whatever the bounds.
int64_t Driver::RequireInt(const nlohmann::json& command, const char* field, int64_t lo, int64_t hi) {
    const auto& v = Require(command, field);
    if (!v.is_number_integer()) throw DriverError(std::string("field \"") + field + "\" must be an integer");
    const bool fits = !v.is_number_unsigned() || v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
    const int64_t value = fits ? v.get<int64_t>() : 0;
    if (!fits || value < lo || value > hi)
        throw DriverError(std::string("field \"") + field + "\" must be between " + RangeText(lo, hi));
    return value;
}

double Driver::RequireNumber(const nlohmann::json& command, const char* field, double lo, double hi) {
    const auto& v = Require(command, field);
    if (!v.is_number()) throw DriverError(std::string("field \"") + field + "\" must be a number");
    double value = v.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(value >= lo && value <= hi))
        throw DriverError(std::string("field \"") + field + "\" must be between " + RangeText(lo, hi));
    return value;
}

// The default applies only when the field is absent. A field that is present but null goes to
// Require and is refused as missing.
int64_t Driver::OptionalInt(const nlohmann::json& command, const char* field, int64_t def, int64_t lo,
                            int64_t hi) {
    return command.contains(field) ? RequireInt(command, field, lo, hi) : def;
}

double Driver::OptionalNumber(const nlohmann::json& command, const char* field, double def, double lo,
                              double hi) {
    return command.contains(field) ? RequireNumber(command, field, lo, hi) : def;
}

std::string Driver::HandleLine(std::string_view line) {
    SafeJson::Error fault;
    std::optional<nlohmann::json> command = SafeJson::Parse(line, fault);
    // Nothing could be parsed, so this answer cannot carry the caller's id.
    if (!command)
        return SafeJson::Dump(Json{{"ok", false}, {"error", "malformed JSON: " + fault.Describe()}});
    // Read before the command runs, because the command itself may advance frames and the recorder
    // needs the count at which it was given.
    uint64_t framesBefore = _app.engine().time().FrameCount();
    Json answer = Answer(*command);
    // Refused or failed commands are not recorded.
    if (answer["ok"].get<bool>())
        if (auto* recorder = ReplayRecorder::Of(_app)) recorder->NoteCommand(*command, framesBefore);
    // The id is echoed on errors as well, so a caller can match answers to commands. It is set
    // last and therefore wins over a field of that name from the handler.
    if (command->is_object() && command->contains("id")) answer["id"] = (*command)["id"];
    return SafeJson::Dump(answer);
}

// Folds the three outcomes into one shape: the handler's fields after "ok", a plain error for bad
// input, or a logged error for any other standard exception. DriverError is itself a
// std::exception, so its catch has to stand first or bad input would be logged as a failure.
Json Driver::Answer(const nlohmann::json& command) {
    try {
        if (!command.is_object()) throw DriverError("a command is a JSON object with a \"cmd\" field");
        std::string name = RequireString(command, "cmd");
        auto it = _commands.find(name);
        if (it == _commands.end())
            throw DriverError("unknown command \"" + SafeJson::ValidUtf8(name) +
                              "\" (try {\"cmd\":\"help\"})");
        Json fields = it->second.handler(command);
        // The ordered JSON type keeps insertion order, so "ok" leads the line and the handler's
        // fields follow in the order it added them.
        Json answer{{"ok", true}};
        if (fields.is_object())
            for (auto& [k, v] : fields.items()) answer[k] = v;
        return answer;
    } catch (const DriverError& e) {
        return Json{{"ok", false}, {"error", SafeJson::ValidUtf8(e.what())}};
    } catch (const std::exception& e) {
        std::string what = SafeJson::ValidUtf8(e.what());
        Debug::LogError("driver command failed: " + what);
        return Json{{"ok", false}, {"error", "the command failed: " + what}};
    }
}

int Driver::Run(int inputFd, std::ostream& out) {
    InputLines in(inputFd);
    // Three things stop the run: the quit command, the engine's own request, and a stop asked of
    // the whole app. The test is also handed to the line reader, so it can be consulted while
    // input is awaited.
    auto stopped = [this] { return _quit || _app.engine().QuitRequested() || App::StopRequested(); };
    std::string line;
    while (!stopped() && in.Next(line, stopped)) {
        // Blank lines, including a lone carriage return, get no answer at all.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed after each answer, since a caller on a pipe may wait for it before sending the
        // next command.
        out << HandleLine(line) << '\n' << std::flush;
    }
    return 0;
}

// Each handler captures this, so the table is usable only while the driver lives. A handler checks
// its arguments and throws before it changes anything that depends on them.
void Driver::RegisterCoreCommands() {
    Register("help", "list the commands", [this](const nlohmann::json&) {
        Json list = Json::object();
        for (auto& [name, command] : _commands) list[name] = command.help;
        return Json{{"commands", list}};
    });
    Register("quit", "commit the preferences and end the run", [this](const nlohmann::json&) {
        // Only raises a flag: the answer still goes out, and whoever runs the driver sees the flag
        // afterwards and ends the run.
        _quit = true;
        return Json::object();
    });
    Register("frames", "advance {n} frames of the fixed step", [this](const nlohmann::json& c) {
        int64_t n = RequireInt(c, "n");
        // The range is tested while the value is still 64 bits wide, so the narrowing to int below
        // cannot change it.
        if (n < 0 || n > 1'000'000) throw DriverError("field \"n\" must be between 0 and 1000000");
        _app.RunFrames(static_cast<int>(n));
        const Time& t = _app.engine().time();
        return Json{{"frame", t.FrameCount()}, {"time", t.GameTime()}};
    });
    Register("advance", "advance {seconds} of frames", [this](const nlohmann::json& c) {
        double s = RequireNumber(c, "seconds");
        if (s < 0 || s > 86'400) throw DriverError("field \"seconds\" must be between 0 and 86400");
        _app.RunSeconds(s);
        const Time& t = _app.engine().time();
        return Json{{"frame", t.FrameCount()}, {"time", t.GameTime()}};
    });
    Register(
        "time", "game time, wall-clock seconds of the run, time scale, frame; {scale} sets the time scale",
        [this](const nlohmann::json& c) {
            Time& t = _app.engine().time();
            // The scale is set before the answer is built, so the answer shows the new one.
            // "realtime" counts from the driver's construction and is not affected by the scale.
            if (c.contains("scale"))
                t.SetScale(static_cast<float>(RequireNumber(c, "scale", 0, Time::kMaximumTimeScale)));
            return Json{{"frame", t.FrameCount()},
                        {"time", t.GameTime()},
                        {"realtime",
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count()},
                        {"scale", t.TimeScale()}};
        });
    Register("tree", "the scene as a tree; {path} for a subtree, {depth} to cut it",
             [this](const nlohmann::json& c) {
                 // Without a depth the value is -1, which Summary takes as no limit. With {path}
                 // the answer has one "tree"; without it, a list of "roots".
                 int depth = static_cast<int>(OptionalInt(c, "depth", -1, -1, 10'000));
                 if (c.contains("path")) return Json{{"tree", Summary(RequireObject(_app, c), depth)}};
                 Json roots = Json::array();
                 for (GameObject* root : _app.engine().world().Roots())
                     roots.push_back(Summary(*root, depth));
                 return Json{{"roots", roots}};
             });
    Register("find",
             "{path}: does it exist; {name}: the paths of objects so named; {type}: of objects with that "
             "component",
             [this](const nlohmann::json& c) {
                 World& world = _app.engine().world();
                 // A path that matches nothing is a normal answer here, found false, whereas
                 // commands that go through RequireObject fail on it. "active" is the state with
                 // all parents taken into account, unlike the object's own flag shown by "tree".
                 if (c.contains("path")) {
                     GameObject* o = DriverPath::Find(world, RequireString(c, "path"));
                     Json j{{"found", o != nullptr}};
                     if (o) j["active"] = o->activeInHierarchy();
                     return j;
                 }
                 std::string name = c.contains("name") ? RequireString(c, "name") : "";
                 std::string type = c.contains("type") ? RequireString(c, "type") : "";
                 // An empty text counts as not given. When both name and type are given, an object
                 // must match both.
                 if (name.empty() && type.empty())
                     throw DriverError("find needs \"path\", \"name\" or \"type\"");
                 Json paths = Json::array();
                 // A depth-first walk with an explicit stack instead of recursion. Inactive
                 // objects are reported too, as activity is not tested.
                 std::vector<const GameObject*> stack;
                 for (GameObject* r : world.Roots()) stack.push_back(r);
                 while (!stack.empty()) {
                     const GameObject* o = stack.back();
                     stack.pop_back();
                     bool match = name.empty() || o->name() == name;
                     if (match && !type.empty()) {
                         match = false;
                         for (auto& comp : o->components()) match = match || comp->TypeName() == type;
                     }
                     if (match) paths.push_back(DriverPath::Of(*o));
                     // Children are pushed in reverse so that they come off in their own order:
                     // for children A and B, B is pushed first, and A with its whole subtree is
                     // visited before B. Dying children are left out together with everything
                     // below them.
                     for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                         if (!(*it)->dying()) stack.push_back(it->get());
                 }
                 return Json{{"paths", paths}};
             });
    Register("inspect", "{path}: the object, its components with their fields, its children's names",
             [this](const nlohmann::json& c) {
                 Json j = Json::object();
                 FieldList out(j);
                 GameObject& object = RequireObject(_app, c);
                 object.Inspect(out, false);
                 j["path"] = DriverPath::Of(object);
                 return Json{{"object", j}};
             });
    Register("prefs.get", "{key}: the stored value", [this](const nlohmann::json& c) {
        PrefsStore& prefs = RequirePrefs(_app);
        std::string key = RequireString(c, "key");
        // A key that is not stored is no error: "exists" is false and "value" is null.
        Json dump = prefs.Dump();
        Json j{{"key", key}, {"exists", dump.contains(key)}};
        j["value"] = dump.contains(key) ? dump[key] : Json();
        return j;
    });
    Register("prefs.set", "{key, value}: an integer, a number or a text (pending until a flush)",
             [this](const nlohmann::json& c) {
                 PrefsStore& prefs = RequirePrefs(_app);
                 std::string key = RequireString(c, "key");
                 const auto& v = Require(c, "value");
                 // The integer test must precede the general number test, which is true for
                 // integers as well. So 3 is stored as an int and 3.0 as a float.
                 if (v.is_number_integer()) {
                     auto n = v.get<int64_t>();
                     if (n < INT32_MIN || n > INT32_MAX)
                         throw DriverError("field \"value\" is out of the int range");
                     prefs.SetInt(key, static_cast<int>(n));
                 } else if (v.is_number()) {
                     prefs.SetFloat(key, RequireFloat(c, "value"));
                 } else if (v.is_string()) {
                     prefs.SetString(key, v.get<std::string>());
                 } else {
                     throw DriverError("field \"value\" must be an integer, a number or a string");
                 }
                 return Json{{"pending", prefs.PendingCount()}};
             });
    Register("prefs.delete", "{key}", [this](const nlohmann::json& c) {
        RequirePrefs(_app).DeleteKey(RequireString(c, "key"));
        return Json::object();
    });
    Register("prefs.dump", "every stored key and value", [this](const nlohmann::json&) {
        return Json{{"prefs", RequirePrefs(_app).Dump()}};
    });
    Register("prefs.flush", "commit the pending values in one transaction", [this](const nlohmann::json&) {
        // Flush reports failure by its return value; it is turned into an exception here so that
        // the caller sees ok false.
        if (!RequirePrefs(_app).Flush())
            throw DriverError("the flush failed; the values stay pending (see log)");
        return Json::object();
    });
    Register("clock.set", "{time: \"YYYY-MM-DD HH:MM:SS\"} or {ticks}: set the local wall clock",
             [this](const nlohmann::json& c) {
                 // The engine has a simulated clock only in some runs; without one there is
                 // nothing that could be set.
                 SimulatedClock* clock = _app.engine().simulatedClock();
                 if (!clock) throw DriverError("the wall clock can only be set in headless runs");
                 // Ticks win when both fields are given, and "time" is then not looked at.
                 if (c.contains("ticks")) {
                     clock->Set(RequireInt(c, "ticks", 0, LocalDateTime::kMaxTicks));
                 } else {
                     auto t = LocalDateTime::ParseIso(RequireString(c, "time"));
                     if (!t) throw DriverError("field \"time\" must look like \"2026-12-24 08:00:00\"");
                     clock->Set(t->Ticks());
                 }
                 return Json{{"now", clock->Now().ToIsoString()}, {"ticks", clock->NowTicks()}};
             });
    Register("clock.advance", "{seconds}: move the local wall clock on (game time does not move)",
             [this](const nlohmann::json& c) {
                 SimulatedClock* clock = _app.engine().simulatedClock();
                 if (!clock) throw DriverError("the wall clock can only be moved in headless runs");
                 double s = RequireNumber(c, "seconds", 0, 1e9);
                 // Compares the room left with the step instead of adding first, so the check
                 // itself never forms a time beyond the limit. The clock is untouched when the
                 // step is refused.
                 if (LocalDateTime::kMaxTicks - clock->NowTicks() <
                     static_cast<int64_t>(s * LocalDateTime::kTicksPerSecond))
                     throw DriverError("the clock cannot move past the year 9999");
                 clock->Advance(s);
                 return Json{{"now", clock->Now().ToIsoString()}, {"ticks", clock->NowTicks()}};
             });
    Register("clock.get", "the local wall clock", [this](const nlohmann::json&) {
        WallClock& clock = _app.engine().clock();
        return Json{{"now", clock.Now().ToIsoString()}, {"ticks", clock.NowTicks()}};
    });
    Register("seed", "{seed}: reseed the game's random generator", [this](const nlohmann::json& c) {
        int64_t seed = RequireInt(c, "seed");
        // A negative seed is allowed and wraps to the unsigned range, -1 becoming
        // 18446744073709551615, so different seeds stay different.
        _app.engine().random().Seed(static_cast<uint64_t>(seed));
        return Json::object();
    });
    Register("log", "the last {count} log lines (default 50); {clear: true} empties the list",
             [](const nlohmann::json& c) {
                 int64_t count = OptionalInt(c, "count", 50);
                 if (count < 0 || count > 1000)
                     throw DriverError("field \"count\" must be between 0 and 1000");
                 Json lines = Json::array();
                 for (auto& e : Log::Get().Recent(static_cast<size_t>(count)))
                     lines.push_back(Json{{"level", LevelName(e.level)}, {"text", e.text}});
                 // The lines are copied into the answer before the list is emptied, so {clear:
                 // true} still returns what it removes. With a count of 0 it clears without
                 // returning any. A "clear" that is not a boolean makes the JSON library throw,
                 // and the list is kept.
                 if (c.value("clear", false)) Log::Get().ClearRecent();
                 return Json{{"lines", lines}};
             });
}

}  // namespace bw
