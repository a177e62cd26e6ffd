/*
 * Turns events that arrive at any moment into input that stays the same for a whole frame. The
 * Post methods only queue: pointer events in `waiting`, keys, text and the wheel in `posted`.
 * BeginFrame makes them current, and the queries read only what is current. A touch takes on at
 * most one new phase a frame, so its events may be spread over several frames, while keys and the
 * wheel all arrive with the next one. The mouse is itself one of the touches.
 */
#include "platform/host/input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace tf {
namespace {

constexpr float kWheelPerNotch = 0.1f;

using KeySet = std::bitset<static_cast<size_t>(Key::X) + 1>;

struct PointerEvent {
    PointerAction action;
    Vec2 position;
    int64_t source;
};

// What lasts for one frame, apart from the pointers.
struct Happenings {
    float wheel = 0;
    KeySet pressed;
    KeySet released;
    // Carried over from frame to frame, while the other fields start empty.
    KeySet held;
    std::vector<Keystroke> keystrokes;
};

class Pointers {
public:
    std::deque<PointerEvent> waiting;
    std::vector<Touch> touches;
    Vec2 mousePosition{};
    bool multiTouch = true;

    // Ended touches go first, having been shown for a frame. The loop stops at the first event
    // that has to wait, and those behind it wait too, which keeps the order across pointers. A
    // press, a move and a release posted together show up as Began, Moved and Ended in three
    // successive frames.
    void BeginFrame() {
        DropEndedTouches();
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.deltaPosition = {};
        }
        while (!waiting.empty() && Apply(waiting.front())) waiting.pop_front();
    }

    const Touch* MouseTouch() const {
        const auto index = mouseSource_ ? IndexOf(*mouseSource_) : std::nullopt;
        return index ? &touches[*index] : nullptr;
    }

private:
    std::optional<size_t> IndexOf(int64_t source) const {
        const auto found = std::ranges::find(sources_, source);
        if (found == sources_.end()) return std::nullopt;
        return found - sources_.begin();
    }

    void DropEndedTouches() {
        // Runs backwards, so that an erase does not shift the entries still to be visited.
        for (size_t i = touches.size(); i-- > 0;) {
            if (touches[i].IsDown()) continue;
            if (mouseSource_ == sources_[i]) mouseSource_.reset();
            touches.erase(touches.begin() + i);
            sources_.erase(sources_.begin() + i);
        }
    }

    // False when the event has to wait for the next frame.
    bool Apply(const PointerEvent& event) {
        if (const auto index = IndexOf(event.source)) {
            if (!Continue(touches[*index], event)) return false;
        } else if (event.action == PointerAction::Press) {
            // An ended touch stays listed until the next frame. A press taken now would find
            // `touches` not empty, so it would be dropped without multi-touch and could not become
            // the mouse.
            if (std::ranges::any_of(touches, [](const Touch& touch) { return !touch.IsDown(); })) return false;
            if (multiTouch || touches.empty()) Begin(event);
        }
        // With no touch standing for the mouse, the real mouse moves the position even when it is
        // not pressed. Otherwise only the source of that touch does.
        if (event.source == mouseSource_.value_or(Input::kMouse)) mousePosition = event.position;
        return true;
    }

    void Begin(const PointerEvent& event) {
        if (touches.empty()) mouseSource_ = event.source;
        // Takes the lowest free number: with 0 and 2 in use, the new finger gets 1.
        int fingerId = 0;
        while (std::ranges::count(touches, fingerId, &Touch::fingerId) > 0) ++fingerId;
        touches.push_back({fingerId, event.position});
        sources_.push_back(event.source);
    }

    static bool Continue(Touch& touch, const PointerEvent& event) {
        const bool lifts = event.action == PointerAction::Release || event.action == PointerAction::Cancel;
        // Moves within a frame merge: going from x = 0 to 3 and then 5 gives one Moved with a
        // delta of 5. A lift after a move has to wait, so that both phases are seen.
        const bool movesOn = touch.phase == TouchPhase::Moved && !lifts;
        if (touch.phase != TouchPhase::Stationary && !movesOn) return false;

        if (lifts) {
            touch.phase = event.action == PointerAction::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        } else if (event.position != touch.position) {
            touch.phase = TouchPhase::Moved;
        }
        touch.deltaPosition += event.position - touch.position;
        touch.position = event.position;
        return true;
    }

    std::vector<int64_t> sources_;  // One for each of `touches`.
    // Set only by a touch that begins while there is no other. When it ends, fingers still down do
    // not take over.
    std::optional<int64_t> mouseSource_;
};

struct State {
    Pointers pointers;
    Happenings now;
    Happenings posted;
};

State& Current() {
    static State state;
    return state;
}

// The sets have room up to Key::X; set and test throw std::out_of_range for a key beyond it.
size_t Bit(Key key) {
    return static_cast<size_t>(key);
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return Current().pointers.touches;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    Current().pointers.multiTouch = enabled;
}

Vec2 Input::MousePosition() {
    return Current().pointers.mousePosition;
}

bool Input::MousePressed() {
    const Touch* touch = Current().pointers.MouseTouch();
    return touch && touch->phase == TouchPhase::Began;
}

bool Input::MouseHeld() {
    const Touch* touch = Current().pointers.MouseTouch();
    return touch && touch->IsDown();
}

bool Input::MouseReleased() {
    const Touch* touch = Current().pointers.MouseTouch();
    return touch && !touch->IsDown();
}

float Input::Wheel() {
    return Current().now.wheel;
}

bool Input::KeyPressed(Key key) {
    return Current().now.pressed.test(Bit(key));
}

bool Input::KeyHeld(Key key) {
    return Current().now.held.test(Bit(key));
}

bool Input::KeyReleased(Key key) {
    return Current().now.released.test(Bit(key));
}

std::span<const Keystroke> Input::Keystrokes() {
    return Current().now.keystrokes;
}

void Input::PostPointer(PointerAction action, Vec2 position, int64_t source) {
    Current().pointers.waiting.push_back({action, position, source});
}

void Input::PostWheel(float notches) {
    Current().posted.wheel += notches * kWheelPerNotch;
}

void Input::PostKey(Key key, bool down) {
    if (key == Key::None) return;
    Happenings& posted = Current().posted;
    // Compared with `posted.held`, the newest state, so a repeated "down" adds a keystroke but no
    // second press. Down and up within one frame set both `pressed` and `released` and leave
    // `held` false.
    if (posted.held.test(Bit(key)) != down) (down ? posted.pressed : posted.released).set(Bit(key));
    posted.held.set(Bit(key), down);
    if (down) posted.keystrokes.push_back({key});
}

void Input::PostText(std::string text) {
    Current().posted.keystrokes.push_back({Key::None, std::move(text)});
}

void Input::BeginFrame() {
    State& state = Current();
    state.pointers.BeginFrame();
    // The new `posted` is built before the old one is moved out, so the held keys are still there
    // to copy.
    state.now = std::exchange(state.posted, {.held = state.posted.held});
}

// Also drops events still waiting and turns multi-touch back on.
void Input::Reset() {
    Current() = {};
}

}  // namespace tf
