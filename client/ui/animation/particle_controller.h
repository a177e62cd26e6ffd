// Small components that effect templates carry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace tf {
class ParticleSystem;
}

// Winds a set of particle systems down.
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

// Passes the clip event "OnAnimationEvent" on to a script.
class AnimationEvent2Lua final : public tf::Component {
public:
    void SetLuaCallBack(std::function<void(std::string)> l) { lua_ = std::move(l); }
    void OnAnimationEvent(const std::string& arg);

    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    std::function<void(std::string)> lua_;
};

// Hides its node when it starts, and shows it again `delayTime` seconds later; once in its life.
class Delay final : public tf::Component {
public:
    float delayTime = 1.0f;
    bool isPlayed = false;

    void DelayFunc();
    // Meant to do nothing.
    void Play() {}

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
};

// Spins its node slowly.
class Rotate final : public tf::Component {
private:
    void OnUpdate() override;
};
