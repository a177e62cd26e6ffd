/*
 * Registers the town map's classes with the script module under the names that scripts use.
 * BindTownMap is the entry; it registers ObjectClickable first, and within the groups too a base
 * comes before the classes that name it. The strings are what scripts depend on, odd spellings
 * such as SetBuidlingState included, so renaming a C++ member must leave its string as it is.
 */
#include "client/town/lua_town.h"
#include "client/town/map/main_town.h"
#include "client/town/map/map_skeletons.h"
#include "client/town/map/path_actor.h"
#include "client/town/map/totem.h"
#include "platform/script/binder.h"

namespace {

// The templates sit in a struct inside MainTown, where a pointer to a member of MainTown cannot
// reach them. Taking the struct's member as a template argument makes a getter for each from one
// definition.
template <tf::Handle<tf::Node> MainTownTemplates::*kTemplate>
tf::Node* TemplateOf(const MainTown& town) {
    return town.templates.*kTemplate;
}

void BindMainTown(tf::LuaModule& lua) {
    // Scripts can write root, but MapItemsRoot and the templates are for reading.
    // FindBuildingById, GetMapItem and PlaceMapItemAt can answer null, so a script has to test the
    // result. GetBuildingScreenPosition answers (0, 0) when the building or the camera is not
    // there.
    lua.Class<MainTown, tf::Component>("MainTown")
        .Field("cameraController", &MainTown::cameraController)
        .Field("root", &MainTown::root)
        .ReadOnly("MapItemsRoot", &MainTown::mapItemsRoot)
        .Property("TemplateMist", &TemplateOf<&MainTownTemplates::templateMist>)
        .Property("TemplateMapItem", &TemplateOf<&MainTownTemplates::templateMapItem>)
        .Property("TemplateMapBox", &TemplateOf<&MainTownTemplates::templateMapBox>)
        .Property("TemplateMapGas", &TemplateOf<&MainTownTemplates::templateMapGas>)
        .Method("AddBuilding", &MainTown::AddBuilding)
        .Method("Show", &MainTown::Show)
        .Method("Hide", &MainTown::Hide)
        .Method("Resume", &MainTown::Resume)
        .Method("Suspend", &MainTown::Suspend)
        .Method("SetMapObjectsClickable", &MainTown::SetMapObjectsClickable)
        .Method("MoveToBuilding", &MainTown::MoveToBuilding)
        .Method("MoveToPosition", &MainTown::MoveToPosition)
        .Method("MoveToMapPosition", &MainTown::MoveToMapPosition)
        .Method("PlaceMapItemAt", &MainTown::PlaceMapItemAt)
        .Method("RemoveMapItem", &MainTown::RemoveMapItem)
        .Method("GetMapItem", &MainTown::GetMapItem)
        .Method("SetMapItemVisible", &MainTown::SetMapItemVisible)
        .Method("Shake", &MainTown::Shake)
        .Method("LookAtBuilding", &MainTown::LookAtBuilding)
        .Method("ZoomInFocusOnBuilding", &MainTown::ZoomInFocusOnBuilding)
        .Method("ZoomOutFocusOnBuilding", &MainTown::ZoomOutFocusOnBuilding)
        .Method("Zoom", &MainTown::Zoom)
        .Method("RestoreToDefaultView", &MainTown::RestoreToDefaultView)
        .Method("FindBuildingById", &MainTown::FindBuildingById)
        .Method("GetBuildingScreenPosition", &MainTown::GetBuildingScreenPosition);

    // Move, LookAt and Zoom leave the camera as it is until the late update, so GetPosition called
    // straight after them still gives the old place. UpdateCamera applies what is pending at once
    // but neither checks nor drops it; the late update does that. MinCameraSize is 0 until the
    // screen adapter has reported. A second changed callback replaces the first.
    lua.Class<CameraController, tf::Component>("CameraController")
        .Property("townCamera", &CameraController::TownCamera)
        .Property("MaxCameraSize", &CameraController::MaxCameraSize)
        .Property("MinCameraSize", &CameraController::MinCameraSize)
        .Property("DefaultCameraSize", &CameraController::DefaultCameraSize)
        .Property("ViewBounds", &CameraController::ViewBounds)
        .Method("SetCameraChangedCallback", &CameraController::SetCameraChangedCallback)
        .Method("SetDragging", &CameraController::SetDragging)
        .Method("GetPosition", &CameraController::GetPosition)
        .Method("GetCurrentOrthographicSize", &CameraController::GetCurrentOrthographicSize)
        .Method("GetCameraViewWidthAndHeight", &CameraController::GetCameraViewWidthAndHeight)
        .Method("Move", &CameraController::Move)
        .Method("LookAt", &CameraController::LookAt)
        .Method("Zoom", &CameraController::Zoom)
        .Method("ZoomAndLook", &CameraController::ZoomAndLook)
        .Method("ZoomFocusOnScreenPoint", &CameraController::ZoomFocusOnScreenPoint)
        .Method("StartShake", &CameraController::StartShake)
        .Method("IsOutOfBoundary", &CameraController::IsOutOfBoundary)
        .Method("CheckBoundary", &CameraController::CheckBoundary)
        .Method("UpdateViewBounds", &CameraController::UpdateViewBounds)
        .Method("UpdateCamera", &CameraController::UpdateCamera);

    lua.Class<PathActor, tf::Component>("PathActor")
        .Field("OnWalkComplete", &PathActor::OnWalkComplete)
        .Method("SetActorSprite", &PathActor::SetActorSprite)
        .Method("WalkByPath", &PathActor::WalkByPath)
        .Method("WalkByPoints", &PathActor::WalkByPoints)
        .Method("GetPathEndPoint", &PathActor::GetPathEndPoint)
        .Method("SetAnimation", &PathActor::SetAnimation);
}

// Kinds and states are not bound as enumerations: a number outside them has a meaning, and is no error.
void BindMapItems(tf::LuaModule& lua) {
    // MainTown hands out items as MapItemBase, so the interface that the kinds share is bound
    // here. Writing ItemType changes whether SetMapItemVisible and SetMapObjectsClickable reach
    // the item. Writing MapItemId does not move it in MainTown's map, which keeps the id it was
    // placed under.
    lua.Class<MapItemBase, ObjectClickable>("MapItemBase")
        .Field("MapItemId", &MapItemBase::MapItemId)
        .Field("ItemType", &MapItemBase::ItemType)
        .Property("Height", &MapItemBase::Height)
        .Property("HitBox", &MapItemBase::HitBox)
        .Method("SetSprite", &MapItemBase::SetSprite)
        .Method("LoadRes", &MapItemBase::LoadRes)
        .Method("PlayAnimation", &MapItemBase::PlayAnimation)
        .Method("GetItemPosition", &MapItemBase::GetItemPosition)
        .Method("GetBoxTopCenterPosition", &MapItemBase::GetBoxTopCenterPosition)
        .Method("SetClickable", &MapItemBase::SetClickable)
        .Method("SetPosition", &MapItemBase::SetPosition)
        .Method("SetVisible", &MapItemBase::SetVisible)
        .Method("IsInteractWithPoint", &MapItemBase::IsInteractWithPoint);
    lua.Class<MapItem, MapItemBase>("MapItem");
    lua.Class<MapBox, MapItemBase>("MapBox").Method("OnCulling", &MapBox::OnCulling);
    lua.Class<MapSkeleton, MapItemBase>("MapSkeleton").Method("OnCulling", &MapSkeleton::OnCulling);
}

void BindBuildings(tf::LuaModule& lua) {
    // Bound as a sibling of Building and not as a kind of it, so AddBuilding, which takes a
    // Building, is not for it.
    lua.Class<SpriteBuilding, ObjectClickable>("SpriteBuilding").Method("SetClickable", &SpriteBuilding::SetClickable);
    // Level is plain data, so writing it plays no animation by itself, whereas freeze, Clickable
    // and MistTransform run their setters. The virtual methods reach the overrides: with 4 levels
    // a building at Level 2 answers 3 for NextLevel, while an Airship at Level 1 answers 1 and is
    // at its top.
    lua.Class<Building, ObjectClickable>("Building")
        .Field("id", &Building::id)
        .Field("Level", &Building::Level)
        .Field("fxSlot", &Building::fxSlot)
        .Field("mistSlot", &Building::mistSlot)
        .Field("indicatorTopSlot", &Building::indicatorTopSlot)
        .Field("fxUnlockSlot", &Building::fxUnlockSlot)
        .Property("NextLevel", &Building::NextLevel)
        .Property("IsMaxLevel", &Building::IsMaxLevel)
        .Property("MeshSkeleton", &Building::MeshSkeleton)
        .Property("freeze", &Building::Freeze, &Building::SetFreeze)
        .Property("Clickable", &Building::Clickable, &Building::SetClickable)
        .Property("MistTransform", &Building::MistTransform, &Building::SetMistTransform)
        .Method("GetMaxLevel", &Building::GetMaxLevel)
        .Method("SetBuidlingState", &Building::SetBuidlingState)
        .Method("PlayLevelAnimation", &Building::PlayLevelAnimation)
        .Method("Upgrade", &Building::Upgrade)
        .Method("GetPosition", &Building::GetPosition)
        .Method("GetBuildingSize", &Building::GetBuildingSize)
        .Method("IsInteractWithPoint", &Building::IsInteractWithPoint)
        .Method("OnCulling", &Building::OnCulling);
    // Its own GetMaxLevel and SetBuidlingState need no entry here, since the calls bound for
    // Building are virtual.
    lua.Class<Airship, Building>("Airship").Method("SimulateClick", &Airship::SimulateClick);
    // The slot's script name is spelled differently from the member, so a search for one does not
    // find the other.
    lua.Class<Totem, Building>("Totem")
        .ReadOnly("CollectableSlot", &Totem::colllectableSlot)
        .Method("PlayTotemCollectFx", &Totem::PlayTotemCollectFx)
        .Method("ShowTip", &Totem::ShowTip);
}

}  // namespace

void BindTownMap(tf::LuaModule& lua) {
    // Registered ahead of MapItemBase, SpriteBuilding and Building, which name it as their base.
    // Listeners on MainTown's buildings and map items are removed when the town is destroyed.
    lua.Class<ObjectClickable, tf::Component>("ObjectClickable")
        .Property("Active", &ObjectClickable::Active, &ObjectClickable::SetActive)
        .Property("interactable", &ObjectClickable::IsInteractable, &ObjectClickable::SetInteractable)
        .Method("AddClickListener", &ObjectClickable::AddClickListener)
        .Method("RemoveClickListener", &ObjectClickable::RemoveClickListener);
    BindMainTown(lua);
    BindMapItems(lua);
    BindBuildings(lua);
}
