/*
 * Exposes BoxCollider to Lua: size passes through accessors because its stored value is optional,
 * while bounds is bound with a getter alone.
 */
#include "platform/physics/bodies.h"
#include "platform/physics/physics.h"
#include "platform/script/binder.h"

namespace tf {

void BindPhysics(LuaModule& lua) {
    lua.Class<BoxCollider, Component>("BoxCollider")
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize)
        .Property("bounds", &BoxCollider::Bounds)
        .Field("offset", &BoxCollider::offset)
        .Field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace tf
