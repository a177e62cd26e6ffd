/*
 * Keeps one table from component names to their factory and type test. Registering a name again
 * replaces its entry, and a lookup returns a pointer into the table, which stays good as other
 * names are added.
 */
#include "platform/scene/component_types.h"

#include <map>

#include "platform/scene/node_pool.h"

namespace tf {
namespace {

std::map<std::string, ComponentType, std::less<>>& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}

}  // namespace

void RegisterComponentType(std::string name, ComponentType type) {
    Types().insert_or_assign(std::move(name), type);
}

const ComponentType* FindComponentType(std::string_view name) {
    const auto entry = Types().find(name);
    return entry != Types().end() ? &entry->second : nullptr;
}

void RegisterSceneComponents() {
    RegisterComponent<NodePool>("NodePool");
}

}  // namespace tf
