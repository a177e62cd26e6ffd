#include "client/ui/animation/particle_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/motion/particles/particle_system.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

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

void AnimationEvent2Lua::OnAnimationEvent(const std::string& arg) {
    tf::CallCopy(lua_, arg);
}

bool AnimationEvent2Lua::OnMessage(std::string_view method, const std::string& argument) {
    if (method != "OnAnimationEvent") return false;
    OnAnimationEvent(argument);
    return true;
}

void Delay::Fields(tf::FieldList& fields) {
    fields("delayTime", delayTime);
}

void Delay::OnStart() {
    node().SetActive(false);
    // It never starts again, so the call must outlast a return to the pool.
    tf::Tweens(tf::Handle<const tf::Object>::Lasting(this)).After(delayTime, [this] { DelayFunc(); });
}

void Delay::DelayFunc() {
    isPlayed = true;
    node().SetActive(true);
}

void Rotate::OnUpdate() {
    constexpr float kDegreesPerSecond = 25.0f;
    const tf::Quat turn = tf::FromEuler({0.0f, 0.0f, kDegreesPerSecond * tf::Time().delta});
    node().SetLocalRotation(glm::normalize(node().LocalRotation() * turn));
}
