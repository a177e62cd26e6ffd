// The root of the town, through which scripts drive its camera, its buildings and its map items.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "client/town/map/building.h"
#include "client/town/map/camera_controller.h"
#include "client/town/map/map_item_factory.h"

// It starts hidden and suspended. Its buildings are those under the child "buildings". An operation on a building that
// is not listed does nothing, and completes at once.
class MainTown final : public tf::Component {
public:
    using Callback = std::function<void()>;

    tf::Handle<CameraController> cameraController;
    tf::Handle<tf::Node> root;
    tf::Handle<tf::Skeleton> starMesh;  // animated only while resumed
    tf::Handle<tf::Node> mapItemsRoot;
    MainTownTemplates templates;

    // Drawing and input are switched independently.
    void Show() { SetCameraEnabled(true); }
    void Hide() { SetCameraEnabled(false); }
    void Resume();
    void Suspend();
    // Of the map items, only boxes and collectables.
    void SetMapObjectsClickable(bool clickable);

    void AddBuilding(tf::Handle<Building> building);
    Building* FindBuildingById(int buildingId) const;
    tf::Vec2 GetBuildingScreenPosition(int buildingId) const;

    // An item that exists is moved and given the kind, but keeps its class. Null for an unknown kind.
    MapItemBase* PlaceMapItemAt(int mapItemId, MapItemType mapItemType, float mapX, float mapY);
    bool RemoveMapItem(int mapItemId);
    MapItemBase* GetMapItem(int mapItemId) const;
    void SetMapItemVisible(MapItemType typeValue, bool visible);

    // Speeds are world units a second; without a positive one the camera jumps.
    void MoveToBuilding(int buildingId, float speed, Callback onComplete);
    void MoveToPosition(float posX, float posY, float speed, Callback onComplete, tf::Ease ease);
    void MoveToMapPosition(float posX, float posY, float duration, Callback onComplete, tf::Ease ease);
    void LookAtBuilding(int buildingId);
    void Shake(Callback complete);

    // In is to the smallest size, out to the default one. A zero `lookAtPos` means none.
    void Zoom(bool isZoomIn, float duration, tf::Vec3 lookAtPos, Callback onComplete);
    void ZoomInFocusOnBuilding(int buildingId, float duration, Callback onComplete);
    void ZoomOutFocusOnBuilding(int buildingId, float duration, Callback onComplete);
    void RestoreToDefaultView(float duration, Callback onComplete);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Building*> Buildings() const;
    std::vector<MapItemBase*> MapItems() const;
    tf::Camera* TownCamera() const { return cameraController ? cameraController->TownCamera() : nullptr; }
    void SetCameraEnabled(bool enabled);
    void SetResumed(bool resumed);

    tf::Vec3 TranslateTownPositionToCameraPosition(float x, float y) const;
    void ZoomOnBuilding(bool isZoomIn, int buildingId, float duration, Callback onComplete);
    void ZoomTo(float size, bool isZoomIn, float duration, tf::Vec3 lookAtPos, Callback onComplete);

    void ListenToTouches();
    bool IsValid() const { return touches_ && cameraController; }
    bool IsOverUI() const;
    bool TakesTouches() const { return IsValid() && !IsOverUI(); }
    void Handle_OneTouchBeginHandler(tf::Vec2 position);
    void Handle_OneTouchMovedHandler(tf::Vec2 position);
    void Handle_OneTouchEndedHandler();
    void Handle_TwoTouchMovedHandler(float pinch, tf::Vec2 midPoint);
    void SetDragging(bool dragging);
    // A drag or a pinch is not a click on the building under the finger.
    void SwallowClicks(bool swallow);

    std::unique_ptr<tf::Scope> touches_;  // owns the touch listeners; exists while resumed
    tf::Vec2 dragSartPosition_{0.0f};     // zero without a drag
    std::vector<tf::Handle<Building>> buildings_;
    std::map<int, tf::Handle<MapItemBase>> mapItems_;
};
