/*
 * Moves a figure along a Bezier path a little each frame, and pools the straight paths made for
 * walks between two points. Starting a walk ends the current one and hands its path back, then
 * takes a preset or a generated path from the selector. The update adds distance until the path's
 * length is reached, releases the path and calls the completion. A generated path moves between
 * two lists, one for paths in use and one for spares, while a preset path enters neither.
 */
#include "client/town/map/path_actor.h"

#include <array>
#include <stdexcept>

#include "client/shell/log/log.h"
#include "client/town/map/scene_reference.h"
#include "client/town/map/town_assets.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/world.h"

tf::BezierPath* PathSelector::GetPresetPath(int pathIndex) const {
    return pathIndex >= 0 && pathIndex < PresetPathsCount() ? presetPaths[pathIndex].Get() : nullptr;
}

tf::BezierPath& PathSelector::GeneratePath(tf::Vec3 wayPoint1, tf::Vec3 wayPoint2) {
    tf::BezierPath& path = Get();
    path.SetAnchors(std::array{wayPoint1, wayPoint2});
    generatePaths_.emplace_back(path);
    return path;
}

bool PathSelector::IsGeneratePath(const tf::BezierPath* path) const {
    return std::ranges::find(generatePaths_, path, &tf::Handle<tf::BezierPath>::Get) != generatePaths_.end();
}

void PathSelector::ReleasePath(tf::BezierPath& path) {
    // A path that was released before is no longer in the list, so a second release stops here
    // just as a preset path does.
    if (!IsGeneratePath(&path)) return;
    Recycle(path);
    std::erase_if(generatePaths_, [&](const tf::BezierPath* made) { return made == &path; });
}

tf::BezierPath& PathSelector::Get() {
    // Spares whose path has been destroyed read as null, and are dropped so that back() below
    // gives a live one.
    std::erase_if(cachePaths_, [](const tf::BezierPath* spare) { return !spare; });
    if (cachePaths_.empty()) return tf::Node::Create("path", &node()).Add<tf::BezierPath>();
    tf::BezierPath& path = *cachePaths_.back();
    cachePaths_.pop_back();
    path.node().SetActive(true);
    return path;
}

void PathSelector::Recycle(tf::BezierPath& path) {
    if (!cachePaths_.empty() && cachePaths_.back().Get() == &path) {
        throw std::logic_error("Internal error. Trying to destroy path that is already released to pool.");
    }
    path.node().SetActive(false);
    cachePaths_.emplace_back(path);
}

void PathActor::SetActorSprite(const std::string& spriteName) {
    WhenSpriteLoaded(this, spriteName, [this](std::shared_ptr<tf::Sprite> sprite) {
        if (spriteRenderer_) spriteRenderer_->sprite = std::move(sprite);
    });
}

PathSelector& PathActor::Selector() const {
    return SceneReference<PathSelector>(pathSelector, *this, "path selector");
}

void PathActor::BeginWalk(float speed, Callback onComplete) {
    SetPathDirty();
    distanceTravelled_ = 0.0f;
    speed_ = speed;
    OnWalkComplete = std::move(onComplete);
}

void PathActor::WalkByPath(int pathIndex, float speed, Callback onComplete) {
    PathSelector& selector = Selector();
    // The selector is fetched first, so that a missing one throws while the old walk is still
    // intact.
    BeginWalk(speed, std::move(onComplete));
    currentPath_ = selector.GetPresetPath(pathIndex);
    if (!currentPath_) Log::LogWarning("Can not found preset path index: " + std::to_string(pathIndex));
}

void PathActor::WalkByPoints(float fromX, float fromY, float toX, float toY, float speed, Callback onComplete) {
    PathSelector& selector = Selector();
    // Ending the old walk before GeneratePath lets its straight path be reused at once for this
    // one.
    BeginWalk(speed, std::move(onComplete));
    const float z = node().Position().z;
    currentPath_ = selector.GeneratePath({fromX, fromY, z}, {toX, toY, z});
}

tf::Vec2 PathActor::GetPathEndPoint(int pathIndex) const {
    const tf::BezierPath* path = Selector().GetPresetPath(pathIndex);
    return path ? tf::Vec2(path->PointAtFraction(1.0f)) : tf::Vec2(0.0f);
}

void PathActor::SetAnimation(bool isFadeIn, float duration) {
    tf::SpriteRenderer* renderer = spriteRenderer_;
    if (!renderer || !renderer->sprite) return;
    const float to = isFadeIn ? 1.0f : 0.0f;
    tf::Tweens(renderer).Value(1.0f - to, to, duration, [renderer](float alpha) { renderer->color.a = alpha; });
}

void PathActor::SetPathDirty() {
    tf::BezierPath* path = std::exchange(currentPath_, nullptr);
    if (!path) return;
    // Reads the handle instead of calling Selector(), since OnDestroy comes here too and must not
    // throw when the selector is gone.
    if (pathSelector) pathSelector->ReleasePath(*path);
    OnWalkComplete = nullptr;
}

void PathActor::OnUpdate() {
    if (!currentPath_) return;
    // At speed 5 and a frame of 0.02 seconds this adds 0.1 units.
    distanceTravelled_ += speed_ * tf::Time().delta;
    node().SetPosition(currentPath_->PointAtDistance(distanceTravelled_));
    if (followCamera) followCamera->LookAt(node().Position(), false);
    if (distanceTravelled_ < currentPath_->Length()) return;

    // Released first, so that the completion can start the next walk.
    const Callback complete = OnWalkComplete;
    SetPathDirty();
    tf::CallCopy(complete);
}
