/*
 * Shows what happens when two specials are swapped together. ShowCombination finds the message's
 * type and hands it to the matching show, which removes the two pieces and then adds beams,
 * particles, sound, flashes and a shake. Some parts run later through tweens, so their callbacks
 * hold copies of the cells and ids and not the message. LoadCombinationTemplates belongs before
 * the first swap of two colour bombs, whose effect is copied from the template it loads.
 */
#include "client/battle/match/combinations.h"

#include <array>
#include <string>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/match/blasts.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages/effect_messages.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

constexpr float kFishShake = 0.1f;
constexpr float kLinesShake = 0.2f;
constexpr float kBombsShake = 0.4f;
constexpr float kColorBombsShake = 0.5f;

// Where two colour bombs meet; copied afresh for each such swap.
const std::string kColorBombsCollision = "quanxiao_plus_qiublur_collision";

void RemoveBoth(const Pieces* first, const Pieces* second) {
    piecesMatchCommonAnimate(*first);
    piecesMatchCommonAnimate(*second);
}

void ShowLineWithLine(const MsgLineWithLineMatch& msg) {
    RemoveBoth(msg.piecesA, msg.piecesB);
    const CoordinateInt cell(msg.centerColumn, msg.centerRow);
    // Two beams cross in one cell: the horizontal one carries the left and right ids, the vertical
    // one the top and bottom ids.
    FrameAniManager::getInstance().PlayBreakEffect(CellCenter(cell), true, msg.left_id, msg.right_id);
    FrameAniManager::getInstance().PlayBreakEffect(CellCenter(cell), false, msg.top_id, msg.bottom_id);
    PlaySound(BattleSound::missile_and_missile);
    ShakeAt(cell, kLinesShake);
}

// The fish themselves come with a message of their own.
void ShowFishWith(const Pieces* fish, const Pieces* other, int matchStep) {
    constexpr int kFiring = 2;
    // The message can come with other steps, and those show nothing here. Without this test the
    // two pieces would be removed once for each step.
    if (matchStep != kFiring) return;
    RemoveBoth(fish, other);
    ShakeAt(fish->cell(), kFishShake);
}

// The ids of the two halves of each beam, from the lowest or leftmost beam on.
using Beams = std::array<std::pair<uint64_t, uint64_t>, 3>;

void PlayBeams(CoordinateInt centre, bool horizontal, const Beams& beams) {
    const CoordinateInt across = horizontal ? MatchDefine::CoorDirection_Top : MatchDefine::CoorDirection_Right;
    // Starts one cell before the centre and moves one cell on after each beam, so the three beams
    // lie at centre - across, centre and centre + across. The ids must be listed in that same
    // order, or a beam would play with the ids of its neighbour.
    CoordinateInt cell = centre + -across;
    for (const auto& [firstId, secondId] : beams) {
        FrameAniManager::getInstance().PlayBreakEffect(CellCenter(cell), horizontal, firstId, secondId);
        cell = cell + across;
    }
}

void ShowBombWithLine(const MsgBombWithLineMatch& msg) {
    RemoveBoth(msg.bombPieces, msg.linePieces);
    const CoordinateInt cell(msg.centerColumn, msg.centerRow);
    const Beams rows{
        {{msg.left_1_id, msg.right_1_id}, {msg.left_2_id, msg.right_2_id}, {msg.left_3_id, msg.right_3_id}}};
    const Beams columns{
        {{msg.top_1_id, msg.bottom_1_id}, {msg.top_2_id, msg.bottom_2_id}, {msg.top_3_id, msg.bottom_3_id}}};
    PlayBeams(cell, true, rows);
    // The rows fire at once and the columns after the configured wait. The capture copies the cell
    // and the ids, as this function has returned by the time the callback runs.
    BattleTweens().After(MatchConfig::Cof_BombWithLineWaitTime_2, [=] { PlayBeams(cell, false, columns); });

    ShakeAt(cell, kLinesShake);
    PlaySound(BattleSound::bomb_and_missile, 0.1f);
    const auto secondBlow = [cell] {
        ShakeAt(cell, kLinesShake);
        PlaySound(BattleSound::bomb_and_missile);
    };
    // The second shake and sound come one second later, measured in unscaled time, so a change of
    // the game's speed does not shift them.
    BattleTweens().After(1.0f, secondBlow).Unscaled();
}

