// Plays the states of a controller on its node and the nodes below. See docs/animation.md.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/motion/animator/animator_controller.h"
#include "platform/scene/component.h"

namespace tf {

// Whenever it stops running, it forgets its state, speed and parameters, so a pooled node starts afresh from the
// default state. What is set while it is not running holds for the next run. Clip events arrive as messages on its
// node.
class Animator final : public Component {
public:
    // Stands for the name of a state or parameter.
    static int Hash(std::string_view name);

    const std::shared_ptr<AnimatorController>& Controller() const { return states_.controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Starts the state, also when it is the current one, and shows its pose at once. An unknown state is a warning.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void Play(int stateHash, float normalizedTime = 0.0f);
    // One frame's work, by hand.
    void Advance(float seconds);

    // Of the current state; empty and 0 without a controller.
    std::string_view StateName() const;
    int StateHash() const { return state_ ? state_->nameHash : 0; }
    // Runs of the current state so far: it goes on past 1, looping or not. A state that is followed by another is seen
    // at 1 or more for one frame first. Without a state, or in one of no length, it is at least 1.
    float NormalizedTime() const;
    bool HasPlayedThrough() const { return NormalizedTime() >= 1.0f; }
    // The current state is still fading in.
    bool IsInTransition() const { return fade_.IsRunning(); }

    // Turning a parameter on starts the state that has it as its "when".
    void SetBool(int parameterHash, bool value);
    void SetBool(std::string_view parameter, bool value) { SetBool(Hash(parameter), value); }
    void SetFloat(std::string_view parameter, float value) { parameters_[Hash(parameter)] = value; }

    void Fields(FieldList& fields) override;

    // 0 holds the pose.
    float speed = 1.0f;

    // Authored in place, or as a reference to an asset.
    struct States {
        std::shared_ptr<AnimatorController> controller;
    };

private:
    using State = AnimatorController::State;
    struct Part {
        Handle<Node> node;
        Quat restRotation;
        Aspects changed = 0;  // what is away from the rest pose
    };

    void OnCreate() override;
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void OnAnimate() override;

    float Pace() const;
    void Bind();
    void Reset();
    void Enter(const State& state, float normalizedTime, float fadeSeconds);
    void Show();
    void ShowRest();

    States states_;
    std::vector<Part> parts_;
    std::vector<Pose> rest_;
    std::vector<Pose> poses_;
    std::map<int, float> parameters_;
    CrossFade fade_;
    const State* state_ = nullptr;
    double time_ = 0.0;
    double eventsRaisedTo_ = 0.0;
    float authoredSpeed_ = 1.0f;
};

}  // namespace tf
