#include "client/views/views.h"

#include "client/battle/effects/fish_animation.h"
#include "client/battle/effects/lua_fish_animation.h"
#include "client/battle/pieces/element_property.h"
#include "client/views/effects/floating.h"
#include "platform/scene/component_types.h"

void RegisterViewComponents() {
    tf::RegisterComponent<ElementProperty>("ElementProperty");
    tf::RegisterComponent<FishAnimation>("FishAnimation");
    tf::RegisterComponent<Floating>("Floating");
}

void BindViews(tf::LuaModule& lua) {
    BindFishAnimation(lua);
}
