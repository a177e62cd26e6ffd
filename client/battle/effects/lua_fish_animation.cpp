#include "client/battle/effects/lua_fish_animation.h"

#include "client/battle/effects/fish_animation.h"
#include "platform/script/binder.h"

using tf::Vec3;

void BindFishAnimation(tf::LuaModule& lua) {
    using Self = FishAnimation;
    lua.Class<Self, tf::Component>("FishAnimation")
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
