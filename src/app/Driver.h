#pragma once

#include <chrono>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bw {

class App;

// A command's bad input; becomes {"ok":false,"error":...} and the game goes on.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The automation driver: one JSON command per line in, one JSON answer per line
// out. Commands are registered by name; a handler reads its arguments from the
// command object and returns the answer's fields (ok is added).
class Driver {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<Json(const nlohmann::json& command)>;

    explicit Driver(App& app);

    void Register(std::string name, std::string help, Handler handler);
    // One answer line (without the newline) for one command line.
    std::string HandleLine(std::string_view line);
    // Reads commands from the descriptor until "quit", the end of input or a stop signal;
    // returns the exit code.
    int Run(int inputFd, std::ostream& out);

    App& app() { return _app; }
    bool quitRequested() const { return _quit; }

    // Argument helpers that throw DriverError naming the field. A number outside [lo, hi] is
    // refused before it is narrowed, so no value wraps into another one.
    static const nlohmann::json& Require(const nlohmann::json& command, const char* field);
    static std::string RequireString(const nlohmann::json& command, const char* field);
    static int64_t RequireInt(const nlohmann::json& command, const char* field, int64_t lo = INT64_MIN,
                              int64_t hi = INT64_MAX);
    static double RequireNumber(const nlohmann::json& command, const char* field, double lo = -DBL_MAX,
                                double hi = DBL_MAX);
    static int64_t OptionalInt(const nlohmann::json& command, const char* field, int64_t def,
                               int64_t lo = INT64_MIN, int64_t hi = INT64_MAX);
    static double OptionalNumber(const nlohmann::json& command, const char* field, double def,
                                 double lo = -DBL_MAX, double hi = DBL_MAX);
    // For values used as an int or a float: the whole range of that type.
    static int RequireInt32(const nlohmann::json& command, const char* field, int lo = INT32_MIN,
                            int hi = INT32_MAX) {
        return static_cast<int>(RequireInt(command, field, lo, hi));
    }
    static float RequireFloat(const nlohmann::json& command, const char* field) {
        return static_cast<float>(RequireNumber(command, field, -FLT_MAX, FLT_MAX));
    }

private:
    void RegisterCoreCommands();
    Json Answer(const nlohmann::json& command);
    struct Command {
        std::string help;
        Handler handler;
    };
    App& _app;
    std::map<std::string, Command, std::less<>> _commands;
    bool _quit = false;
    // Real time of a run is the wall clock: headless frames do not follow it.
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};

}  // namespace bw
