/*
 * Turns ordinary pieces of the match zone into specials when a colour skill fires. Each fire()
 * passes its list of effects to createSpecials, which changes the pieces at once, and then reports
 * the changed pieces in the skill's own message. The two candidate lists are members and outlive a
 * firing, so what one firing leaves in them can affect the next.
 */
#include "engine/elements/skills/collect_skills.h"

#include "engine/board/board_queries.h"
#include "engine/board/messages.h"

namespace MatchThree {

std::vector<Pieces*> CollectSkill::createSpecials(std::initializer_list<PiecesEffectType> effects) {
    for (CoordinateInt cell : cellsOfMatchZone()) {
        Pieces* pieces = level.piecesAt(cell);
        if (!pieces || !pieces->isBaseColorTypePieces() || !pieces->couldBeCombine() || isCovered(level, cell))
            continue;
        const bool sameColour = pieces->PiecesType == FixedCollectPiecesType;
        (sameColour ? sameColorNormalPiecesPosList : differentColorNormalPiecesPosList).add(pieces);
    }

    std::vector<Pieces*> chosen;
    // The limit is for both tiers together. With two effects and one piece of the skill's colour,
    // the second piece comes from the other colours.
    for (Candidates<Pieces*>* tier : {&sameColorNormalPiecesPosList, &differentColorNormalPiecesPosList}) {
        // A tier that ran out keeps its gaps for the next firing, whose draws range over them. Recorded games depend
        // on that.
        if (tier->takeInto(chosen, static_cast<int>(effects.size()))) tier->clear();
    }
    auto effect = effects.begin();
    // Effects are handed out in the order given, so when pieces run short the later effects are
    // dropped. The loop relies on there being no more pieces than effects.
    for (Pieces* pieces : chosen) pieces->changePiecesEffect(*effect++);
    return chosen;
}

float SkillHandlerCreateHorVerEffect::fire() {
    return report<MsgSkillCreateHorVerEffect>(MatchConfig::Cof_Time_Skill_CreateHorVerEffect,
                                              createSpecials({PiecesEffect_Horizontal, PiecesEffect_Vertical}));
}

float SkillHandlerCreateBombEffect::fire() {
    return report<MsgSkillCreateBombEffect>(MatchConfig::Cof_Time_Skill_CreateBombEffect,
                                            createSpecials({PiecesEffect_Bomb}));
}

float SkillHandlerCreateColorEffect::fire() {
    return report<MsgSkillCreateColorEffect>(MatchConfig::Cof_Time_Skill_CreateColorEffect,
                                             createSpecials({PiecesEffect_Color}));
}

float SkillHandlerCreateBombLineEffect::fire() {
    // With a single piece available only the bomb is made, and the size check keeps specials[1]
    // from being read.
    const auto specials = createSpecials({PiecesEffect_Bomb, PiecesEffect_Horizontal});
    // The direction is drawn last, and only for a line clearer that found a piece. 51 chances in 101 turn it.
    if (specials.size() == 2 && MatchDataPool::RandomInt(0, 100) >= 50)
        specials[1]->changePiecesEffect(PiecesEffect_Vertical);
    return report<MsgSkillCreateBombLineEffect>(MatchConfig::Cof_Time_Skill_CreateBombLineEffect, specials);
}

float SkillHandlerCreateFishEffect::fire() {
    return report<MsgSkillCreateFishEffect>(MatchConfig::Cof_Time_Skill_CreateFishEffect,
                                            createSpecials({PiecesEffect_Fish, PiecesEffect_Fish}));
}

}  // namespace MatchThree
