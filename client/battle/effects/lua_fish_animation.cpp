#include "client/battle/effects/lua_fish_animation.h"

#include "client/battle/effects/fish_animation.h"
#include "platform/scene/node.h"
#include "platform/script/binder.h"

using tf::Vec3;

namespace {

// A component lives on a node: made by a script, it flies the node given, or a node of its own at the top of the world.
FishAnimation* Make(std::optional<tf::Node*> node) {
    tf::Node& carrier = node ? **node : tf::Node::Create("FishAnimation");
    return &carrier.Add<FishAnimation>();
}

}  // namespace

void BindFishAnimation(tf::LuaModule& lua) {
    using Self = FishAnimation;
    lua.Class<Self, tf::Component>("FishAnimation")
        .Constructor(&Make)
        .Method("initdata", &Self::initdata)
        .Method("Play", [](Self& self, Vec3 target, Vec3 start, MatchThree::FishMixType mix, int index,
                           std::optional<float> /*angle*/) { self.Play(target, start, mix, index); })
        .Method("PlayBezierFly", &Self::PlayBezierFly)
        .Method("PlayBezierRewardFly", &Self::PlayBezierRewardFly)
        .Method("GenerateArchimedeanSpirals",
                [](const Self& self, const tf::LuaValue& /*points*/, Vec3 centre, float circles, float a, float b,
                   const tf::LuaValue& /*target*/, float time, float startangle) {
                    return self.GenerateArchimedeanSpirals(centre, circles, a, b, time, startangle);
                })
        .Static("V3RotateAround", &Self::V3RotateAround);
}
