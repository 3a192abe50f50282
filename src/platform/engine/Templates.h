#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace bw {

class GameObject;
class World;

// Template paths ("Prefabs/UI/Slot/AddStep") to builders that fill a fresh
// object tree. Instantiate names the copy "Name(Clone)" where Name is the last
// part of the path.
class Templates {
public:
    // The builder receives the new root (already named, under its parent, not yet
    // awake) and adds components and children to it.
    using Builder = std::function<void(GameObject& root)>;

    void Register(std::string path, Builder builder);
    bool Has(std::string_view path) const;
    std::vector<std::string> Paths() const;

    // nullptr (and one log line) for an unknown path.
    GameObject* Instantiate(World& world, std::string_view path, GameObject* parent) const;

    // Static facade: instantiate on the current engine.
    static GameObject* Spawn(std::string_view path, GameObject* parent = nullptr);

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace bw
