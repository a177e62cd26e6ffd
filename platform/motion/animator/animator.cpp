/*
 * Moves a tree of nodes through the clips of a controller's states. Bind finds the nodes and
 * records their rest poses, Advance moves the time and changes state, and Show samples the clip
 * over the rest poses, blends in the fade and writes the result to the nodes. The parts, the rest
 * poses, the current poses and the controller's paths all share one index. The current state
 * points into the controller, so a new controller needs a new Bind.
 */
#include "platform/motion/animator/animator.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/motion/node_look.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

namespace tf {

template <>
struct FieldCodec<Animator::States> {
    static void Read(const Json& json, Animator::States& states, Node&) {
        states.controller =
            json.IsString() ? ReadAsset<AnimatorController>(json) : std::make_shared<AnimatorController>(json);
    }
};

namespace {

Pose RestPoseOf(const Node& node) {
    return {.position = PlaceOf(node),
            .scale = Vec2(node.LocalScale()),
            .color = ColorOf(node),
            .alpha = AlphaOf(node),
            .active = node.IsActive(),
            .sprite = SpriteOf(node)};
}

// A copy of the pose, because activating a node runs hooks that may change the animator.
void Write(Node& node, Quat restRotation, Pose pose, Aspects aspects) {
    if (aspects & kPositionAspect) SetPlaceOf(node, pose.position);
    if (aspects & kRotationAspect) node.SetLocalRotation(restRotation * FromEuler({0.0f, 0.0f, pose.rotation}));
    if (aspects & kScaleAspect) node.SetLocalScale({pose.scale, node.LocalScale().z});
    if (aspects & kColorAspect) SetColorOf(node, pose.color);
    if (aspects & kAlphaAspect) SetAlphaOf(node, pose.alpha);
    if (aspects & kSpriteAspect) SetSpriteOf(node, std::move(pose.sprite));
    // Comes last, so that the hooks it runs find the other aspects already written.
    if (aspects & kActiveAspect) node.SetActive(pose.active);
}

}  // namespace

int Animator::Hash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char letter : name) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return static_cast<int>(hash);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // Back to rest first, because Bind takes the nodes' present look as their rest pose.
    ShowRest();
    states_.controller = std::move(controller);
    Bind();
    Show();
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (Controller() && Controller()->Find(Hash(state))) return Play(Hash(state), normalizedTime);
    LogWarning("the animator of " + node().Path() + " has no state \"" + std::string(state) + '"');
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (const State* state = Controller() ? Controller()->Find(stateHash) : nullptr) {
        return Enter(*state, normalizedTime, 0.0f);
    }
    LogWarning("the animator of " + node().Path() + " has no state with the hash " + std::to_string(stateHash));
}

void Animator::Advance(float seconds) {
    if (!state_) return;
    // Moving on waits for the call after the one that reached the end, so that the last pose is
    // shown for a frame. An animator held at speed 0 stays in its state.
    if (state_->next && HasPlayedThrough() && seconds * Pace() > 0.0f) {
        const State& next = *Controller()->Find(*state_->next);
        Enter(next, 0.0f, next.fadeIn);
    }
    const float step = seconds * Pace();
    if (!(step > 0.0f)) return Show();

    time_ += step;
    fade_.Advance(step);
    // Collected before Show, whose hooks may change the state. The messages go out after it, so
    // that receivers find the new pose.
    const auto events = state_->clip.EventsBetween(std::exchange(eventsRaisedTo_, time_), time_, state_->loop);
    Show();
    for (const ClipEvent& event : events) node().SendMessage(event.name, event.argument);
}

std::string_view Animator::StateName() const {
    return state_ ? state_->name : std::string_view();
}

float Animator::NormalizedTime() const {
    const float length = state_ ? state_->clip.Length() : 0.0f;
    return static_cast<float>(length > 0.0f ? time_ / length : 1.0 + time_);
}

