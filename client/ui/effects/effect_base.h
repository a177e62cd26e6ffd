// The root of an effect that a script plays, and that reports when everything in it has finished.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

class Delay;

namespace tf {
class Animator;
class ParticleSystem;
}  // namespace tf

// Its node is inactive except while it plays. A looping particle system keeps it playing until that is stopped.
class EffectBase final : public tf::Component {
public:
    using Callback = std::function<void(tf::Node*)>;

    bool isPlaying = false;

    // The callback gets the effect's node at the end of every run.
    void Init(Callback c) { callBack_ = std::move(c); }
    void Play();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    bool HasFinished() const;
    void End();

    std::vector<tf::Handle<tf::ParticleSystem>> particles_;
    std::vector<tf::Handle<tf::Animator>> animators_;
    std::vector<tf::Handle<Delay>> delays_;
    Callback callBack_;
};
