#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bw {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool drive = false;           // automation driver on stdin/stdout (headless only)
    int frames = -1;              // run this many frames, then quit
    double seconds = -1;          // run this much game-loop time, then quit
    float frameStep = 1.0f / 60;  // the fixed frame step of headless runs
    uint64_t seed = 1;
    std::filesystem::path dataDir;     // empty: the player's data folder
    std::filesystem::path assets;      // empty: next to the executable, else the source tree
    std::filesystem::path screenshot;  // write the last frame as PNG (offscreen)
    std::string scene = "game";        // "game" or "gallery"
    int layer = 0;                     // start this layer directly (debug)
    int windowWidth = 0, windowHeight = 0;
    bool monkey = false;   // random inputs with the game's rules checked after each (headless)
    int64_t steps = 3000;  // inputs of a monkey run
    std::filesystem::path record;  // write a replay of the run here
    std::filesystem::path replay;  // play this replay back (headless; a fresh data folder)
    bool verbose = false;          // the log's information lines on stderr too
};

}  // namespace bw
