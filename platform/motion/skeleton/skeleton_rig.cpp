/*
 * Builds a rig from JSON in steps that depend on one another: the bones, then their parents by
 * name, then the order for placing them, and last the animations, whose bone names are looked up
 * among the finished bones. bones and setupPose run side by side with one entry per bone, and
 * parents are kept as indices into them. Unknown bone names and circles of parents are reported on
 * the JSON value concerned.
 */
#include "platform/motion/skeleton/skeleton_rig.h"

#include <algorithm>
#include <numeric>

#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace tf {
namespace {

template <class T>
void ReadIfPresent(const Json& json, std::string_view key, T& value) {
    // A missing key leaves the member's default in place.
    if (const auto member = json.Find(key)) ReadValue(*member, value);
}

}  // namespace

std::shared_ptr<SkeletonRig> SkeletonRig::Decode(const AssetSource& source) {
    return std::make_shared<SkeletonRig>(Json::Parse(source.bytes, source.file));
}

SkeletonRig::SkeletonRig(const Json& json) {
    json.AllowOnly({"bones", "animations"});
    const auto members = json["bones"].Members();
    for (const auto& [boneName, bone] : members) ReadBone(boneName, bone);
    // A second pass, as a bone may name a parent that comes after it. members[i] belongs to
    // bones[i] because ReadBone adds exactly one bone per member.
    for (size_t i = 0; i < bones.size(); ++i) {
        if (const auto parent = members[i].second.Find("parent")) {
            bones[i].parent = RequireBone(parent->AsString(), *parent);
        }
    }
    OrderBones(json["bones"]);

    const auto findBone = [this](const std::string& boneName, const Json& where) {
        return RequireBone(boneName, where);
    };
    for (const auto& [animationName, animation] : json["animations"].Members()) {
        animation.AllowOnly({"length", "ease", "keys", "events"});
        animations.push_back({animationName, Clip(animation, findBone)});
    }
}

std::optional<size_t> SkeletonRig::FindBone(std::string_view boneName) const {
    const auto bone = std::ranges::find(bones, boneName, &Bone::name);
    return bone == bones.end() ? std::nullopt : std::optional<size_t>(bone - bones.begin());
}

const SkeletonRig::Animation* SkeletonRig::FindAnimation(std::string_view animationName) const {
    // The pointer leads into animations, and Skeleton keeps it while playing and queueing, so the
    // list must not change once the rig is in use.
    const auto animation = std::ranges::find(animations, animationName, &Animation::name);
    return animation == animations.end() ? nullptr : &*animation;
}

void SkeletonRig::ReadBone(const std::string& boneName, const Json& json) {
    json.AllowOnly({"parent", "position", "rotation", "scale", "color", "alpha", "active", "sprite", "spriteOffset",
                    "spriteScale", "additive"});
    Bone& bone = bones.emplace_back();
    bone.name = boneName;
    ReadIfPresent(json, "spriteOffset", bone.spriteOffset);
    ReadIfPresent(json, "spriteScale", bone.spriteScale);
    ReadIfPresent(json, "additive", bone.additive);

    Pose& pose = setupPose.emplace_back();
    ReadIfPresent(json, "position", pose.position);
    ReadIfPresent(json, "rotation", pose.rotation);
    ReadIfPresent(json, "scale", pose.scale);
    ReadIfPresent(json, "color", pose.color);
    ReadIfPresent(json, "alpha", pose.alpha);
    ReadIfPresent(json, "active", pose.active);
    if (const auto sprite = json.Find("sprite")) pose.sprite = ReadAsset<Sprite>(*sprite);
}

void SkeletonRig::OrderBones(const Json& where) {
    std::vector<size_t> depths(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        for (auto above = bones[i].parent; above; above = bones[*above].parent) {
            // Without a circle, a bone has fewer bones above it than the rig has in all. In a rig
            // of 3, a count of 4 therefore proves a circle, which would otherwise keep this loop
            // running.
            if (++depths[i] > bones.size()) where.Fail("the parents of \"" + bones[i].name + "\" go in a circle");
        }
    }
    parentsFirst.resize(bones.size());
    std::iota(parentsFirst.begin(), parentsFirst.end(), 0);
    // Sorted by depth, with ties left in the order of bones: depths of 2, 0 and 1 give 1, 2, 0.
    std::ranges::stable_sort(parentsFirst, {}, [&](size_t bone) { return depths[bone]; });
}

size_t SkeletonRig::RequireBone(const std::string& boneName, const Json& where) const {
    const std::optional<size_t> bone = FindBone(boneName);
    // Fail has to leave the function, as the result is read unchecked below.
    if (!bone) where.Fail("there is no bone \"" + boneName + '"');
    return *bone;
}

}  // namespace tf
