/*
 * Declares the options with their range checks, then parses once; the values land in the caller's
 * options because its fields are bound by reference. Fields whose option is absent keep what the
 * caller put there. Rules that span several options follow the parse, apart from the ban on
 * --record together with --replay, which the parser itself enforces.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/BuildInfo.h"

namespace bw {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Brickwave: swap bricks, merge them into towers, hold off the monster waves."};
    cli.set_version_flag("--version", VersionLine());
    cli.add_flag("--headless", options.headless, "Run without window or audio, with a fixed frame step");
    cli.add_flag("--drive", options.drive,
                 "Automation driver: JSON commands on stdin, answers on stdout (headless)");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Run this many seconds of frames, then quit")
        ->check(CLI::NonNegativeNumber);
    // The lower bound rules out a zero step, with which frames would pass but no time.
    cli.add_option("--step", options.frameStep, "Fixed frame step in seconds (headless)")
        ->check(CLI::Range(0.001f, 1.0f));
    cli.add_option("--seed", options.seed, "Seed of the game's random generator");
    cli.add_option("--data-dir", options.dataDir, "Data folder (default: the player's)");
    cli.add_option("--assets", options.assets, "Assets folder (default: next to the program)");
    cli.add_option("--scene", options.scene, "Scene to start: game or gallery")
        ->check(CLI::IsMember({"game", "gallery"}));
    cli.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG (offscreen)");
    cli.add_option("--layer", options.layer, "Start this layer directly (debug)")->check(CLI::Range(1, 99));
    cli.add_option("--width", options.windowWidth, "Window or screenshot width in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_option("--height", options.windowHeight, "Window or screenshot height in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_flag("--monkey", options.monkey,
                 "Play random inputs headless and check the game's rules after each (with --seed, --steps)");
    cli.add_option("--steps", options.steps, "Inputs of a --monkey run")
        ->check(CLI::Range(int64_t{1}, int64_t{100'000'000}));
    auto* record = cli.add_option("--record", options.record, "Write a replay of the run into this file");
    cli.add_option("--replay", options.replay, "Play a replay back headless and check its end state")
        ->excludes(record);
    try {
        // --help and --version also leave through this exception; for them exit() prints the text
        // and returns 0, while a real error becomes 2.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The parser's own codes (100 and up) would hide that this is a usage error.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // A replay implies headless, and setting this before the next test lets --replay and --drive
    // be given together without --headless.
    if (!options.replay.empty()) options.headless = true;
    if (options.drive && !options.headless) {
        std::fprintf(stderr, "brickwave: --drive needs --headless\n");
        return 2;
    }
    // No exit code: the caller goes on with the filled options.
    return std::nullopt;
}

}  // namespace bw
