/*
 * Winds a list of particle systems down by zeroing the rate in their recipes and then limiting
 * particle life. The old rate is not kept, so nothing here resumes emission; empty handles are
 * skipped.
 */
#include "client/ui/animation/particle_controller.h"

#include "platform/motion/particles/particle_system.h"
#include "platform/scene/fields.h"

void ParticleController::Fields(tf::FieldList& fields) {
    fields("particles", particles);
}

void ParticleController::StopEmit() {
    for (tf::ParticleSystem* system : particles) {
        if (system) system->recipe.rate = 0.0f;
    }
}

void ParticleController::Stop(float duration) {
    StopEmit();
    for (tf::ParticleSystem* system : particles) {
        if (system) system->LimitLife(duration);
    }
}

void ParticleController::ChangeGravity(float newGravity) {
    for (tf::ParticleSystem* system : particles) {
        if (system) system->recipe.gravity = newGravity;
    }
}
