/*
 * Finds a mesh's extent by widening a box from its first vertex.
 */
#include "platform/render/mesh.h"

#include <glm/common.hpp>

namespace tf {

Rect Mesh::Extent() const {
    // The box needs a first vertex to start from.
    if (vertices.empty()) return {};
    Vec3 low = vertices.front().position;
    Vec3 high = low;
    for (const Vertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return Rect::Between(low, high);
}

}  // namespace tf
