/*
 * Declares every option of the program, binds each one to a field of AppOptions, and lets one
 * parse call fill those fields. The numeric checks share a validator that words its own refusal,
 * so a bad value never gets past the parse. Rules that span two options come afterwards, once the
 * whole line has been read. An empty result means the program goes on with the filled options; a
 * number is the code to exit with.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "app/BuildInfo.h"

namespace bw {

namespace {

// Default stream formatting drops trailing zeros, so a bound of 1.0 reads "1" in a message and
// 0.001 stays "0.001".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The parser's own range checks print their bounds in full ("0 to 1797693134862315..."):
// this one says in words what the option takes. Without `high`, any value from `low` up.
CLI::Validator Between(double low, double high = std::numeric_limits<double>::infinity()) {
    return CLI::Validator(
        [low, high](const std::string& input) -> std::string {
            // A validator answers with its complaint, and an empty text means the value is
            // accepted. NaN has to be refused here, because it compares false with both bounds and
            // would pass the range tests below.
            double value = 0;
            if (!CLI::detail::lexical_cast(input, value) || std::isnan(value))
                return "\"" + input + "\" is not a number";
            if (high == std::numeric_limits<double>::infinity()) {
                if (value < low) return input + " is too small: it must be " + Number(low) + " or more";
            } else if (value < low || value > high) {
                // With Between(1, 99) an input of 0 gives "0 is out of range: it must be from 1 to
                // 99".
                return input + " is out of range: it must be from " + Number(low) + " to " + Number(high);
            }
            return {};
        },
        "");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Brickwave: swap bricks, merge them into towers, hold off the monster waves."};
    cli.set_version_flag("--version", VersionLine());
    cli.add_flag("--headless", options.headless, "Run without window or audio, with a fixed frame step");
    cli.add_flag("--drive", options.drive,
                 "Automation driver: JSON commands on stdin, answers on stdout (headless)");
    cli.add_option("--frames", options.frames, "Run this many frames (0 or more), then quit")
        ->type_name("N")
        ->check(Between(0));
    cli.add_option("--seconds", options.seconds, "Run this many seconds of frames (0 or more), then quit")
        ->type_name("S")
        ->check(Between(0));
    cli.add_option("--step", options.frameStep, "Fixed frame step in seconds, 0.001 to 1 (headless)")
        ->type_name("S")
        ->check(Between(0.001, 1.0));
    cli.add_option("--seed", options.seed, "Seed of the game's random generator")
        ->type_name("N")
        ->check(Between(0));  // the parser would wrap a negative one round
    cli.add_option("--data-dir", options.dataDir, "Data folder (default: the player's)")->type_name("DIR");
    cli.add_option("--assets", options.assets, "Assets folder (default: next to the program)")
        ->type_name("DIR");
    cli.add_option("--scene", options.scene, "Scene to start: game or gallery")
        ->type_name("NAME")
        ->check(CLI::IsMember({"game", "gallery"}));
    cli.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG (offscreen)")
        ->type_name("FILE");
    cli.add_option("--layer", options.layer, "Start this layer directly, 1 to 99 (debug)")
        ->type_name("N")
        ->check(Between(1, 99));
    cli.add_option("--width", options.windowWidth, "Window or screenshot width in pixels, 120 to 8192")
        ->type_name("PX")
        ->check(Between(120, 8192));
    cli.add_option("--height", options.windowHeight, "Window or screenshot height in pixels, 120 to 8192")
        ->type_name("PX")
        ->check(Between(120, 8192));
    cli.add_flag("--monkey", options.monkey,
                 "Play random inputs headless and check the game's rules after each (with --seed, --steps)");
    cli.add_option("--steps", options.steps, "Inputs of a --monkey run, 1 to 100000000")
        ->type_name("N")
        ->check(Between(1, 100'000'000));
    // The option is kept in a variable so that --replay can name it in excludes: giving both on
    // one line is a parse error.
    auto* record =
        cli.add_option("--record", options.record, "Write a replay of the run into this file")->type_name("FILE");
    cli.add_option("--replay", options.replay, "Play a replay back headless and check its end state")
        ->type_name("FILE")
        ->excludes(record);
    cli.add_flag("--verbose", options.verbose, "Also show the log's information lines on the terminal");
    try {
        // The parser also throws for --help and --version. For those cli.exit prints the text and
        // returns 0, so they end the program as a success.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The parser's own codes (100 and up) would hide that this is a usage error.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // This must come before the --drive test: a replay counts as headless, so --replay with
    // --drive passes without an explicit --headless.
    if (!options.replay.empty()) options.headless = true;
    if (options.drive && !options.headless) {
        std::fprintf(stderr, "brickwave: --drive needs --headless\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace bw
