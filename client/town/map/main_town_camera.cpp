/*
 * Carries out the camera orders of scripts: pans, zooms, jumps and shakes, all through
 * `cameraController`. A move to a building becomes a move to its position, a speed becomes a
 * duration, and MoveToMapPosition makes the tween; the zooms meet in ZoomTo in the same way. The
 * completion is handed down this chain, and the tween at its end, or the early exit that replaces
 * the tween, takes it over.
 */
#include "client/town/map/main_town.h"
#include "platform/base/event.h"

// Keeps the camera's own z, so a move to a town position only pans. It reads `cameraController`
// untested, so a caller must check it first, as both callers do.
tf::Vec3 MainTown::TranslateTownPositionToCameraPosition(float x, float y) const {
    return {x, y, cameraController->GetPosition().z};
}

void MainTown::MoveToBuilding(int buildingId, float speed, Callback onComplete) {
    const Building* building = FindBuildingById(buildingId);
    if (!building) return tf::CallCopy(onComplete);
    const tf::Vec3 target = building->GetPosition();
    MoveToPosition(target.x, target.y, speed, std::move(onComplete), tf::Ease::InOutCubic);
}

void MainTown::MoveToPosition(float posX, float posY, float speed, Callback onComplete, tf::Ease ease) {
    if (!cameraController) return tf::CallCopy(onComplete);
    const tf::Vec3 target = TranslateTownPositionToCameraPosition(posX, posY);
    // A duration can't be derived from a speed of zero or less, so the camera jumps and the move
    // counts as complete.
    if (speed <= 0.0f) {
        cameraController->LookAt(target, false);
        return tf::CallCopy(onComplete);
    }
    // Both points share the camera's z, so this is the distance across the map: 30 units at speed
    // 10 take 3 seconds.
    const float duration = glm::distance(target, cameraController->GetPosition()) / speed;
    MoveToMapPosition(posX, posY, duration, std::move(onComplete), ease);
}

void MainTown::MoveToMapPosition(float posX, float posY, float duration, Callback onComplete, tf::Ease ease) {
    CameraController* camera = cameraController;
    if (!camera) return tf::CallCopy(onComplete);
    const auto step = [camera](tf::Vec3 position) { camera->LookAt(position, false); };
    tf::Tweens(this)
        .Value(camera->GetPosition(), TranslateTownPositionToCameraPosition(posX, posY), duration, step)
        .SetTarget(camera)
        .SetEase(ease)
        .OnComplete(std::move(onComplete));
}

void MainTown::LookAtBuilding(int buildingId) {
    const Building* building = FindBuildingById(buildingId);
    // Jumps without a tween, and passes the building's own z, where MoveToBuilding passes the
    // camera's.
    if (building && cameraController) cameraController->LookAt(building->GetPosition(), false);
}

void MainTown::Shake(Callback complete) {
    if (!cameraController) return tf::CallCopy(complete);
    cameraController->StartShake(std::move(complete));
}

void MainTown::Zoom(bool isZoomIn, float duration, tf::Vec3 lookAtPos, Callback onComplete) {
    if (!cameraController) return tf::CallCopy(onComplete);
    const float size = isZoomIn ? cameraController->MinCameraSize() : cameraController->DefaultCameraSize();
    ZoomTo(size, isZoomIn, duration, lookAtPos, std::move(onComplete));
}

void MainTown::ZoomInFocusOnBuilding(int buildingId, float duration, Callback onComplete) {
    ZoomOnBuilding(true, buildingId, duration, std::move(onComplete));
}

void MainTown::ZoomOutFocusOnBuilding(int buildingId, float duration, Callback onComplete) {
    ZoomOnBuilding(false, buildingId, duration, std::move(onComplete));
}

void MainTown::ZoomOnBuilding(bool isZoomIn, int buildingId, float duration, Callback onComplete) {
    const Building* building = FindBuildingById(buildingId);
    if (!building) return tf::CallCopy(onComplete);
    Zoom(isZoomIn, duration, building->GetPosition(), std::move(onComplete));
}

void MainTown::RestoreToDefaultView(float duration, Callback onComplete) {
    constexpr float kSameShare = 1e-6f;
    if (!cameraController) return;
    const float size = cameraController->GetCurrentOrthographicSize();
    const float wanted = cameraController->DefaultCameraSize();
    // The tolerance is relative to the larger size: near size 10, a difference below 0.00001
    // counts as none, and no tween is made.
    if (std::abs(size - wanted) < kSameShare * std::max(size, wanted)) return tf::CallCopy(onComplete);
    // A smaller size is a closer view, so going from 8 to a default of 5 is a zoom in. The empty
    // position leaves the zoom without a point to look at.
    ZoomTo(wanted, size > wanted, duration, {}, std::move(onComplete));
}

// Needs a camera: both callers have tested `cameraController` before they come here.
void MainTown::ZoomTo(float size, bool isZoomIn, float duration, tf::Vec3 lookAtPos, Callback onComplete) {
    CameraController* camera = cameraController;
    const auto step = [camera, isZoomIn, lookAtPos](float to) { camera->ZoomAndLook(isZoomIn, to, lookAtPos); };
    tf::Tweens(this)
        .Value(camera->GetCurrentOrthographicSize(), size, duration, step)
        .SetTarget(camera)
        .OnComplete(std::move(onComplete));
}
