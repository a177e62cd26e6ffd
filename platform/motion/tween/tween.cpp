/*
 * Sets up and controls tweens whose state lives with the world's TweenRunner. Tweens::Start gets a
 * state from the runner, and a Tween holds only a weak pointer to it, so its operations lock the
 * state first and pass over one that is gone. Setters write to the state and hand back the same
 * handle for chaining. Killing, whether by handle, id or target, only sets a flag and takes
 * nothing out of a list here.
 */
#include "platform/motion/tween/tween.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/motion/tween/tween_state.h"

namespace tf {
namespace {

// Not a number counts as 0 too.
float NotNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

bool Contains(const TweenState& sequence, const TweenState& tween) {
    // A tween counts as containing itself, so that Insert refuses both a sequence put into itself
    // and one put into its own part.
    return &sequence == &tween ||
           std::ranges::any_of(sequence.parts, [&](const auto& part) { return Contains(*part.tween, tween); });
}

std::vector<TweenState*> FindTweens(const TweenRunner::Test& test) {
    const TweenRunner* runner = World::Exists() ? World::Current().Existing<TweenRunner>() : nullptr;
    return runner ? runner->Find(test) : std::vector<TweenState*>();
}

int Kill(const std::vector<TweenState*>& tweens) {
    for (TweenState* tween : tweens) tween->killed = true;
    return static_cast<int>(tweens.size());
}

std::vector<TweenState*> TweensWithId(int id) {
    TweenRunner* runner = World::Exists() ? World::Current().Existing<TweenRunner>() : nullptr;
    return runner ? runner->FindById(id) : std::vector<TweenState*>();
}

}  // namespace

template <class Change>
Tween Tween::With(Change change) const {
    if (const auto state = state_.lock()) change(*state);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return With([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](TweenState& tween) { tween.delay = NotNegative(seconds); });
}

Tween Tween::SetLoops(int runs) const {
    // 0 counts as a single run, and a negative number as kForever.
    return With([&](TweenState& tween) { tween.runs = runs < 0 ? kForever : std::max(runs, 1); });
}

Tween Tween::SetId(int id) const {
    if (const auto state = state_.lock()) {
        state->id = id;
        // The runner has to hear of it too, as IsTweening and KillTweens look ids up there.
        Use<TweenRunner>().Name(state, id);
    }
    return *this;
}

Tween Tween::SetTarget(Handle<const Object> target) const {
    return With([&](TweenState& tween) {
        // Settled while the old target is still in place: a tween that is already over must not
        // come back to life with a new one.
        tween.killed = tween.IsOver() || !target;
        // Taken anew, as a lasting handle would not notice the return to a pool.
        tween.target = target.Get();
    });
}

Tween Tween::Relative() const {
    return With([](TweenState& tween) { tween.relative = true; });
}

Tween Tween::Unscaled() const {
    return With([](TweenState& tween) { tween.unscaled = true; });
}

Tween Tween::KeepAlive() const {
    return With([](TweenState& tween) { tween.keepAlive = true; });
}

Tween Tween::OnComplete(Callback callback) const {
    return With([&](TweenState& tween) { tween.onComplete = std::move(callback); });
}

Tween Tween::Append(const Tween& part) const {
    // The end so far becomes the start of the part. After Wait(0.1) on a new sequence that is 0.1,
    // and a Join that follows starts there too.
    With([](TweenState& sequence) { sequence.lastAppendedAt = sequence.duration; });
    return Join(part);
}

Tween Tween::Join(const Tween& part) const {
    return With([&](TweenState& sequence) { Insert(sequence.lastAppendedAt, part); });
}

Tween Tween::Insert(float atSeconds, const Tween& part) const {
    return With([&](TweenState& sequence) {
        auto added = part.state_.lock();
        // A part belongs to one sequence at most, and a circle would make the recursion endless.
        if (!added || added->nested || Contains(*added, sequence)) return;
        // Checked before the insertion, so that a throw leaves the parts as they were. A sum of 32
        // still passes.
        if (sequence.Depth() + added->Height() > kDeepestNesting) {
            throw std::length_error(fmt::format("sequences nest at most {} deep", kDeepestNesting));
        }
        sequence.Insert(NotNegative(atSeconds), std::move(added));
    });
}

Tween Tween::Wait(float seconds) const {
    return With([&](TweenState& sequence) {
        // A Join right after this starts together with the wait, not behind it.
        sequence.lastAppendedAt = sequence.duration;
        sequence.duration += NotNegative(seconds);
    });
}

Tween Tween::Call(Callback callback) const {
    // The call is a tween of length 0, made for the sequence's owner, whose completion runs the
    // callback.
    return With([&](TweenState& sequence) { Append(Tweens(sequence.owner).After(0.0f, std::move(callback))); });
}

bool Tween::IsActive() const {
    const auto state = state_.lock();
    return state && !state->IsOver();
}

void Tween::Restart() const {
    With([](TweenState& tween) { tween.Rewind(); });
}

void Tween::Kill() const {
    With([](TweenState& tween) { tween.killed = true; });
}

std::shared_ptr<TweenState> Tweens::Start(float seconds) const {
    std::shared_ptr<TweenState> tween = Use<TweenRunner>().Add();
    tween->owner = owner_;
    tween->duration = NotNegative(seconds);
    return tween;
}

long TweenSteps() {
    const TweenRunner* runner = World::Exists() ? World::Current().Existing<TweenRunner>() : nullptr;
    return runner ? runner->Steps() : 0;
}

bool IsTweening(int id) {
    return !TweensWithId(id).empty();
}

int KillTweens(int id) {
    return Kill(TweensWithId(id));
}

int KillTweens(const Object& target) {
    // Looks at each tween's own target, so a sequence is not killed as a whole because one of its
    // parts matches.
    return Kill(FindTweens([&](const TweenState& tween) { return tween.target.Get() == &target; }));
}

}  // namespace tf
