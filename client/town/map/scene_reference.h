// Reads a reference that the town's scene must set. One that is missing is an error naming the node, so that a scene
// mistake reaches the script's log as one and is never followed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/scene/node.h"

template <class T>
T& SceneReference(T* target, const tf::Component& owner, std::string_view what) {
    if (!target) throw std::runtime_error(owner.node().Path() + " has no " + std::string(what));
    return *target;
}
