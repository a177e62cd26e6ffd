/*
 * Draws six kinds of obstacle from sprites whose names are built out of their state, and answers
 * each hit with a new skin or a removal, an effect and a sound. Every clear reads its message
 * through ItemHit, which gives the item, its level and its view. The four levelled kinds leave the
 * change of view to Wear. The colour stone and the fence make it themselves, since their skins
 * depend on a colour or a side. The lookups at the top turn a colour, side or level into a sprite
 * word or a particle type.
 */
#include "client/views/elements/layered_controls.h"

#include <algorithm>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "platform/base/log.h"

using namespace MatchThree;
using tf::Node;

namespace {

using Order = BattleOrderInLayer;

// One row ties a colour to both its sprite word and its shards, so setNode and clear cannot
// disagree about it.
struct StoneColour {
    PiecesType colour;
    const char* word;
    ParticalType shards;
};

constexpr StoneColour kStoneColours[] = {
    {PiecesType_A, "red", ParticalType::Colorstone_red},
    {PiecesType_B, "yellow", ParticalType::Colorstone_yellow},
    {PiecesType_C, "orange", ParticalType::Colorstone_orange},
    {PiecesType_D, "blue", ParticalType::Colorstone_blue},
    {PiecesType_E, "green", ParticalType::Colorstone_green},
    {PiecesType_F, "purple", ParticalType::Colorstone_purple},
};

// Gives null for a colour that has no row, and both callers test for that.
const StoneColour* FindStoneColour(PiecesType colour) {
    const auto* found = std::ranges::find(kStoneColours, colour, &StoneColour::colour);
    return found == std::end(kStoneColours) ? nullptr : found;
}

// Opposite sides share a sprite, so a fence on the left gets "right" and one at the top gets
// "down". For any other side the word is empty, and the sprite name ends at "element_fence_".
std::string FenceWord(CoordinateInt side) {
    if (side == MatchDefine::CoorDirection_Right || side == MatchDefine::CoorDirection_Left) return "right";
    if (side == MatchDefine::CoorDirection_Bottom || side == MatchDefine::CoorDirection_Top) return "down";
    return {};
}

// Level 5 gives the top shards and 4 the middle ones. Everything else gives the low ones, which
// covers 3 and less but also 6 and more.
ParticalType BrickShards(int levelLeft) {
    if (levelLeft == 5) return ParticalType::Icebrick_top;
    return levelLeft == 4 ? ParticalType::Icebrick_middle : ParticalType::Icebrick_low;
}

// The tests go upwards, so each needs only an upper bound: 0 gives low, 1 and 2 middle, 3 and 4
// top. From 5 on there is no flurry, and clear then plays just the sound.
std::optional<ParticalType> SnowFlurry(int levelLeft) {
    if (levelLeft <= 0) return ParticalType::Snow_low;
    if (levelLeft <= 2) return ParticalType::Snow_middle;
    if (levelLeft <= 4) return ParticalType::Snow_top;
    return std::nullopt;
}

}  // namespace

void ElementIceCakeControl::setNode(Node* node, int level) {
    Skin(node, "IceCake", "element_ice_cake" + std::to_string(level), Order::IceCake);
}

void ElementIceCakeControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    Wear(hit);
    hit.Burst(ParticalType::Icecake);
    PlaySound(BattleSound::icecake);
}

void ElementIceBrickControl::setNode(Node* node, int level) {
    Skin(node, "IceBrick", "element_icebrick" + std::to_string(level), Order::IceBrick);
}

void ElementIceBrickControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    Wear(hit);
    hit.Burst(BrickShards(hit.level));
    PlaySound(BattleSound::icebrick);
}

void ElementSnowControl::setNode(Node* node, int level) {
    Skin(node, "Snow", "element_snow" + std::to_string(level), Order::Snow);
}

void ElementSnowControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    Wear(hit);
    if (const auto flurry = SnowFlurry(hit.level)) hit.Burst(*flurry);
    PlaySound(BattleSound::snow_clear);
}

void ElementVineControl::setNode(Node* node, int level) {
    Skin(node, "Vine", "element_vine" + std::to_string(level), Order::Vine);
}

void ElementVineControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    Wear(hit);
    // Only the hit that leaves no level plays the animation. It takes its place from the hit, not
    // from the view, which Wear has already dealt with.
    if (hit.level <= 0) FrameAniManager::getInstance().Play(hit.position, FrameType::vine);
    PlaySound(BattleSound::vine_clear);
}

Node* ElementColorStoneControl::create(const ItemBase& item) {
    Node* node = Pools().spawnSpriteElement();
    setNode(node, item.ItemLevel(), item.as<ItemColourStone>()->MatchPiecesType);
    return node;
}

// Level and colour both go into the sprite name: PiecesType_A at level 2 gives
// "element_colorstone_red2". An unknown colour leaves the word empty instead of reading through a
// null row.
void ElementColorStoneControl::setNode(Node* node, int level, PiecesType colour) {
    const StoneColour* known = FindStoneColour(colour);
    const std::string word = known ? known->word : "";
    Skin(node, "ColorStone_" + word, "element_colorstone_" + word + std::to_string(level), Order::ColourStone);
}

void ElementColorStoneControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    tf::LogDebug("ElementColorStoneControl clear ObjUUID" + std::to_string(hit.item.ObjUUID()));
    const PiecesType colour = hit.item.as<ItemColourStone>()->MatchPiecesType;
    // While levels remain, the same view is skinned again and nothing bursts. The shards come only
    // with the last level, unlike those of the ice cake and the ice brick, which burst at each
    // hit.
    if (hit.level > 0) {
        setNode(hit.view, hit.level, colour);
    } else {
        ReleaseNode(hit.view);
        if (const StoneColour* known = FindStoneColour(colour)) hit.Burst(known->shards);
    }
    PlaySound(BattleSound::colorstone_clear);
}

Node* ElementFenceControl::create(const ItemBase& item) {
    Node* node = Pools().spawnSpriteElement();
    setNode(node, item.as<ItemFence>()->DirectionType);
    return node;
}

// Sets only the look. Moving the view to the edge of its cell is up to the caller, as ShowFence
// does for a repaired fence.
void ElementFenceControl::setNode(Node* node, CoordinateInt side) {
    Skin(node, "Fence", "element_fence_" + FenceWord(side), Order::Fence);
}

// No level is read here: one hit takes the fence away.
void ElementFenceControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    ReleaseNode(hit.view);
    hit.Burst(ParticalType::Fence);
    PlaySound(BattleSound::fence);
}
