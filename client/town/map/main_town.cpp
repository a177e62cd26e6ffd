/*
 * Keeps the town's buildings and map items, finds, places and removes them for callers, and while
 * resumed turns touches into camera moves. touches_ both owns the touch listeners and marks the
 * town as resumed, which is why Resume and Suspend test it. Buildings and items are held by
 * handles that can go null, and loops over them use Buildings() and MapItems(), which leave those
 * out. A drag or an accepted pinch goes to the camera controller and has the buildings swallow the
 * click.
 */
#include "client/town/map/main_town.h"

#include "client/shell/input/touch_manager.h"
#include "client/town/map/scene_reference.h"
#include "platform/ui/input/event_system.h"

void MainTown::Fields(tf::FieldList& fields) {
    fields("cameraController", cameraController)("starMesh", starMesh)("mapItemsRoot", mapItemsRoot);
    fields("templates", templates);
}

void MainTown::OnCreate() {
    root = node();
    if (const tf::Node* group = node().Find("buildings")) {
        for (Building* building : group->GetAllInChildren<Building>()) {
            // Inactive buildings are left out, and FindBuildingById does not know them until
            // AddBuilding brings them in.
            if (building->node().IsActive()) buildings_.emplace_back(building);
        }
    }
    // Here and not on the first frame, which would undo a Show or Resume that follows at once.
    Hide();
    if (starMesh) starMesh->SetEnabled(false);
}

void MainTown::OnDestroy() {
    Suspend();
    for (Building* building : Buildings()) building->RemoveClickListener();
    for (MapItemBase* item : MapItems()) item->RemoveClickListener();
}

void MainTown::SetCameraEnabled(bool enabled) {
    if (tf::Camera* camera = TownCamera()) camera->SetEnabled(enabled);
}

void MainTown::Resume() {
    if (touches_ || !cameraController) return;
    ListenToTouches();
    SetResumed(true);
}

void MainTown::Suspend() {
    if (!touches_) return;
    touches_.reset();
    Handle_OneTouchEndedHandler();  // the finger of a drag in progress will not be heard going up
    SetResumed(false);
}

void MainTown::SetResumed(bool resumed) {
    SetMapObjectsClickable(resumed);
    tf::Input::SetMultiTouchEnabled(resumed);
    if (starMesh) starMesh->SetEnabled(resumed);
}

void MainTown::SetMapObjectsClickable(bool clickable) {
    for (Building* building : Buildings()) building->SetClickable(clickable);
    for (MapItemBase* item : MapItems()) {
        // Other kinds keep whatever clickable state they have, on Resume and on Suspend.
        const bool isPrize = item->ItemType == MapItemType::box || item->ItemType == MapItemType::collectable;
        if (isPrize) item->SetClickable(clickable);
    }
}

std::vector<Building*> MainTown::Buildings() const {
    // A copy, so a loop over it is not upset when a call inside adds a building. Null handles are
    // dropped from the copy but stay in buildings_.
    std::vector<Building*> alive(buildings_.begin(), buildings_.end());
    std::erase(alive, nullptr);
    return alive;
}

void MainTown::AddBuilding(tf::Handle<Building> building) {
    // An id that is taken is ignored in silence. As ids start at 0, a second building that was
    // given none is not added.
    if (building && !FindBuildingById(building->id)) buildings_.push_back(building);
}

Building* MainTown::FindBuildingById(int buildingId) const {
    for (Building* building : Buildings()) {
        if (building->id == buildingId) return building;
    }
    return nullptr;
}

tf::Vec2 MainTown::GetBuildingScreenPosition(int buildingId) const {
    const Building* building = FindBuildingById(buildingId);
    if (!building || !TownCamera()) return {};
    return tf::Vec2(TownCamera()->WorldToScreenPoint(building->GetPosition()));
}

std::vector<MapItemBase*> MainTown::MapItems() const {
    std::vector<MapItemBase*> alive;
    for (const auto& [id, item] : mapItems_) {
        if (item) alive.push_back(item);
    }
    return alive;
}

MapItemBase* MainTown::GetMapItem(int mapItemId) const {
    const auto entry = mapItems_.find(mapItemId);
    return entry == mapItems_.end() ? nullptr : entry->second.Get();
}

