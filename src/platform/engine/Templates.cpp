/*
 * Maps template paths to builders and turns a path into a new object tree in a world. Builders are
 * registered directly or made from a folder's JSON files; Instantiate looks one up, creates the
 * root and lets the builder fill it. Failures are logged, and one bad file does not stop the rest.
 */
#include "platform/engine/Templates.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/os/SafeJson.h"

namespace bw {

// Registering a path again replaces its earlier builder and root transform.
void Templates::Register(std::string path, Builder builder, RootTransform rootTransform) {
    _builders[std::move(path)] = Entry{std::move(builder), std::move(rootTransform)};
}

void Templates::RegisterFolder(const Resources& resources, std::string_view folder,
                               const DataBuilder& makeBuilder) {
    std::vector<std::string> names = resources.List(folder, ".json");
    if (names.empty()) {
        Debug::LogError("templates: no folder " + std::string(folder) + " under " + resources.Root().string() +
                        " (or no templates in it)");
        return;
    }
    for (const auto& name : names) {
        const std::filesystem::path file = resources.Root() / folder / name;
        // The key drops the extension: Level101.json in "Prefabs/Level" becomes
        // "Prefabs/Level/Level101", which also serves to load the text.
        std::string path = std::string(folder) + "/" + file.stem().string();
        auto text = resources.LoadText(path);
        if (!text) continue;
        SafeJson::Error fault;
        std::optional<nlohmann::json> document = SafeJson::Parse(*text, fault);
        if (!document) {
            Debug::LogError("template " + file.string() + " left out: not valid JSON (" + fault.Describe() +
                            ")");
            continue;
        }
        try {
            // If makeBuilder throws, Register is not reached, so an earlier entry under this path
            // stays.
            Register(path, makeBuilder(*document));
        } catch (const std::exception& e) {
            Debug::LogError("template " + file.string() + " left out: " + e.what());
        }
    }
}

bool Templates::Has(std::string_view path) const { return _builders.find(path) != _builders.end(); }

std::vector<std::string> Templates::Paths() const {
    std::vector<std::string> out;
    for (auto& [path, builder] : _builders) out.push_back(path);
    return out;
}

GameObject* Templates::Instantiate(World& world, std::string_view path, GameObject* parent) const {
    auto it = _builders.find(path);
    if (it == _builders.end()) {
        Debug::LogError("no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    // "Prefabs/UI/Slot/AddStep" gives "AddStep(Clone)"; a path without a slash is used whole.
    size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    world.BeginBuild();
    const Entry& entry = it->second;
    auto transform = entry.rootTransform ? entry.rootTransform() : std::make_unique<Transform>();
    GameObject& root = world.CreateWith(name + "(Clone)", parent, std::move(transform));
    // The builder may destroy the root it is given, so the result is read through this Ref and not
    // from the reference.
    Ref<GameObject> alive(&root);
    try {
        entry.builder(root);
    } catch (const std::exception& e) {
        // The build is still closed with EndBuild, and the caller gets the root with whatever was
        // added before the error.
        Debug::LogError("building template " + std::string(path) + " failed: " + e.what());
    }
    world.EndBuild();
    return alive.Get();
}

GameObject* Templates::Spawn(std::string_view path, GameObject* parent) {
    Engine& engine = Engine::Current();
    return engine.templates().Instantiate(engine.world(), path, parent);
}

}  // namespace bw
