// Plays the show of the double-fish booster.
#pragma once

#include "platform/scene/component.h"

class SkeletonAniManager final : public tf::Component {
public:
    // On a node of its own, which goes with the scene.
    static SkeletonAniManager& getInstance();

    // Each call makes a show of its own, which removes itself. Null when its template is missing.
    tf::Node* PlayDoubleFish();
};