MapItemBase* MainTown::PlaceMapItemAt(int mapItemId, MapItemType mapItemType, float mapX, float mapY) {
    tf::Node& parent = SceneReference<tf::Node>(mapItemsRoot, *this, "map items root");
    const tf::Vec3 position(mapX, mapY, parent.Position().z);
    MapItemBase* item = GetMapItem(mapItemId);
    // A live item under the id is moved and given the new type but not built anew: id 7 placed as
    // a box and then as a collectable stays the same object. A new one is built when the entry is
    // missing or its item is gone.
    if (!item) item = MapItemFactory::Create(mapItemId, mapItemType, templates, &parent);
    if (!item) return nullptr;
    item->SetPosition(position);
    item->ItemType = mapItemType;
    mapItems_[mapItemId] = item;
    return item;
}

bool MainTown::RemoveMapItem(int mapItemId) {
    if (MapItemBase* item = GetMapItem(mapItemId)) item->node().Destroy();
    // Also true when the item was already gone and just its entry was left.
    return mapItems_.erase(mapItemId) > 0;
}

void MainTown::SetMapItemVisible(MapItemType typeValue, bool visible) {
    for (MapItemBase* item : MapItems()) {
        if (item->ItemType == typeValue) item->SetVisible(visible);
    }
}

void MainTown::ListenToTouches() {
    // Made before the manager is looked up, so that without one the town still counts as resumed
    // and Suspend can undo the rest.
    touches_ = std::make_unique<tf::Scope>();
    TouchManager* manager = TouchManager::GetInstance();
    if (!manager) return;
    const tf::Scope* owner = touches_.get();
    manager->TwoTouchMovedHandler.Add(owner, [this, manager](tf::Vec2, float pinch) {
        Handle_TwoTouchMovedHandler(pinch, manager->GetMidPointOfTwoTouch());
    });
    manager->TwoTouchEndHandler.Add(owner, [this](tf::Vec2, float) { SwallowClicks(false); });
    manager->OneTouchBeginHandler.Add(owner, [this](tf::Vec2 at, float) { Handle_OneTouchBeginHandler(at); });
    manager->OneTouchMovedHandler.Add(owner, [this](tf::Vec2 at, float) { Handle_OneTouchMovedHandler(at); });
    manager->OneTouchEndedHandler.Add(owner, [this](tf::Vec2, float) { Handle_OneTouchEndedHandler(); });
}

// Everything that takes the pointer counts, a clickable map item too, except for the buildings.
bool MainTown::IsOverUI() const {
    const tf::EventSystem* events = tf::EventSystem::Current();
    return events && events->IsPointerOverObject() && std::ranges::none_of(Buildings(), &Building::IsPointerEnter);
}

void MainTown::Handle_OneTouchBeginHandler(tf::Vec2 position) {
    if (TakesTouches()) dragSartPosition_ = position;
}

void MainTown::Handle_OneTouchMovedHandler(tf::Vec2 position) {
    // (0, 0) stands for no drag, so a touch whose start was refused does not pan when it slides
    // on. Steps count from the last position: going from x 100 to 110 and then 125 gives the
    // camera 10 and 15.
    if (!TakesTouches() || dragSartPosition_ == tf::Vec2(0.0f) || position == dragSartPosition_) return;
    cameraController->Move(position - dragSartPosition_);
    dragSartPosition_ = position;
    SetDragging(true);
}

void MainTown::Handle_OneTouchEndedHandler() {
    dragSartPosition_ = tf::Vec2(0.0f);
    SetDragging(false);
}

void MainTown::Handle_TwoTouchMovedHandler(float pinch, tf::Vec2 midPoint) {
    // Zoom refuses a zero pinch, and a zoom out once the view spans the background, and the
    // buildings then get false. At the size limit it still answers true.
    if (TakesTouches()) SwallowClicks(cameraController->Zoom(pinch, midPoint));
}

void MainTown::SetDragging(bool dragging) {
    // Suspend comes here too, also from OnDestroy, when the controller may be gone.
    if (cameraController) cameraController->SetDragging(dragging);
    SwallowClicks(dragging);
}

void MainTown::SwallowClicks(bool swallow) {
    for (Building* building : Buildings()) building->ClearEventStateIfPressed(swallow);
}
