/*
 * Shows chocolate and white chocolate on the board: creates their views, answers matches, and
 * plays spreading and growth. Each Receive picks out the messages about its own kind. Both kinds
 * spread through ShowSpread, which plays two skeleton effects while the new view is hidden, then
 * reveals it and releases the covered piece when a timer ends.
 */
#include "client/views/elements/chocolate_controls.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/views/elements/item_hit.h"
#include "platform/base/log.h"
#include "platform/motion/skeleton/skeleton.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

constexpr float kSpreadTime = 0.5f;

std::string WhiteSprite(int level) {
    // Level 2 gives "element_whitechocolate2", so each level in use needs a sprite named in this
    // way.
    return "element_whitechocolate" + std::to_string(level);
}

const MsgChocolateSpread* SpreadOf(ItemTypeEnum kind, const MsgBase& msg) {
    // Null stands for another type of message as well as for a spread of the other kind, so a
    // caller needs just one test.
    const auto* spread = MsgIf<MsgChocolateSpread>(msg);
    return spread && spread->newChocolate->ItemType == kind ? spread : nullptr;
}

// The effect is drawn flowing downwards.
float FlowAngle(const ItemBase* source, const ItemBase& fresh) {
    if (!source) return 0.0f;
    // The column decides first, and rows count only within the same column. A piece in column 3
    // that comes from column 4 gets -90. A higher row than the source's turns the effect right
    // round, to flow upwards.
    if (fresh.Column != source->Column) return fresh.Column < source->Column ? -90.0f : 90.0f;
    return fresh.Row > source->Row ? 180.0f : 0.0f;
}

Handle<Node> Arise(SkeletonType type, Vec3 position) {
    Node* effect = Pools().spawnSkeleton(type);
    // The pool may give nothing; the result is then an empty handle, and the spread goes on
    // without this effect.
    if (!effect) return nullptr;
    effect->SetPosition(position);
    if (auto* skeleton = effect->GetInChildren<tf::Skeleton>()) skeleton->SetAnimation("arise", false);
    return effect;
}

// The new chocolate's view stays hidden, and the covered piece shown, until the effects are over.
void ShowSpread(const MsgChocolateSpread& msg, Handle<Node> view, SkeletonType flowType, SkeletonType appearType) {
    const Vec3 position = CellCenter(msg.newChocolate->cell());
    const Handle<Node> flow = Arise(flowType, position);
    Turn(flow, FlowAngle(msg.sourceItem, *msg.newChocolate));
    PlaySound(BattleSound::chocolate_grow);
    const Handle<Node> appearance = Arise(appearType, position);

    // The view goes on the board now; only its visibility waits for the timer.
    ShowOnBoard(msg.newChocolate->ObjUUID(), view, position);
    if (view) view->SetActive(false);
    // The covered piece's node is looked up now, not when the timer ends. Handles are captured
    // rather than references, and the view is tested once more before it is shown.
    BattleTweens().After(kSpreadTime, [flow, appearance, view, covered = Handle(NodeOf(msg.beCoveredPieces))] {
        ReleaseNode(flow);
        ReleaseNode(appearance);
        if (view) view->SetActive(true);
        // Posted from the timer, so missions are updated after the effects and not as soon as the
        // spread is announced.
        post(MsgMissionUpdate());
        ReleaseNode(covered);
    });
}

void ShowGrowth(const MsgChocolateGrow& msg) {
    PlaySound(BattleSound::chocolate_grow);
    Node* effect = Pools().spwanPartical(ParticalType::white_choc_grow);
    if (effect) effect->SetPosition(CellCenter(msg.itemChocolate->cell()));
    // The effect only marks the place; the particle manager also gets the message itself.
    ParticleManager::getInstance().playWhiteChocGrowParticle(effect, msg);
}

}  // namespace

Node* ElementChocolateControl::create(const ItemBase& chocolate) {
    tf::LogDebug("[debug] Chocolate create chocolate.ObjUUID" + std::to_string(chocolate.ObjUUID()));
    return SpawnSkinned("Chocolate", "element_chocolate", BattleOrderInLayer::Chocolate);
}

void ElementChocolateControl::clear(const MsgItemMatch& msgData) {
    // Gathered before anything is released, since the view and the burst both come from it.
    const ItemHit hit(msgData);
    ReleaseNode(hit.view);
    hit.Burst(ParticalType::Chocolate);
    PlaySound(BattleSound::chocolate_clear);
}

void ElementChocolateControl::Receive(const MsgBase& msgData) {
    if (const auto* spread = SpreadOf(ItemType_Chocolate, msgData)) {
        // The view is created only after the kind has matched, so a spread of white chocolate
        // leaves nothing behind here.
        ShowSpread(*spread, create(*spread->newChocolate), SkeletonType::choc_spread, SkeletonType::choc_appear);
    }
}

Node* ElementWhiteChocControl::create(const ItemBase& white_choc) {
    tf::LogDebug("[debug] WhiteChocolate create white_choc.ObjUUID" + std::to_string(white_choc.ObjUUID()));
    tf::LogDebug("[debug] WhiteChocolate create white_choc.level" + std::to_string(white_choc.ItemLevel()));
    // The level at creation picks the first sprite; clear changes it later.
    return SpawnSkinned("White_choc", WhiteSprite(white_choc.ItemLevel()), BattleOrderInLayer::WhiteChoc);
}

void ElementWhiteChocControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    // A hit level of 1 keeps the view and sets "element_whitechocolate1"; at 0 the view is
    // released. The burst and the sound follow in both cases.
    hit.level > 0 ? SetSprite(hit.view, WhiteSprite(hit.level)) : ReleaseNode(hit.view);
    hit.Burst(ParticalType::Whitechocolate);
    PlaySound(BattleSound::chocolate_clear);
}

void ElementWhiteChocControl::Receive(const MsgBase& msgData) {
    if (const auto* spread = SpreadOf(ItemType_WhiteChoc, msgData)) {
        ShowSpread(*spread, create(*spread->newChocolate), SkeletonType::white_choc_spread,
                   SkeletonType::white_choc_appear);
    }
    // Growth is tested apart from spreading, because it makes no new view: it only plays a sound
    // and particles on the piece's cell.
    const auto* growth = MsgIf<MsgChocolateGrow>(msgData);
    if (growth && growth->itemChocolate->ItemType == ItemType_WhiteChoc) ShowGrowth(*growth);
}
