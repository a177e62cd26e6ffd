// The insides of tweens: the timeline of one, and the system that advances all.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/motion/tween/tween.h"
#include "platform/scene/world.h"

namespace tf {

// A plain tween has `begin`, a sequence has `parts`, and a delayed call has only `onComplete`.
struct TweenState : std::enable_shared_from_this<TweenState> {
    using Apply = std::function<void(float easedProgress)>;
    struct Part {
        float at = 0.0f;
        std::shared_ptr<TweenState> tween;
    };

    bool IsOver() const { return killed || !owner || target.Expired(); }
    // The delay and all runs.
    float Span() const;
    void Insert(float at, std::shared_ptr<TweenState> part);
    // 1 for a tween outside any sequence.
    int Depth() const;
    // Of the tree of sequences that this one heads; 1 for a plain tween.
    int Height() const;
    // Plays on to `time`, which counts from the beginning of the delay. Each repetition of a run, here or in a part,
    // takes one of `repeatsLeft`; once none is left, the rest waits for the next call.
    void PlayTo(float time, int& repeatsLeft);
    // Whether PlayTo(time) would do nothing, as for a delayed call that is not due yet: a board's burst leaves hundreds
    // of them waiting to put its effects away, which the runner passes over without playing them.
    bool Waits(float time) const {
        return !finished_ && !begin && parts.empty() && runs == 1 && (time < delay || TimeInRun(time) < duration);
    }
    void Rewind();

    Handle<const Object> owner;
    Handle<const Object> target;
    std::function<Apply(bool relative)> begin;  // reads the start value; called once
    Tween::Callback onComplete;
    std::vector<Part> parts;  // by starting time
    std::weak_ptr<const TweenState> container;
    std::optional<int> id;
    Ease ease = kDefaultEase;
    float duration = 0.0f;  // of one run
    float delay = 0.0f;
    float elapsed = 0.0f;
    float lastAppendedAt = 0.0f;
    int runs = 1;
    bool relative = false;
    bool unscaled = false;
    bool keepAlive = false;
    bool nested = false;
    bool killed = false;

private:
    // From the beginning of the run under way.
    float TimeInRun(float time) const { return time - delay - duration * static_cast<float>(runsDone_); }
    // Answers false when a callback killed or restarted this tween meanwhile.
    bool Show(float timeInRun, int& repeatsLeft);
    void ShowStart();

    Apply apply_;
    int runsDone_ = 0;
    int rewinds_ = 0;
    bool finished_ = false;
};

class TweenRunner final : public System {
public:
    using Test = std::function<bool(const TweenState&)>;

    std::shared_ptr<TweenState> Add() { return tweens_.emplace_back(std::make_shared<TweenState>()); }
    // The active tweens, parts of sequences included, that pass the test.
    std::vector<TweenState*> Find(const Test& test) const;
    // The same for those with the id, without a walk over all: a cascade stops the moves of its pieces by their ids
    // while hundreds of tweens run.
    std::vector<TweenState*> FindById(int id);
    // To be called when the tween is given the id.
    void Name(const std::shared_ptr<TweenState>& tween, int id);

    void Run(Phase phase) override;
    // The runs of the animation phase begun so far.
    long Steps() const { return steps_; }

private:
    void ForgetUnnamed();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    // Entries whose tween has gone, or has since taken another id, are dropped as they are met.
    std::unordered_multimap<int, std::weak_ptr<TweenState>> named_;
    size_t namedAfterLastSweep_ = 0;
    long steps_ = 0;
};

}  // namespace tf