void ShowBombWithBomb(const MsgBombWithBombMatch& msg) {
    RemoveBoth(msg.piecesA, msg.piecesB);
    const CoordinateInt cell(msg.centerColumn, msg.centerRow);
    ParticleManager::getInstance().PlayParticles(CellCenter(cell), ParticalType::bomb_with_bomb);
    PlaySound(BattleSound::bomb_and_bomb);
    FlashCells(msg.bombMatchList);
    // Adds the cells of the two bombs themselves to those in the message's list.
    FlashCells({msg.piecesA->cell(), msg.piecesB->cell()});
    ShakeAt(cell, kBombsShake);
}

void ShowTurnedIntoSpecial(const Pieces* piece) {
    Node* node = NodeOf(piece);
    if (!node) return;
    ParticleManager::getInstance().PlayParticles(node->Position(), ParticalType::step_bomb);
    // The piece is already a special in the engine. Its node takes the new properties now but
    // keeps the old sprite for 10 units, while the particles play over it.
    PiecesObjectControl::getInstance().updatePiecesProperty(node, piece);
    BattleTweens().After(10 * kUnitTime,
                         [node = Handle(node)] { PiecesObjectControl::getInstance().updatePiecesSprite(node); });
}

void ShowColorWithColor(const MsgColorWithColorMatch& msg) {
    const Vec3 middle = (CellCenter(msg.piecesA->cell()) + CellCenter(msg.piecesB->cell())) / 2.0f;
    // These two nodes are released at once, without the usual removal animation, since the
    // collision effect takes their place.
    for (const Pieces* piece : {msg.piecesA, msg.piecesB}) {
        RemoveMarks(*piece);
        ReleaseNode(NodeOf(piece));
    }

    const Handle<Node> collision = InstantiateEffect(kColorBombsCollision);
    if (collision) collision->SetLocalPosition(middle);
    // Bombs in one column were swapped vertically, so the effect is turned by a quarter.
    if (msg.piecesA->Column == msg.piecesB->Column) Turn(collision, 90.0f);
    // The blast, its sound and the shake come at 0.3 seconds, and the collision effect is
    // destroyed at 0.3 + 0.7 = 1 second. The blast does not depend on the effect, so it plays even
    // if no copy could be made.
    BattleTweens()
        .Sequence()
        .Wait(0.3f)
        .Call([middle, cell = msg.piecesA->cell()] {
            FrameAniManager::getInstance().Play(middle, FrameType::quanxiao_quanxiao);
            PlaySound(BattleSound::allclear_and_allclear);
            ShakeAt(cell, kColorBombsShake);
        })
        .Wait(0.7f)
        .Call([collision] { DestroyNode(collision); });
}

}  // namespace

void LoadCombinationTemplates() {
    LoadEffectTemplate(kColorBombsCollision);
}

// The first type that fits decides the show, and a message of another type is ignored. The three
// fish messages share one show and differ just in which two pieces they name.
void ShowCombination(const MsgBase& msg) {
    if (const auto* lines = MsgIf<MsgLineWithLineMatch>(msg)) {
        ShowLineWithLine(*lines);
    } else if (const auto* fishLine = MsgIf<MsgFishWithLineMatch>(msg)) {
        ShowFishWith(fishLine->fishPieces, fishLine->linePieces, fishLine->matchStep);
    } else if (const auto* fishes = MsgIf<MsgFishWithFishMatch>(msg)) {
        ShowFishWith(fishes->fishPiecesA, fishes->fishPiecesB, fishes->matchStep);
    } else if (const auto* fishBomb = MsgIf<MsgFishWithBombMatch>(msg)) {
        ShowFishWith(fishBomb->fishPieces, fishBomb->bombPieces, fishBomb->matchStep);
    } else if (const auto* bombLine = MsgIf<MsgBombWithLineMatch>(msg)) {
        ShowBombWithLine(*bombLine);
    } else if (const auto* bombs = MsgIf<MsgBombWithBombMatch>(msg)) {
        ShowBombWithBomb(*bombs);
    } else if (const auto* colorSpecial = MsgIf<MsgColorWithNormalEffectMatch>(msg)) {
        ShowColorBall(*colorSpecial);
    } else if (const auto* turned = MsgIf<MsgColorWithNormalEffectMatchInProcess>(msg)) {
        ShowTurnedIntoSpecial(turned->pieces);
    } else if (const auto* colorBombs = MsgIf<MsgColorWithColorMatch>(msg)) {
        ShowColorWithColor(*colorBombs);
    }
}
