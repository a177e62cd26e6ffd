// Lets a script wind a set of particle systems down, or change their gravity.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace tf {
class ParticleSystem;
}

class ParticleController final : public tf::Component {
public:
    std::vector<tf::Handle<tf::ParticleSystem>> particles;

    // Ends the steady emission; particles that are out live on.
    void StopEmit();
    // Also gives the particles that are out `duration` seconds to finish.
    void Stop(float duration);
    void ChangeGravity(float newGravity);

    void Fields(tf::FieldList& fields) override;
};
