#include "platform/motion/tween/tween_state.h"

#include <algorithm>
#include <limits>

namespace tf {
namespace {

constexpr float kPastTheEnd = std::numeric_limits<float>::infinity();

void Collect(TweenState& tween, const TweenRunner::Test& test, std::vector<TweenState*>& found) {
    if (tween.IsOver()) return;
    if (test(tween)) found.push_back(&tween);
    for (const TweenState::Part& part : tween.parts) Collect(*part.tween, test, found);
}

}  // namespace

float TweenState::Span() const {
    return delay + duration * static_cast<float>(std::max(runs, 1));
}

void TweenState::Insert(float at, std::shared_ptr<TweenState> part) {
    part->nested = true;
    duration = std::max(duration, at + part->Span());
    parts.insert(std::ranges::upper_bound(parts, at, {}, &Part::at), {at, std::move(part)});
}

void TweenState::PlayTo(float time) {
    if (finished_ || IsOver() || time < delay) return;
    const bool endless = runs == Tween::kForever && !nested;
    const auto timeInRun = [&] { return time - delay - duration * static_cast<float>(runsDone_); };

    // A run of no length is not repeated, or an endless one would never let go.
    while (duration > 0.0f && timeInRun() >= duration && (endless || runsDone_ + 1 < runs)) {
        if (!Show(duration)) return;
        ShowStart();
        if (!endless) {
            ++runsDone_;
            continue;
        }
        elapsed = time = delay + std::fmod(time - delay, duration);
    }
    if (!Show(timeInRun()) || timeInRun() < duration || endless) return;

    finished_ = true;
    killed = !keepAlive && !nested;
    Guarded("a tween's callback", [this] { CallCopy(onComplete); });
}

void TweenState::Rewind() {
    ++rewinds_;
    elapsed = 0.0f;
    runsDone_ = 0;
    finished_ = false;
    ShowStart();
}

bool TweenState::Show(float timeInRun) {
    const int rewinds = rewinds_;
    const auto interrupted = [&] { return IsOver() || rewinds_ != rewinds; };
    if (begin) {
        const bool applied = Guarded("a tween", [&] {
            if (!apply_) apply_ = begin(relative);
            apply_(timeInRun >= duration ? 1.0f : Eased(ease, timeInRun / duration));
        });
        killed |= !applied;
    }
    for (size_t i = 0; i < parts.size() && parts[i].at <= timeInRun && !interrupted(); ++i) {
        const Part part = parts[i];
        // Compared as the sequence's length was added up, so that rounding leaves no part unfinished.
        part.tween->PlayTo(timeInRun >= part.at + part.tween->Span() ? kPastTheEnd : timeInRun - part.at);
    }
    return !interrupted();
}

void TweenState::ShowStart() {
    if (apply_ && !IsOver()) Guarded("a tween", [this] { apply_(0.0f); });
    // Backwards, so that the earliest part to change a value has the last word.
    for (size_t i = parts.size(); i > 0 && !IsOver(); --i) parts[i - 1].tween->Rewind();
}

std::vector<TweenState*> TweenRunner::Find(const Test& test) const {
    std::vector<TweenState*> found;
    for (const auto& tween : tweens_) {
        if (!tween->nested) Collect(*tween, test, found);
    }
    return found;
}

void TweenRunner::Run(Phase phase) {
    if (phase != Phase::Animation) return;
    // What the callbacks make starts in the next frame.
    const auto running = tweens_;
    for (const auto& tween : running) {
        if (tween->nested) continue;
        tween->elapsed += tween->unscaled ? Time().unscaledDelta : Time().delta;
        tween->PlayTo(tween->elapsed);
    }
    // The ended ones are dropped only when the list is whole again: their captures may make tweens as they go.
    const auto all = std::exchange(tweens_, {});
    std::ranges::copy_if(all, std::back_inserter(tweens_),
                         [](const auto& tween) { return !tween->nested && !tween->IsOver(); });
}

}  // namespace tf
