/*
 * Runs a pull puzzle by borrowing the camera's ray caster and passing clicks and drags on to the
 * touched object's handler. Starting the game takes the loan and opens the input, the first game
 * over closes both and informs the proxy, and destruction gives the ray caster back as it was
 * found.
 */
#include "client/town/puzzle/pull_main.h"

#include "client/town/map/layers.h"
#include "client/town/puzzle/pull_mover.h"
#include "platform/host/screen.h"
#include "platform/scene/world.h"

namespace Puzzle::Pull {
namespace {

constexpr float kInchesPerCentimeter = 0.39370078f;
constexpr float kDefaultDotsPerCentimeter = 37.795273f;

struct LatestGame : tf::System {
    tf::Handle<PullMain> game;
};

ITouchHandler* HandlerOn(const tf::Node* node) {
    return node ? node->Get<ITouchHandler>() : nullptr;
}

}  // namespace

void PullMain::Fields(tf::FieldList& fields) {
    fields("bindCamera", bindCamera)("isStartOnAwake", isStartOnAwake);
    fields("moveGestureDistanceLimit", moveGestureDistanceLimit);
}

void PullMain::OnCreate() {
    const float dpi = tf::Screen::Dpi();
    const float dotsPerCentimeter = dpi > 0.0f ? dpi * kInchesPerCentimeter : kDefaultDotsPerCentimeter;
    // At 160 dpi a limit of 0.8 cm is about 50.4 pixels. It is kept squared, about 2540, so that a
    // swipe can be compared without a square root.
    const float limit = dotsPerCentimeter * moveGestureDistanceLimit;
    distanceLimitInPixelsSquared_ = limit * limit;
    for (PullMover* mover : node().GetAllInChildren<PullMover>()) mover->RegisterGameMain(*this);
    if (isStartOnAwake) GameStart(std::make_shared<PuzzleGameProxy>());
}

void PullMain::GameStart(std::shared_ptr<PuzzleGameProxy> gameProxy) {
    gameProxy_ = std::move(gameProxy);
    if (!bindCamera) bindCamera = tf::Camera::Main();
    if (!bindCamera) return;
    // Borrowed only once, since a second loan would record the mask changed below as the one to
    // restore.
    if (!loan_.raycaster) BorrowRayCaster(bindCamera->node());
    loan_.raycaster->eventMask &= ~(1u << kIgnoreRaycastLayer);
    SetCasting(!isGameOver_);
    SetGameInputEnable(true);
}

void PullMain::BorrowRayCaster(tf::Node& cameraNode) {
    auto* existing = cameraNode.Get<tf::ColliderRayCaster>();
    PullMain* previous = std::exchange(tf::Use<LatestGame>().game, this);
    if (!existing) {
        loan_ = {.raycaster = cameraNode.Add<tf::ColliderRayCaster>(), .wasAdded = true};
    } else if (previous && previous->loan_.raycaster.Get() == existing) {
        // A game that is started again is made in the frame whose end destroys the old one.
        loan_ = std::exchange(previous->loan_, {});
    } else {
        loan_ = {.raycaster = existing, .wasEnabled = existing->Enabled(), .historyLayerMask = existing->eventMask};
    }
}

void PullMain::OnDestroy() {
    if (!loan_.raycaster) return;
    if (loan_.wasAdded) return loan_.raycaster->Destroy();
    loan_.raycaster->eventMask = loan_.historyLayerMask;
    SetCasting(loan_.wasEnabled);
}

void PullMain::SetCasting(bool casting) {
    if (loan_.raycaster) loan_.raycaster->SetEnabled(casting);
}

void PullMain::GameOver(bool isWin) {
    if (std::exchange(isGameOver_, true)) return;
    SetCasting(false);
    isStart_ = false;
    // The local copy keeps the proxy alive through the call, even if the call lets go of this
    // puzzle.
    if (const std::shared_ptr<PuzzleGameProxy> proxy = gameProxy_) proxy->ProcessGameOver(isWin);
}

void PullMain::OnPointerClick(const tf::PointerEvent& event) {
    ITouchHandler* handler = HandlerOn(event.hit.node);
    if (isStart_ && !event.dragging && handler) handler->OnGestureTap();
}

void PullMain::OnBeginDrag(const tf::PointerEvent& event) {
    if (!isStart_ || !HandlerOn(event.hit.node)) return;
    touched_ = event.hit.node;
    touchStartPos_ = event.position;
}

void PullMain::OnDrag(const tf::PointerEvent& event) {
    ITouchHandler* handler = HandlerOn(touched_);
    const tf::Vec2 swipe = event.position - touchStartPos_;
    // The swipe is measured from where the drag began, and each further drag event beyond the
    // limit calls the handler again. With a limit of 2540, 30 pixels across and 40 up give 2500
    // and do nothing yet.
    if (isStart_ && handler && glm::dot(swipe, swipe) > distanceLimitInPixelsSquared_) handler->OnGestureMove(swipe);
}

}  // namespace Puzzle::Pull
