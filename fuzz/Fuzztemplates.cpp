// A brick or level template file, registered as the game registers the shipped ones.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "board/BrickTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "round/LevelTemplates.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Engine> engine;
    const auto assets = fuzz::Scratch() / "assets";
    // Built on the first input and kept for the later ones, so both Register calls repeat on the
    // same templates object.
    if (!engine) {
        std::filesystem::create_directories(assets / "Prefabs" / "Bricks");
        std::filesystem::create_directories(assets / "Prefabs" / "Level");
        Engine::Options options;
        options.assets = assets;
        engine = std::make_unique<Engine>(options);
    }
    // The same bytes go into both folders, so one input serves as a brick file and as a level
    // file; each write truncates what the previous input left.
    fuzz::WriteFile(assets / "Prefabs" / "Bricks" / "Input.json", fuzz::Text(data, size));
    fuzz::WriteFile(assets / "Prefabs" / "Level" / "Input.json", fuzz::Text(data, size));
    BrickTemplates::Register(engine->templates());
    LevelTemplates::Register(engine->templates());
    return 0;
}
