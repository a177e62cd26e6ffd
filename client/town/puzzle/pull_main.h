// The root of a pull puzzle: it turns taps and swipes into gestures on its objects, and reports the result once.
#pragma once

#include <cstdint>
#include <memory>

#include "client/town/puzzle/puzzle_game.h"
#include "platform/physics/collider_ray_caster.h"
#include "platform/render/camera.h"

namespace Puzzle::Pull {

class PullMain final : public PuzzleMainEntry, public tf::ClickHandler, public tf::DragHandler {
public:
    tf::Handle<tf::Camera> bindCamera;  // by default the main one
    bool isStartOnAwake = false;
    float moveGestureDistanceLimit = 0.8f;  // centimetres

    void GameStart(std::shared_ptr<PuzzleGameProxy> gameProxy) override;
    void GameOver(bool isWin) override;
    void SetGameInputEnable(bool isEnable) override { isStart_ = isEnable && !isGameOver_; }
    bool IsGameOver() const override { return isGameOver_; }

    void OnPointerClick(const tf::PointerEvent& event) override;
    void OnBeginDrag(const tf::PointerEvent& event) override;
    void OnDrag(const tf::PointerEvent& event) override;
    void OnEndDrag(const tf::PointerEvent& /*event*/) override { touched_ = nullptr; }

    void Fields(tf::FieldList& fields) override;

private:
    // The camera's ray caster, and how to leave it when the puzzle goes.
    struct Loan {
        tf::Handle<tf::ColliderRayCaster> raycaster;
        bool wasAdded = false;
        bool wasEnabled = true;
        uint32_t historyLayerMask = 0;
    };

    void OnCreate() override;
    void OnEnable() override { SetCasting(!isGameOver_); }
    void OnDisable() override { SetCasting(false); }
    void OnDestroy() override;

    void BorrowRayCaster(tf::Node& cameraNode);
    void SetCasting(bool casting);

    float distanceLimitInPixelsSquared_ = 0.0f;
    Loan loan_;
    tf::Vec2 touchStartPos_{0.0f};
    tf::Handle<tf::Node> touched_;
    std::shared_ptr<PuzzleGameProxy> gameProxy_;
    bool isStart_ = false;
    bool isGameOver_ = false;
};

}  // namespace Puzzle::Pull
