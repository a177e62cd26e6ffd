/*
 * Plays one beam and returns it when its time is up. A Play call restores both halves, places the
 * node and schedules Dispose; while the beam runs, PlayBrokenAt may swap either half for its
 * broken end. LeftId and RightId must be set before that, since they are how a half is found.
 */
#include "client/battle/effects/break_effect.h"

#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/log/log.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/fields.h"

namespace MatchEffect {

using tf::Node;
using tf::Vec3;

namespace {

void ShowHalf(Node* half, Node* brokenEnd, bool whole) {
    if (half) half->SetActive(whole);
    if (brokenEnd) brokenEnd->SetActive(!whole);
}

void BreakHalf(Node* half, Node* brokenEnd, Vec3 position) {
    // Placed before it is shown, so that it does not appear at its former position. Either node
    // may be absent.
    if (brokenEnd) brokenEnd->SetPosition(position);
    ShowHalf(half, brokenEnd, false);
}

}  // namespace

void BreakEffect::Fields(tf::FieldList& fields) {
    fields("left", left)("right", right)("leftBrokenEffect", leftBrokenEffect)("rightBrokenEffect", rightBrokenEffect);
    fields("lifeSeconds", lifeSeconds);
}

void BreakEffect::OnCreate() {
    SetGroupOrder(&node(), BattleOrderInLayer::Effect_Horizontal_Frame_Head);
}

void BreakEffect::PlayHorizontalMatch(Vec3 position) {
    isHorizontal = true;
    PlayBreakLine(position);
}

void BreakEffect::PlayVerticalMatch(Vec3 position) {
    isHorizontal = false;
    PlayBreakLine(position);
}

void BreakEffect::PlayBreakLine(Vec3 position) {
    // The end of a battle returns the node to its pool as it is.
    Reset();
    node().SetPosition(position);
    if (!isHorizontal) Turn(&node(), -90.0f);
    tf::Tweens(this).After(lifeSeconds, [this] { Dispose(); });
}

void BreakEffect::PlayBrokenAt(Vec3 brokenPosition, uint64_t brokenId) {
    const tf::Vec2 halfTile = TileSize() * 0.5f;
    // Points from the left half's side towards the right's, which is downwards for an upright
    // beam. With tiles 80 wide and the obstacle centred at x = 100, a left half ends at 140 and a
    // right half at 60, each on the edge facing the beam's origin.
    const Vec3 towardsRight = isHorizontal ? Vec3(halfTile.x, 0.0f, 0.0f) : Vec3(0.0f, -halfTile.y, 0.0f);
    if (brokenId == LeftId) {
        BreakHalf(left, leftBrokenEffect, brokenPosition + towardsRight);
    } else if (brokenId == RightId) {
        BreakHalf(right, rightBrokenEffect, brokenPosition - towardsRight);
    } else {
        Log::LogError("[match] break effect could not found the broken id: " + std::to_string(brokenId));
    }
}

void BreakEffect::Dispose() {
    if (!OnDespawn) return;
    Reset();
    // Called through a copy, so the function stays alive even if the callback replaces or clears
    // OnDespawn.
    const auto despawn = OnDespawn;
    despawn(*this);
}

void BreakEffect::Reset() {
    ShowHalf(left, leftBrokenEffect, true);
    ShowHalf(right, rightBrokenEffect, true);
}

}  // namespace MatchEffect
