/*
 * Opens the gift pieces that the level has listed and puts their contents on the board. For each
 * gift an entry is drawn by weight from the level's table, `unwrap` creates its blocks through an
 * `Unwrapping`, and one message carries them all in order of creation. Then the list is emptied
 * and a wait begins; `handleComplete` needs both the list to be empty and the wait to be over.
 */
#include "engine/elements/collectables/gift_pieces_control.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/board/support/log.h"
#include "engine/turn/game_director.h"

namespace MatchThree {

namespace {

constexpr float kWaitOver = 0.001f;

// The sum is built in 64 bits and then clamped, because large weights could overflow 32 bits. A
// negative sum counts as 0.
int32_t totalWeight(const std::vector<GiftPiecesRandomEle>& gifts) {
    int64_t total = 0;
    for (const GiftPiecesRandomEle& gift : gifts) total += gift.probability;
    return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

// Null, and no draw, for a table without weight.
const GiftPiecesRandomEle* drawByWeight(const std::vector<GiftPiecesRandomEle>& gifts) {
    // With weights 5, 3 and 2 the roll lies between 0 and 9. A roll of 6 is not below 5, so it
    // drops to 1, which is below 3, and the second entry is drawn.
    int64_t roll = MatchDataPool::RandomInt(0, totalWeight(gifts) - 1);
    for (const GiftPiecesRandomEle& gift : gifts) {
        if (roll < gift.probability) return &gift;
        roll -= gift.probability;
    }
    return nullptr;
}

bool isSpecial(MyElement kind) {
    const PiecesEffectType effect = GiftPiecesControl::getEffectTypeWithEleType(kind);
    // The chameleon has an effect too, but is left out so that it is not drawn for a piece under a
    // cover.
    return effect != PiecesEffect_None && effect != PiecesEffect_Chameleon;
}

// Creates the blocks of one gift in its cell and lists them.
class Unwrapping {
public:
    Unwrapping(MatchDataPool& level, CoordinateInt cell) : level_(level), cell_(cell) {}

    PiecesType drawColour() const { return level_.randomGetPiecesType(/*controlProbability=*/true); }

    // Null when the level enables no colour.
    Pieces* addPiece(PiecesType type, PiecesEffectType effect, int itemLevel = 0) {
        if (type == kNoColour) return nullptr;
        Pieces* pieces = level_.createPiecesAtColumnRow(cell_.column, cell_.row, type, effect, itemLevel);
        created.push_back(pieces);
        return pieces;
    }

    void addElement(MyElement kind, int itemLevel, int option = 0) {
        // A failure ends just this element. Blocks created earlier for the same gift stay in
        // `created` and still reach the message.
        try {
            if (ItemBase* item = createDisplacing(level_, cell_, kind, itemLevel, option)) created.push_back(item);
        } catch (const BoardError& error) {
            // An obstacle of several cells, drawn too near the edge.
            logLine(LogLevel::Warning, std::string("[match] a gift stays empty: ") + error.what());
        }
    }

    std::vector<BlockBase*> created;

private:
    MatchDataPool& level_;
    CoordinateInt cell_;
};

}  // namespace

void GiftPiecesControl::update(float dTime) {
    if (giftPiecesMatchWaitTime > kWaitOver) giftPiecesMatchWaitTime -= dTime;
    if (!level.giftPiecesMatchNoneHandleList.empty()) handleGiftPiecesRandomCreate();
}

bool GiftPiecesControl::handleComplete() {
    return level.giftPiecesMatchNoneHandleList.empty() && giftPiecesMatchWaitTime <= kWaitOver;
}

void GiftPiecesControl::handleGiftPiecesRandomCreate() {
    if (level.giftPiecesMatchNoneHandleList.empty()) return;
    for (Pieces* wrapped : level.giftPiecesMatchNoneHandleList) {
        level.deletePieces(wrapped);
        const GiftPiecesRandomEle* gift = drawByWeight(level.giftRandomDataList);
        // A table without weight gives this gift no contents and no message.
        if (!gift) continue;
        const MsgGiftPiecesMatch message(unwrap(*gift, wrapped->cell()));
        // The counters are raised before the message goes out.
        countNewObstacle(gift->type);
        post(message);
    }
    // One wait covers all the gifts opened in this call.
    giftPiecesMatchWaitTime = MatchConfig::Cof_PiecesMatchNeedTime;
    level.giftPiecesMatchNoneHandleList.clear();
}

std::vector<BlockBase*> GiftPiecesControl::unwrap(const GiftPiecesRandomEle& gift, CoordinateInt cell) {
    Unwrapping contents(level, cell);
    // The piece is created before its cover. Drawing the colour in a statement of its own fixes
    // the order of the random draws, since the order in which arguments are evaluated is not
    // specified. Without a colour the cover is still created, with no piece from here under it.
    const auto addCoveredPiece = [&](MyElement cover, int coverLevel) {
        const PiecesType colour = contents.drawColour();
        contents.addPiece(colour, randomEffectTypeUnderEle());
        contents.addElement(cover, coverLevel);
    };

    switch (gift.type) {
        case Ele_Horizontal:
        case Ele_Vectical:
        case Ele_Bomb:
        case Ele_Color:
        case Ele_Fish:
            // When the level enables no colour there is no piece to put into the combining state,
            // and the gift yields nothing.
            if (Pieces* special = contents.addPiece(contents.drawColour(), getEffectTypeWithEleType(gift.type))) {
                special->piecesIntoCombining();
            }
            break;
        case Ele_Vine:
        case Ele_Fly:
        case Ele_IceBrick:
        case Ele_IceBox: addCoveredPiece(gift.type, gift.level); break;
        case Ele_Chameleon: contents.addPiece(contents.drawColour(), PiecesEffect_Chameleon); break;
        // Liquorice and walnut have a piece type of their own, so no colour is drawn for them.
        case Ele_Liquorice: contents.addPiece(PiecesType_Liquorice, PiecesEffect_None); break;
        case Ele_Waltnut: contents.addPiece(PiecesType_Walnut, PiecesEffect_None, gift.level); break;
        case Ele_ColourStone: contents.addElement(gift.type, gift.level, contents.drawColour()); break;
        case Ele_Marshmallow_Lump:
            // The gift's level is not passed on to the lump. Level 2 means that the cell also gets
            // a piece under a net.
            contents.addElement(gift.type, 1);
            if (gift.level == 2) addCoveredPiece(Ele_Marshmallow_Net, 1);
            break;
        default: contents.addElement(gift.type, gift.level); break;
    }
    return contents.created;
}

// An obstacle that came out of a gift does not also spread in this turn.
void GiftPiecesControl::countNewObstacle(MyElement kind) {
    if (kind == Ele_Marshmallow_Lump) ++level.CreateMarshmallowNum;
    if (kind != Ele_Chocolate && kind != Ele_WhiteChoc) return;
    ++(kind == Ele_Chocolate ? level.CreateChocolateNum : level.CreateWhiteChocNum);
    if (!level.NeedRemoveAllChocolate) return;
    // Where all chocolate has to go, the target must grow with each new one, or the mission could
    // be met with some left. White chocolate counts for the same mission.
    GameDirector::getInstance().addMissionTargetNum(Mission_Chocolate, 1);
    post(MsgMissionUpdate());
}

PiecesEffectType GiftPiecesControl::randomEffectTypeUnderEle() const {
    // The gift table is cut down to the special kinds with their weights unchanged, so their odds
    // against each other stay the same: a bomb of weight 4 and a fish of weight 1 come up 4 to 1.
    // With no special kind in the table the piece stays plain.
    std::vector<GiftPiecesRandomEle> specials = level.giftRandomDataList;
    std::erase_if(specials, [](const GiftPiecesRandomEle& gift) { return !isSpecial(gift.type); });
    const GiftPiecesRandomEle* special = drawByWeight(specials);
    return special ? getEffectTypeWithEleType(special->type) : PiecesEffect_None;
}

// `isSpecial` relies on this mapping, so a kind added here can also turn up on pieces under a
// cover.
PiecesEffectType GiftPiecesControl::getEffectTypeWithEleType(MyElement eleType) {
    switch (eleType) {
        case Ele_Horizontal: return PiecesEffect_Horizontal;
        case Ele_Vectical: return PiecesEffect_Vertical;
        case Ele_Bomb: return PiecesEffect_Bomb;
        case Ele_Color: return PiecesEffect_Color;
        case Ele_Chameleon: return PiecesEffect_Chameleon;
        case Ele_Fish: return PiecesEffect_Fish;
        default: return PiecesEffect_None;
    }
}

}  // namespace MatchThree
