/*
 * Shakes its node around the position it had at creation. A start call sets the amplitude, and
 * OnUpdate then displaces the node at random on every second frame, with a smaller range each
 * time, until the shake is too faint and the node goes home.
 */
#include "client/battle/effects/chess_board_shake.h"

#include <cstdlib>

#include "platform/base/random.h"
#include "platform/host/input.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

namespace {

// Both decays are divisors. Starting at 0.5, the amplitude falls below kFaintestShake after 29
// steps, which is about 58 frames.
constexpr float kStepDecay = 1.085f;
constexpr float kJoltDecay = 1.07f;
constexpr float kFaintestShake = 0.05f;

float RandomBetween(float a, float b) {
    return tf::Lerp(a, b, tf::RandomFloat());
}

// The battle scene has one, on the node of its GameScene.
struct Latest final : tf::System {
    tf::Handle<ChessBoardShake> shake;
};

}  // namespace

ChessBoardShake* ChessBoardShake::OfScene() {
    return tf::Use<Latest>().shake;
}

void ChessBoardShake::Fields(tf::FieldList& fields) {
    fields("shake", shake_);
}

void ChessBoardShake::OnCreate() {
    tf::Use<Latest>().shake = this;
    // shake_ doubles as the running amplitude and ends at zero, so the configured value is kept
    // aside for StartShake.
    setShake_ = shake_;
    originalPos_ = node().Position();
}

void ChessBoardShake::StartShake() {
    shakeSwitch_ = true;
    shake_ = setShake_;
}

void ChessBoardShake::StartPieceShake(MatchThree::CoordinateInt coordinate, float shake_range) {
    shakeSwitch_ = true;
    shake_ = shake_range / 2.0f;
    if (std::abs(coordinate.column) == 1 && std::abs(coordinate.row) == 1) {
        Displace(tf::Vec2(0.0f), tf::Vec2(coordinate.column, coordinate.row) * shake_ / 2.0f);
    }
    shake_ /= kJoltDecay;
}

void ChessBoardShake::OnUpdate() {
    // For trying the amplitude out.
    if (tf::Input::KeyPressed(tf::Key::S)) StartShake();
    oddFrame_ = !oddFrame_;
    if (!shakeSwitch_ || !oddFrame_) return;

    Displace(tf::Vec2(-shake_ / 2.0f), tf::Vec2(shake_ / 2.0f));
    shake_ /= kStepDecay;
    if (shake_ >= kFaintestShake) return;
    shakeSwitch_ = false;
    shake_ = 0.0f;
    // The last displacement was random, so the node is set back exactly.
    node().SetPosition(originalPos_);
}

void ChessBoardShake::Displace(tf::Vec2 from, tf::Vec2 to) {
    // Measured from the original position and not the current one, so displacements do not add up.
    node().SetPosition(originalPos_ + tf::Vec3{RandomBetween(from.x, to.x), RandomBetween(from.y, to.y), 0.0f});
}
