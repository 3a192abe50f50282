#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bw {

class GameObject;
class Resources;
class Transform;
class World;

// Template paths ("Prefabs/UI/Slot/AddStep") to builders that fill a fresh
// object tree. Instantiate names the copy "Name(Clone)" where Name is the last
// part of the path.
class Templates {
public:
    // The builder receives the new root (already named, under its parent, not yet
    // awake) and adds components and children to it.
    using Builder = std::function<void(GameObject& root)>;
    // Makes the root's transform; UI templates pass one that makes a RectTransform
    // so the root can have its own anchors and size.
    using RootTransform = std::function<std::unique_ptr<Transform>()>;

    void Register(std::string path, Builder builder, RootTransform rootTransform = {});
    // One template per JSON data file in a resource folder ("Prefabs/Level" ->
    // "Prefabs/Level/Level101", ...), in file-name order. `makeBuilder` reads a file's
    // data and returns its builder; what it throws leaves that file out with a log line.
    using DataBuilder = std::function<Builder(const nlohmann::json& data)>;
    void RegisterFolder(const Resources& resources, std::string_view folder, const DataBuilder& makeBuilder);
    bool Has(std::string_view path) const;
    std::vector<std::string> Paths() const;

    // nullptr (and one log line) for an unknown path.
    GameObject* Instantiate(World& world, std::string_view path, GameObject* parent) const;

    // Static facade: instantiate on the current engine.
    static GameObject* Spawn(std::string_view path, GameObject* parent = nullptr);

private:
    struct Entry {
        Builder builder;
        RootTransform rootTransform;
    };
    std::map<std::string, Entry, std::less<>> _builders;
};

}  // namespace bw
