// Figures that walk across the town, and the paths that they walk on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/town/map/camera_controller.h"
#include "platform/motion/curve.h"
#include "platform/render/sprite_renderer.h"

// Owns the town's authored paths, and recycles the straight ones that it makes.
class PathSelector final : public tf::Component {
public:
    std::vector<tf::Handle<tf::BezierPath>> presetPaths;

    int PresetPathsCount() const { return static_cast<int>(presetPaths.size()); }
    // Null for an index out of range.
    tf::BezierPath* GetPresetPath(int pathIndex) const;
    tf::BezierPath& GeneratePath(tf::Vec3 wayPoint1, tf::Vec3 wayPoint2);
    bool IsGeneratePath(const tf::BezierPath* path) const;
    // Leaves a preset path alone.
    void ReleasePath(tf::BezierPath& path);

    void Fields(tf::FieldList& fields) override { fields("presetPaths", presetPaths); }

private:
    tf::BezierPath& Get();
    void Recycle(tf::BezierPath& path);

    std::vector<tf::Handle<tf::BezierPath>> generatePaths_;
    std::vector<tf::Handle<tf::BezierPath>> cachePaths_;
};

// A new walk ends the one before it, whose completion is then never called. Speeds are world units a second.
class PathActor final : public tf::Component {
public:
    using Callback = std::function<void()>;

    tf::Handle<PathSelector> pathSelector;
    tf::Handle<CameraController> followCamera;  // optional
    Callback OnWalkComplete;

    void SetActorSprite(const std::string& spriteName);
    void WalkByPath(int pathIndex, float speed, Callback onComplete);
    void WalkByPoints(float fromX, float fromY, float toX, float toY, float speed, Callback onComplete);
    // (0, 0) for an index out of range.
    tf::Vec2 GetPathEndPoint(int pathIndex) const;
    void SetAnimation(bool isFadeIn, float duration);

    void Fields(tf::FieldList& fields) override { fields("pathSelector", pathSelector)("followCamera", followCamera); }

private:
    void OnCreate() override { spriteRenderer_ = node().GetInChildren<tf::SpriteRenderer>(); }
    void OnUpdate() override;
    void OnDestroy() override { SetPathDirty(); }

    // Throws, naming the walker, when the scene set none.
    PathSelector& Selector() const;
    void BeginWalk(float speed, Callback onComplete);
    void SetPathDirty();

    tf::Handle<tf::BezierPath> currentPath_;
    float speed_ = 5.0f;
    float distanceTravelled_ = 0.0f;
    tf::Handle<tf::SpriteRenderer> spriteRenderer_;
};
