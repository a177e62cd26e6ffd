// A view of the world that fills the screen. It looks along its node's z axis, with x to the right and y up.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // Of length 1.
};

// The conversions work on a disabled camera too. The z of a screen point is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFF;

    // The running camera with `isMain`, or null.
    static Camera* Main();

    bool isMain = false;
    // Cameras draw from the lowest depth to the highest, each over what is there.
    float depth = 0;
    // Fills the screen first. Without one, the picture of the cameras before shows through.
    std::optional<Color> background;
    // A bit for each layer of nodes that it draws. Authored as this number, or as "layers": [0, 5].
    uint32_t cullingMask = kAllLayers;
    // An orthographic camera also sees what is behind it, as far as `farClip`.
    bool orthographic = true;
    float orthographicSize = 9.6f;  // Half the height of the view, in world units.
    float fieldOfView = 60;         // Degrees from the bottom to the top, in perspective.
    float nearClip = 0.3f;
    float farClip = 1000;

    // Width over height.
    float Aspect() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Mat4 WorldToClip() const;

    bool SeesLayer(int layer) const { return (cullingMask >> layer & 1) != 0; }
    // False when a rectangle of the plane z = 0, taken to the world by `toWorld`, is wholly outside the view.
    bool Sees(const Rect& area, const Mat4& toWorld = Mat4(1)) const;

    void Fields(FieldList& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Half the width and height of the view at that distance.
    Vec2 HalfView(float distance) const;

    std::optional<std::vector<int>> authoredLayers_;
};

}  // namespace tf
