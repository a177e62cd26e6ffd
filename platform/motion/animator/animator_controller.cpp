/*
 * Builds the states of an animator from a JSON object and finds them by the hash of their name.
 * The constructor reads the states in order, while ReadState gathers the node paths of all their
 * clips into one shared list. Animators keep pointers into the list of states, so it must not
 * change once they use it.
 */
#include "platform/motion/animator/animator_controller.h"

#include <algorithm>

#include "platform/motion/animator/animator.h"

namespace tf {
namespace {

std::optional<int> ReadName(const Json& json, std::string_view key) {
    const auto name = json.Find(key);
    return name ? std::optional(Animator::Hash(name->AsString())) : std::nullopt;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Decode(const AssetSource& source) {
    return std::make_shared<AnimatorController>(Json::Parse(source.bytes, source.file));
}

AnimatorController::AnimatorController(const Json& json) {
    for (const auto& [stateName, state] : json.Members()) states.push_back(ReadState(stateName, state));
    if (states.empty()) json.Fail("expected at least one state");
    // Checked only after all states are read, since a state may name a later one as its next.
    for (const State& state : states) {
        if (state.next && !Find(*state.next)) json[state.name]["next"].Fail("there is no such state");
    }
}

const AnimatorController::State* AnimatorController::Find(int nameHash) const {
    const auto state = std::ranges::find(states, nameHash, &State::nameHash);
    return state == states.end() ? nullptr : &*state;
}

AnimatorController::State AnimatorController::ReadState(const std::string& stateName, const Json& json) {
    json.AllowOnly({"length", "ease", "keys", "events", "loop", "fadeIn", "next", "when", "speed"});
    // Gives each path one index across all states. If the first state moves "a" and "b" and the
    // second "b" and "c", these become 0, 1 and 2, and both states use 1 for "b".
    const auto findPath = [this](const std::string& path, const Json&) {
        const auto index = static_cast<size_t>(std::ranges::find(paths, path) - paths.begin());
        if (index == paths.size()) paths.push_back(path);
        return index;
    };
    const auto loop = json.Find("loop");
    const auto fadeIn = json.Find("fadeIn");
    return {.name = stateName,
            .nameHash = Animator::Hash(stateName),
            .clip = Clip(json, findPath),
            .loop = loop && loop->AsBool(),
            .fadeIn = fadeIn ? fadeIn->AsFloat() : 0.0f,
            .next = ReadName(json, "next"),
            .when = ReadName(json, "when"),
            .speedParameter = ReadName(json, "speed")};
}

}  // namespace tf
