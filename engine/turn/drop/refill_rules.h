// What a spawner creates next: the level's fixed drops, then due collectables, obstacles and chameleons, then colours.
#pragma once

#include <optional>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// A piece that a spawner is about to create.
struct Spawn {
    PiecesType type = PiecesType_None;
    PiecesEffectType effect = PiecesEffect_None;
    int32_t level = 1;
    // The level of the ice box that it comes in, if any.
    std::optional<int32_t> iceBoxLevel;
};

class RefillRules {
public:
    // How the number of a fixed drop is read. The two differ only in 7, which is a balloon as a colour index.
    enum class FixedDropCode { PiecesType, ColourIndex };

    RefillRules(MatchDataPool& level, FixedDropCode fixedDropCode) : level_(level), fixedDropCode_(fixedDropCode) {}

    // Uses up the request that it serves. Nothing when a colour is needed and the level enables none.
    std::optional<Spawn> choose(const ItemPiecesCreate& spawner);
    // Once the chosen piece is on the board.
    void noteCreated(ItemPiecesCreate& spawner, const Spawn& spawn);
    void moveMade() {
        drawnInMove_ = 0;
        zonefulsAllowed_ = kMostZonefulsInMove;
    }
    // The end sequence counts as one move, yet the specials that it fires, and those that it makes of the moves left,
    // can bring an ordinary level to the limit. Each of them allows one zoneful more, several times what an ordinary
    // one brings in. Those that its cascades make allow nothing, or a cascade that makes them fast enough would never
    // end.
    void endSequenceFires(int specials) { zonefulsAllowed_ += specials; }

    // Asks the spawners for a kind while the match zone holds too few of it; Ele_None checks every rule.
    // With resetDropOut a request that is already pending draws its gaps again.
    void checkElementCreateControl(MyElement eleType, bool resetDropOut);

private:
    std::optional<Spawn> takeFixedDrop(const ItemPiecesCreate& spawner);
    Spawn takeRequested(const ItemPiecesCreate& spawner);
    std::optional<Spawn> drawColour(const ItemPiecesCreate& spawner, Spawn spawn);
    std::optional<int32_t> drawLevelIfDue(const ItemPiecesCreate& spawner, MyElement kind) const;
    void setCreateRequestWithElement(MyElement kind, const ElementDropControlData& rule);

    MatchDataPool& level_;
    FixedDropCode fixedDropCode_;
    OrderedMap<MyElement, bool> elementWaitCreate_;
    // With too few colours a cascade feeds itself for ever. One this long goes on with all six, which ends it. It is
    // measured in cells of the zone in play: an oversize board refills no faster than its zone.
    static constexpr int kMostZonefulsInMove = 10;

    int64_t drawnInMove_ = 0;
    int64_t zonefulsAllowed_ = kMostZonefulsInMove;
};

}  // namespace MatchThree
