/*
 * Offsets the node from its starting height by a cosine, so the motion begins near one end.
 */
#include "client/views/effects/floating.h"

#include <cmath>

#include "platform/scene/fields.h"

void Floating::Fields(tf::FieldList& fields) {
    fields("perRadian", perRadian)("radius", radius);
}

void Floating::OnStart() {
    oldPos_ = node().Position();
}

void Floating::OnUpdate() {
    radian_ += perRadian;
    // Added to the stored start, not to the current position, so the offsets do not pile up.
    node().SetPosition(oldPos_ + tf::Vec3(0.0f, std::cos(radian_) * radius, 0.0f));
}
