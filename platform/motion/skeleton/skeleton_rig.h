// The bones and animations of a skeleton, shared by all that show it. See docs/animation.md.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/motion/animator/clip.h"

namespace tf {

class SkeletonRig final : public Asset {
public:
    static constexpr std::string_view kExtension = ".skeleton";
    static std::shared_ptr<SkeletonRig> Decode(const AssetSource& source);

    struct Bone {
        std::string name;
        std::optional<size_t> parent;
        // Of the sprite on the bone; unlike the pose, these do not pass to the bones below.
        Vec2 spriteOffset{0.0f};
        Vec2 spriteScale{1.0f};
        bool additive = false;
    };
    struct Animation {
        std::string name;
        Clip clip;
    };

    explicit SkeletonRig(const Json& json);

    std::optional<size_t> FindBone(std::string_view boneName) const;
    const Animation* FindAnimation(std::string_view animationName) const;

    std::vector<Bone> bones;           // back to front
    std::vector<Pose> setupPose;       // by bone
    std::vector<size_t> parentsFirst;  // every bone, each after its parent
    std::vector<Animation> animations;

private:
    void ReadBone(const std::string& boneName, const Json& json);
    void OrderBones(const Json& where);
    size_t RequireBone(const std::string& boneName, const Json& where) const;
};

}  // namespace tf
