/*
 * Plays the end of matched chains. ShowChains takes the chains in order and passes each to
 * handleChainMatchShowAnimate, which either bursts the pieces or, if the chain made a special,
 * merges them into it. In a merge the pieces slide to the special while it keeps its old look,
 * then it changes and bounces. Copies fly to the mission panel for the pieces that counted,
 * because the merged nodes themselves are released.
 */
#include "client/battle/match/chains.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/collect_flight.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/match/piece_removal.h"
#include "client/battle/pieces/piece_kinds.h"
#include "client/battle/pieces/piece_moves.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/mission_targets.h"
#include "client/battle/stage/nodes.h"
#include "platform/motion/tween/tween.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

// Seconds between the mission flights of one chain.
constexpr float kFlightGap = 0.1f;
constexpr float kMergeTime = 10 * kUnitTime;
constexpr float kSwollen = 1.2f;
constexpr float kSqueezed = 0.8f;

// Needs gem_1 to gem_8 to be consecutive in the enum. Cascade 1 gives gem_1 and cascade 3 gives
// gem_1 + 2, which is gem_3. Anything outside 1 to 8, including 0, gives gem_8.
BattleSound CascadeNote(int cascade) {
    constexpr int kNotes = 8;
    if (cascade < 1 || cascade > kNotes) return BattleSound::gem_8;
    return static_cast<BattleSound>(static_cast<int>(BattleSound::gem_1) + cascade - 1);
}

// The delay grows only after a piece that counts for a mission. If the first and third of four
// pieces count, their delays are 0, 0.1, 0.1 and 0.2 seconds. Skipped pieces still use up an
// index.
void RemoveEach(const std::vector<Pieces*>& pieces) {
    float delay = 0.0f;
    for (int index = 0; index < std::ssize(pieces); ++index) {
        const Pieces* piece = pieces[index];
        if (!piece || piece->isMatchStateNone()) continue;
        piecesMatchCommonAnimate(*piece, delay, index);
        if (piece->MatchCompleteMission) delay += kFlightGap;
    }
}

void MergeInto(const Pieces& piece, Vec3 position) {
    Node* node = NodeOf(&piece);
    if (!node) return;
    // A move still running would pull the node against the merge, so it is stopped first.
    StopPieceMove(*node, piece.ObjUUID());
    node->SetLocalScale(Vec3(kSwollen));
    SetOrder(node, BattleOrderInLayer::PiecesCombine);
    BattleTweens().Scale(node, kSqueezed, kMergeTime);
    BattleTweens().LocalMove(node, position, kMergeTime).OnComplete([node] {
        SetOrder(node, BattleOrderInLayer::Pieces);
        ReleaseNode(node);
    });
}

// The node keeps its old look until the others have merged into it.
void GrowIntoSpecial(const Pieces& special, Node& node) {
    // The properties change now and the sprite changes in OnComplete, after the same kMergeTime
    // that the other pieces need to arrive.
    PiecesObjectControl::getInstance().updatePiecesProperty(&node, &special);
    node.SetLocalScale(Vec3(kSwollen));
    const tf::Tweens tweens = BattleTweens();
    tweens.Scale(node, kSqueezed, kMergeTime).OnComplete([&node, tweens] {
        PiecesObjectControl::getInstance().updatePiecesSprite(&node);
        node.SetLocalScale(Vec3(kSwollen));
        tweens.Sequence()
            .Append(tweens.Scale(node, 0.9f, 4 * kUnitTime))
            .Append(tweens.Scale(node, 1.1f, 7 * kUnitTime))
            .Append(tweens.Scale(node, 1.0f, 7 * kUnitTime));
    });
}