void Animator::SetBool(int parameterHash, bool value) {
    // Only a change from off to on starts a state, and a parameter that was never set counts as
    // off.
    const bool wasOn = std::exchange(parameters_[parameterHash], value ? 1.0f : 0.0f) != 0.0f;
    if (!value || wasOn || !Controller()) return;
    const auto state = std::ranges::find(Controller()->states, std::optional(parameterHash), &State::when);
    if (state != Controller()->states.end()) Enter(*state, 0.0f, state->fadeIn);
}

void Animator::Fields(FieldList& fields) {
    fields("states", states_)("speed", speed);
}

void Animator::OnCreate() {
    authoredSpeed_ = speed;
    // The OnCreate of another component may have chosen a state already.
    const State* chosen = state_;
    Bind();
    if (chosen) Enter(*chosen, 0.0f, 0.0f);
}

void Animator::OnDisable() {
    // Under an inactive node the next Show is soon enough.
    if (node().IsActiveInWorld() && !Enabled()) ShowRest();
    speed = authoredSpeed_;
    Reset();
}

void Animator::OnAnimate() {
    Advance(Time().delta);
}

float Animator::Pace() const {
    if (!state_) return 0.0f;
    // The parameter scales the speed: a speed of 2 and a parameter of 0.5 give 1. One that has not
    // been set leaves the speed as it is.
    const auto parameter = state_->speedParameter ? parameters_.find(*state_->speedParameter) : parameters_.end();
    return parameter == parameters_.end() ? speed : speed * parameter->second;
}

void Animator::Bind() {
    parts_.clear();
    rest_.clear();
    for (size_t i = 0; Controller() && i < Controller()->paths.size(); ++i) {
        Node* part = node().Find(Controller()->paths[i]);
        if (!part) LogWarning("the animator of " + node().Path() + " finds no node " + Controller()->paths[i]);
        // A missing node still takes a place, because clips address the parts by their index in
        // the controller's paths.
        parts_.push_back({Handle<Node>::Lasting(part), part ? part->LocalRotation() : Quat()});
        rest_.push_back(part ? RestPoseOf(*part) : Pose());
    }
    poses_ = rest_;
    Reset();
}

void Animator::Reset() {
    parameters_.clear();
    fade_.Stop();
    state_ = Controller() ? &Controller()->states.front() : nullptr;
    time_ = 0.0;
    eventsRaisedTo_ = -1.0;
}

void Animator::Enter(const State& state, float normalizedTime, float fadeSeconds) {
    // The poses are those shown last, even halfway through another fade. They are copied here
    // because Show overwrites them.
    fade_.Start(fadeSeconds > 0.0f ? poses_ : std::vector<Pose>(), fadeSeconds);
    state_ = &state;
    time_ = normalizedTime > 0.0f ? normalizedTime * state.clip.Length() : 0.0;
    // Entered at 0.25 of a 2 s clip, the time is 0.5 and events before it are skipped. At the
    // start, -1 lies before an event at time 0, so that one is still to come.
    eventsRaisedTo_ = time_ > 0.0 ? time_ : -1.0;
    Show();
}

void Animator::Show() {
    if (!state_ || !IsRunning()) return;
    poses_ = rest_;
    state_->clip.Sample(time_, state_->loop, poses_);
    fade_.Apply(poses_);
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        // What an earlier state changed goes back to rest.
        const Aspects keyed = state_->clip.AspectsOf(i);
        const Aspects aspects = keyed | part.changed;
        // If the last state moved the position and this one keys only alpha, both are written
        // once, the position from its rest pose, and then alpha alone. During a fade the position
        // stays in the set, so that it can blend back.
        part.changed = fade_.IsRunning() ? aspects : keyed;
        if (part.node) Write(*part.node, part.restRotation, poses_[i], aspects);
    }
}

void Animator::ShowRest() {
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        if (part.node) Write(*part.node, part.restRotation, rest_[i], std::exchange(part.changed, 0));
    }
}

}  // namespace tf
