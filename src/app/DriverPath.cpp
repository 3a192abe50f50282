/*
 * Turns a text path into a live scene object, and an object back into its path. Find goes down
 * from the world's roots one slash-separated part at a time, while Of climbs from the object to
 * its root and builds the text from the end. Both leave dying siblings out when they count equal
 * names, so an index written by Of leads Find to the same live object as long as the siblings stay
 * as they were.
 */
#include "app/DriverPath.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bw {

namespace {

struct Part {
    std::string_view name;
    size_t index = 0;
};

// "Name[3]" is the name and the index 3; anything else is a plain name.
Part Parse(std::string_view part) {
    if (part.size() < 3 || part.back() != ']') return {part};
    size_t open = part.rfind('[');
    // In "A[]" the bracket is at 1, and 1 + 2 is more than the last position 2, so empty brackets
    // stay part of a plain name.
    if (open == std::string_view::npos || open + 2 > part.size() - 1) return {part};
    std::string_view digits = part.substr(open + 1, part.size() - open - 2);
    size_t index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // A half-read index such as "A[1x]", or one too large for size_t, makes the whole text a plain
    // name.
    if (error != std::errc() || end != digits.data() + digits.size()) return {part};
    return {part.substr(0, open), index};
}

template <typename Children>
GameObject* Pick(const Children& children, Part part) {
    size_t seen = 0;
    for (const auto& child : children) {
        GameObject* object = &*child;
        // Dying objects are passed over before the count, so they use up no index.
        if (object->dying() || object->name() != part.name) continue;
        if (seen++ == part.index) return object;
    }
    return nullptr;
}

}  // namespace

GameObject* DriverPath::Find(World& world, std::string_view path) {
    GameObject* at = nullptr;
    bool first = true;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view text = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped: "/A//B/" finds the same object as "A/B", and a path of slashes
        // alone gives nullptr.
        if (text.empty()) continue;
        if (first) {
            std::vector<GameObject*> roots = world.Roots();
            at = Pick(roots, Parse(text));
            first = false;
        } else {
            at = Pick(at->children(), Parse(text));
        }
        if (!at) return nullptr;
    }
    return at;
}

std::string DriverPath::Of(const GameObject& object) {
    std::string path;
    for (const GameObject* at = &object; at; at = at->parent()) {
        // The siblings: the parent's children, or the roots for a root object.
        std::vector<const GameObject*> siblings;
        if (const GameObject* parent = at->parent()) {
            for (const auto& child : parent->children()) siblings.push_back(child.get());
        } else {
            for (GameObject* root : at->world().Roots()) siblings.push_back(root);
        }
        size_t index = 0, count = 0;
        for (const GameObject* sibling : siblings) {
            if (sibling->dying() || sibling->name() != at->name()) continue;
            if (sibling == at) index = count;
            ++count;
        }
        std::string part = at->name();
        if (count > 1) part += "[" + std::to_string(index) + "]";
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

}  // namespace bw
