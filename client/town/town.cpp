/*
 * Makes the town's component types known to the scene system by name, and its functions known to
 * Lua. The two entry points are independent in this code: one fills the component registry, the
 * other passes a Lua module on to the binder of each area.
 */
#include "client/town/town.h"

#include "client/town/lua_town.h"
#include "client/town/machine/machine_part_data.h"
#include "client/town/machine/machine_part_scroll.h"
#include "client/town/map/culling_object.h"
#include "client/town/map/main_town.h"
#include "client/town/map/map_skeletons.h"
#include "client/town/map/path_actor.h"
#include "client/town/map/totem.h"
#include "client/town/puzzle/pull_main.h"
#include "client/town/puzzle/pull_mover.h"
#include "client/town/tower/scroll_script.h"
#include "platform/scene/component_types.h"

// The registered name is a string literal of its own, not derived from the type. Renaming a class
// therefore leaves its name here as it was, and whoever looks the component up by name depends on
// the literal. A new component of these areas needs its own line.
void RegisterTownComponents() {
    tf::RegisterComponent<CullingObject>("CullingObject");
    tf::RegisterComponent<ObjectClickable>("ObjectClickable");
    tf::RegisterComponent<SpriteBuilding>("SpriteBuilding");

    tf::RegisterComponent<Airship>("Airship");
    tf::RegisterComponent<Building>("Building");
    tf::RegisterComponent<CameraController>("CameraController");
    tf::RegisterComponent<MainTown>("MainTown");
    tf::RegisterComponent<MapBox>("MapBox");
    tf::RegisterComponent<MapDummy>("MapDummy");
    tf::RegisterComponent<MapGas>("MapGas");
    tf::RegisterComponent<MapItem>("MapItem");
    tf::RegisterComponent<MapItemBase>("MapItemBase");
    tf::RegisterComponent<MapSkeleton>("MapSkeleton");
    tf::RegisterComponent<PathActor>("PathActor");
    tf::RegisterComponent<PathSelector>("PathSelector");
    tf::RegisterComponent<Totem>("Totem");

    // The namespace is left out of the name, here and for the machine and puzzle types below, so
    // names have to be distinct across the namespaces, not just within one.
    tf::RegisterComponent<InfinityLevel::InfinityLevelConfig>("InfinityLevelConfig");
    tf::RegisterComponent<InfinityLevel::LevelEntry>("LevelEntry");
    tf::RegisterComponent<InfinityLevel::RenderCamera>("RenderCamera");
    tf::RegisterComponent<InfinityLevel::ScrollingWidget>("ScrollingWidget");
    tf::RegisterComponent<InfinityLevel::ScrollScript>("ScrollScript");
    tf::RegisterComponent<InfinityLevel::Tower>("Tower");

    tf::RegisterComponent<MachinePartData>("MachinePartData");
    tf::RegisterComponent<MachinePartScroll::MachinePartCell>("MachinePartCell");
    tf::RegisterComponent<MachinePartScroll::MachinePartScrollView>("MachinePartScrollView");

    tf::RegisterComponent<Puzzle::CollisionResultObject>("CollisionResultObject");
    tf::RegisterComponent<Puzzle::Pull::PullMain>("PullMain");
    tf::RegisterComponent<Puzzle::Pull::PullMover>("PullMover");
    tf::RegisterComponent<Puzzle::Pull::PullObject>("PullObject");
    tf::RegisterComponent<Puzzle::Pull::PullTrigger>("PullTrigger");
    tf::RegisterComponent<Puzzle::Pull::PullWatcher>("PullWatcher");
}

// The four binders add to the same module, which is passed by reference and not kept here.
void BindTown(tf::LuaModule& lua) {
    BindTownMap(lua);
    BindTower(lua);
    BindMachine(lua);
    BindPuzzle(lua);
}
