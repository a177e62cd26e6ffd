#include "platform/motion/tween/tween_state.h"

#include <algorithm>
#include <limits>

namespace tf {
namespace {

constexpr float kPastTheEnd = std::numeric_limits<float>::infinity();
// Of one tween with its parts in one frame, so that a tiny run with a huge count cannot hold the frame up. Those that
// are due beyond it follow in the next frames.
constexpr int kMostRepeatsAFrame = 1000;

void Collect(TweenState& tween, const TweenRunner::Test& test, std::vector<TweenState*>& found) {
    if (tween.IsOver()) return;
    if (test(tween)) found.push_back(&tween);
    for (const TweenState::Part& part : tween.parts) Collect(*part.tween, test, found);
}

// Whether Collect reaches the tween from the runner's list: neither it nor any sequence around it is over.
bool IsActive(const TweenState& tween) {
    if (tween.IsOver()) return false;
    if (!tween.nested) return true;
    const auto container = tween.container.lock();
    return container && IsActive(*container);
}

}  // namespace

float TweenState::Span() const {
    return delay + duration * static_cast<float>(std::max(runs, 1));
}

void TweenState::Insert(float at, std::shared_ptr<TweenState> part) {
    part->nested = true;
    part->container = weak_from_this();
    duration = std::max(duration, at + part->Span());
    parts.insert(std::ranges::upper_bound(parts, at, {}, &Part::at), {at, std::move(part)});
}

int TweenState::Depth() const {
    int depth = 1;
    for (auto above = container.lock(); above; above = above->container.lock()) ++depth;
    return depth;
}

int TweenState::Height() const {
    int height = 0;
    for (const Part& part : parts) height = std::max(height, part.tween->Height());
    return height + 1;
}

void TweenState::PlayTo(float time, int& repeatsLeft) {
    if (finished_ || IsOver() || time < delay) return;
    const bool endless = runs == Tween::kForever && !nested;
    const auto timeInRun = [&] { return TimeInRun(time); };

    // A run of no length is not repeated, or an endless one would never let go.
    while (duration > 0.0f && timeInRun() >= duration && (endless || runsDone_ + 1 < runs)) {
        if (repeatsLeft <= 0) return;
        --repeatsLeft;
        if (!Show(duration, repeatsLeft)) return;
        ShowStart();
        if (!endless) {
            ++runsDone_;
            continue;
        }
        elapsed = time = delay + std::fmod(time - delay, duration);
    }
    if (!Show(timeInRun(), repeatsLeft) || timeInRun() < duration || endless) return;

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

bool TweenState::Show(float timeInRun, int& repeatsLeft) {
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
        part.tween->PlayTo(timeInRun >= part.at + part.tween->Span() ? kPastTheEnd : timeInRun - part.at, repeatsLeft);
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

std::vector<TweenState*> TweenRunner::FindById(int id) {
    std::vector<TweenState*> found;
    auto [entry, end] = named_.equal_range(id);
    while (entry != end) {
        const std::shared_ptr<TweenState> tween = entry->second.lock();
        if (!tween || tween->id != id) {
            entry = named_.erase(entry);
            continue;
        }
        if (IsActive(*tween)) found.push_back(tween.get());
        ++entry;
    }
    return found;
}

void TweenRunner::Name(const std::shared_ptr<TweenState>& tween, int id) {
    const auto [first, end] = named_.equal_range(id);
    const auto same = [&](const auto& entry) { return entry.second.lock() == tween; };
    if (std::find_if(first, end, same) == end) named_.emplace(id, tween);
}

// Ids that are never asked for again would keep their entries.
void TweenRunner::ForgetUnnamed() {
    if (named_.size() < 2 * namedAfterLastSweep_ + 64) return;
    std::erase_if(named_, [](const auto& entry) {
        const std::shared_ptr<TweenState> tween = entry.second.lock();
        return !tween || tween->id != entry.first || !IsActive(*tween);
    });
    namedAfterLastSweep_ = named_.size();
}

void TweenRunner::Run(Phase phase) {
    if (phase != Phase::Animation) return;
    ++steps_;
    // What the callbacks make starts in the next frame. They only add to the list, which may move it, so each tween
    // is looked up by its place; the list holds it, and it is not copied, which would count its holders up and down.
    const size_t running = tweens_.size();
    for (size_t at = 0; at < running; ++at) {
        TweenState& tween = *tweens_[at];
        if (tween.nested) continue;
        tween.elapsed += tween.unscaled ? Time().unscaledDelta : Time().delta;
        if (tween.Waits(tween.elapsed)) continue;
        int repeatsLeft = kMostRepeatsAFrame;
        tween.PlayTo(tween.elapsed, repeatsLeft);
    }
    // The ended ones are dropped only when the list is whole again, and let go of after the names are swept, as their
    // captures may make tweens as they go.
    std::vector<std::shared_ptr<TweenState>> ended;
    size_t kept = 0;
    for (size_t at = 0; at < tweens_.size(); ++at) {
        if (tweens_[at]->nested || tweens_[at]->IsOver()) {
            ended.push_back(std::move(tweens_[at]));
        } else {
            if (kept != at) tweens_[kept] = std::move(tweens_[at]);
            ++kept;
        }
    }
    tweens_.resize(kept);
    ForgetUnnamed();
}

}  // namespace tf
