/*
 * Turns engine values into JSON: vectors, colours and rectangles become arrays of numbers in
 * member order, and a scene reference becomes a path string, with "#" and the type name added for
 * a component.
 */
#include "platform/engine/FieldList.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace bw {

void to_json(nlohmann::ordered_json& j, const Vec2& v) { j = {v.x, v.y}; }
void to_json(nlohmann::ordered_json& j, const Vec3& v) { j = {v.x, v.y, v.z}; }
void to_json(nlohmann::ordered_json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
void to_json(nlohmann::ordered_json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }

nlohmann::ordered_json FieldList::RefPath(const Object* target) {
    if (auto* object = dynamic_cast<const GameObject*>(target)) return object->Path();
    if (auto* component = dynamic_cast<const Component*>(target))
        return component->gameObject().Path() + "#" + component->TypeName();
    // A null target fails both casts and ends here too.
    return nullptr;
}

}  // namespace bw