// The piece itself has merged, so a copy flies in its place.
void FlyCopyToMission(PiecesType colour, Vec3 from, int index) {
    constexpr float kStepAsideTime = 6 * kUnitTime;
    const MissionTypeEnum mission = PieceKinds::GetPiecesMissionType(colour);
    const std::optional<Vec3> target = mission == Mission_None ? std::nullopt : MissionTargetPosition(mission);
    // No mission, no target on screen or no spare node each end the flight here. A node is asked
    // for only when there is a target, so `*target` below is valid.
    Node* node = target ? Pools().spawnSpriteElement() : nullptr;
    if (!node) return;
    SetSprite(node, PieceKinds::GetPiecesSpriteName(colour, PiecesEffect_None, 0));
    // Until its turn it waits under the new special.
    SetOrder(node, BattleOrderInLayer::Pieces - 1);
    node->SetPosition(from);

    const auto path = CalculateTargetElementAnimatePaths(from, *target, TileSize() * 0.5f);
    // Copies leave one after another: index 0 at once, index 2 after 0.2 seconds. The scaling is
    // inserted at the same delay and lasts as long as both moves together.
    const float delay = static_cast<float>(index) * kFlightGap;
    const tf::Tweens tweens = BattleTweens();
    tweens.Sequence()
        .SetTarget(node)
        .Wait(delay)
        .Call([node, index] { SetOrder(node, index + 1); })
        .Append(tweens.Move(node, path.front(), kStepAsideTime))
        .Append(tweens.Path(node, {path.begin(), path.end()}, kMissionFlyTime))
        .Call([node, mission] {
            ReleaseNode(node);
            ReportTargetComplete(mission);
        })
        .Insert(delay, tweens.Scale(node, kMissionArrivalScale, kStepAsideTime + kMissionFlyTime));
}

void MakeSpecial(const std::vector<Pieces*>& pieces, const Pieces& special) {
    Node* node = NodeOf(&special);
    // A local position, because MergeInto moves the nodes with LocalMove.
    const Vec3 position = node ? node->LocalPosition() : ToPosition(special.CurrentPos);
    PiecesType colour = PiecesType_None;
    int missionCount = 0;
    for (int index = 0; index < std::ssize(pieces); ++index) {
        const Pieces& piece = *pieces[index];
        // The last piece with a colour decides the look of the copies; colourless ones are passed
        // over.
        if (piece.PiecesType != PiecesType_None) colour = piece.PiecesType;
        const bool goes = &piece != &special && !piece.isMatchStateNone();
        if (goes && !piece.couldBeCombine()) {
            // A gift or a coloured special, which makes its own flight.
            piecesMatchCommonAnimate(piece, 0.0f, index);
            continue;
        }
        RemoveMarks(piece);
        if (goes) MergeInto(piece, position);
        // Counted even for the special itself, which does not merge but may still owe a flight.
        if (piece.MatchCompleteMission) ++missionCount;
    }

    if (node) GrowIntoSpecial(special, *node);
    FrameAniManager::getInstance().Play(position, FrameType::effqizi_composed);
    PlaySound(BattleSound::combine_eff_qizi);
    for (int index = 0; index < missionCount; ++index) FlyCopyToMission(colour, OnBoardPlane(position), index);
}

}  // namespace

void ShowChains(const std::vector<MatchChain>& chains) {
    for (const MatchChain& chain : chains) {
        handleChainMatchShowAnimate(chain);
        PlaySound(CascadeNote(chain.MatchBouns));
    }
}

void handleChainMatchShowAnimate(const MatchChain& chain) {
    if (chain.CombineEffectPieces) {
        MakeSpecial(chain.getPiecesList(), *chain.CombineEffectPieces);
    } else {
        RemoveEach(chain.getPiecesList());
    }
}

std::array<Vec3, 3> CalculateTargetElementAnimatePaths(Vec3 from, Vec3 to, tf::Vec2 halfTile) {
    // The step leads towards the target's side. With a half tile of (0.5, 0.5) it is (0.5, 0.25),
    // or (-0.5, -0.25) when the target lies to the left.
    const Vec3 aside = Vec3(halfTile.x, halfTile.y / 2.0f, 0.0f) * (from.x > to.x ? -1.0f : 1.0f);
    return {OnBoardPlane(from) + aside, OnBoardPlane((from + to) / 2.0f) + Vec3(halfTile, 0.0f), to};
}
