// The states of an animator, shared by all that use them. See docs/animation.md.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/motion/animator/clip.h"

namespace tf {

class AnimatorController final : public Asset {
public:
    static constexpr std::string_view kExtension = ".animator";
    static std::shared_ptr<AnimatorController> Decode(const AssetSource& source);

    // Names of states and parameters are hashes (see Animator::Hash).
    struct State {
        std::string name;
        int nameHash = 0;
        Clip clip;
        bool loop = false;
        float fadeIn = 0.0f;
        std::optional<int> next;
        std::optional<int> when;
        std::optional<int> speedParameter;
    };

    // An object of states by name; there is at least one, and the first is the default.
    explicit AnimatorController(const Json& json);

    const State* Find(int nameHash) const;

    std::vector<State> states;
    std::vector<std::string> paths;  // of the nodes that the clips move, by part index

private:
    State ReadState(const std::string& stateName, const Json& json);
};

}  // namespace tf
