// PropUseControl: the boosters that the scripts grant at the start of a level.
#include <algorithm>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/effects/skeleton_ani_manager.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/props/prop_use_control.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/media/audio_manager.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets/text.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;

namespace {

constexpr std::string_view kCoinBadgePath = "Canvas/BattlePanel(Clone)/Top/ad_extra_coin";
// Searched for as a part of the name, so it matches both "gold_mulitple2" and "gold_mulitple4".
constexpr std::string_view kCoinBooster = "gold_mulitple";
// Both times are in seconds from the call of Shoot: the bullet leaves at 1.3 and arrives at 1.3 +
// 0.6 = 1.9.
constexpr float kBulletStartTime = 1.3f;
constexpr float kBulletFlyTime = 0.6f;

// The 0 for a booster that grants no moves serves the callers as "not one of these".
int MovesOf(std::string_view booster) {
    constexpr std::pair<std::string_view, int> kMoves[] = {
        {"Prop_14", 2}, {"Prop_15", 3}, {"Prop_16", 4}, {"Prop_11", 5}};
    for (const auto& [name, moves] : kMoves) {
        if (name == booster) return moves;
    }
    return 0;
}

PiecesEffectType RandomLine() {
    // A draw of 51 or more is horizontal, 50 or less vertical.
    return tf::RandomInt(0, 100) > 50 ? PiecesEffect_Horizontal : PiecesEffect_Vertical;
}

// Names outside the list give PiecesEffect_None. "Prop_9" draws its direction anew at each call,
// so two of them may come out as different effects.
PiecesEffectType SpecialOf(std::string_view booster) {
    if (booster == "Prop_2") return PiecesEffect_Color;
    if (booster == "Prop_8") return PiecesEffect_Bomb;
    if (booster == "Prop_9") return RandomLine();
    return booster == "Prop_10" ? PiecesEffect_Fish : PiecesEffect_None;
}

// Finds the effect's counter or adds one at 0, so the list keeps the order in which effects were
// first named. The reference points into the list: use it before another effect is added.
int& CountOf(PropUseControl::EffectCounts& counts, PiecesEffectType effect) {
    const auto entry = std::ranges::find(counts, effect, &PropUseControl::EffectCounts::value_type::first);
    return entry != counts.end() ? entry->second : counts.emplace_back(effect, 0).second;
}

Node* ShowOverBoard(const std::string& name, float seconds) {
    return ShowEffectFor(name, seconds, Stage().elementRoot);
}

void ShowMachine() {
    AudioManager::Instance().PlaySFX("sfx_skill_throw");
    ShowOverBoard("booster_appear", 1.2f);
    BattleTweens().After(0.3f, [] { ShowOverBoard("fx_skill_start", 1.2f); });
}

// The machine's shot. `arrive` is called even when the target has gone.
void Shoot(const Handle<Node>& target, const std::function<void()>& arrive) {
    // The target is held by a handle and tested when the bullet starts, because the node may be
    // gone after 1.3 seconds.
    BattleTweens().After(kBulletStartTime, [target] {
        if (!target) return;
        // The aim is taken at the start, and a target that moves later is not followed. The bullet
        // is shown for 0.8 seconds, longer than its flight of 0.6.
        BattleTweens().Move(ShowOverBoard("fx_questmachine_part_bullet", 0.8f), target->Position(), kBulletFlyTime);
    });
    // Scheduled apart from the bullet, so that what the booster grants does not depend on its
    // being shown.
    BattleTweens().After(kBulletStartTime + kBulletFlyTime, arrive);
}

// The node is looked up at the moment of the change. If the piece has none by then, the null is
// passed over.
void Reskin(const std::shared_ptr<Pieces>& piece) {
    PiecesObjectControl::getInstance().updatePiecesPropertyAndSprite(NodeOf(piece.get()), piece.get());
}

void ShootSpecial(const std::shared_ptr<Pieces>& piece) {
    // Capturing the shared pointer keeps the piece alive until the bullet arrives. Its node is
    // looked up again then, since the one aimed at may have been replaced or released.
    Shoot(NodeOf(piece.get()), [piece] {
        const Node* node = NodeOf(piece.get());
        Node* puff = node ? ShowOverBoard("eff_shapeshifting", 0.5f) : nullptr;
        if (puff) puff->SetPosition(node->Position());
        Reskin(piece);
    });
}

void ThrowSpecial(const std::shared_ptr<Pieces>& piece) {
    if (const Node* node = NodeOf(piece.get()))
        FrameAniManager::getInstance().Play(node->Position(), FrameType::prop_throw);
    // The node keeps its old look for 0.8 seconds while the throw is shown, although the engine
    // has already chosen the piece.
    BattleTweens().After(0.8f, [piece] { Reskin(piece); });
}

void RevealCoinBadge(Node& badge, std::string_view booster) {
    const Node* label = badge.Find("value/Text");
    auto* text = label ? label->Get<tf::Text>() : nullptr;
    // Any other name leaves the label's text as it is.
    if (text && booster == "gold_mulitple2") text->SetText("+200%");
    if (text && booster == "gold_mulitple4") text->SetText("+400%");
    // Made transparent before it is activated; otherwise the badge could show at full strength
    // before the fade starts.
    badge.GetOrAdd<tf::CanvasGroup>().alpha = 0.0f;
    badge.SetActive(true);
    BattleTweens().Fade(badge, 1.0f, 0.5f);
}

}  // namespace

void PropUseControl::handleClearAllPropsList() {
    propList_ = {};
    ClearPropIndex();
}

// Handles the boosters that need no piece on the board: extra moves, and "3" for the double fish.
// False means that nothing was done and the caller has to deal with the booster.
bool PropUseControl::ApplyAtOnce(const std::string& booster) {
    if (const int moves = MovesOf(booster)) {
        handleAddStep(moves);
        return true;
    }
    if (booster != "3") return false;
    Engine().useDoubleFishProp();
    if (tf::Node* show = SkeletonAniManager::getInstance().PlayDoubleFish()) Stage().Own(*show);
    AudioManager::Instance().PlaySFX("sfx_doublefish_in", /*delay=*/0.0f, /*volume=*/1.0f);
    return true;
}

void PropUseControl::handlePropUsedHighPriority(const PropList& usedPropList) {
    // The answer is dropped, so a booster that needs a piece has no effect through this list.
    for (const auto& [key, booster] : usedPropList) ApplyAtOnce(booster);
}

// Splits the list in two. Boosters that make special pieces are counted and queued together, so
// one machine serves them all; the rest are thrown one by one. Two "Prop_8" and one "Prop_10"
// become bomb 2 and fish 1. Unlike handlePropUsedBeforeLevel, this sets no upper limit on a kind.
void PropUseControl::hanldeMachineBoosterBeforeLevel(const PropList& boosterList) {
    EffectCounts specials;
    for (const auto& [key, booster] : boosterList) {
        if (const PiecesEffectType effect = SpecialOf(booster); effect != PiecesEffect_None) {
            ++CountOf(specials, effect);
        } else {
            BoosterThrow(booster);
        }
    }
    Enqueue(machines_booster, specials);
}

void PropUseControl::handlePropUsedBeforeLevel(const PropList& usedPropList) {
    EffectCounts specials;
    const auto count = [&](PiecesEffectType effect) {
        if (effect == PiecesEffect_None) return;
        // Two of a kind at most, however often it is named.
        int& number = CountOf(specials, effect);
        number = std::min(number + 1, 2);
    };
    for (const auto& [key, booster] : usedPropList) {
        tf::LogDebug("[proptest]PropUseControl use get_buff_event_config[" + std::to_string(key) + ", " + booster +
                     "]");
        // "1" stands for two pieces, a bomb and a line. The limit holds for each effect apart, so
        // two of "1" give two bombs and either two lines of one direction or one of each.
        if (booster == "1") {
            count(PiecesEffect_Bomb);
            count(RandomLine());
        } else if (!ApplyAtOnce(booster)) {
            // Reached when ApplyAtOnce has declined. An unknown name becomes PiecesEffect_None,
            // which count ignores.
            count(booster == "2" ? PiecesEffect_Color : SpecialOf(booster));
        }
    }
    Enqueue(buff_and_before_level, specials);
}

void PropUseControl::Enqueue(proptype which, const EffectCounts& specials) {
    if (specials.empty()) return;
    PlaySound(BattleSound::prop_before_level);
    // Added at the end without merging, so an effect that is already waiting gets a second entry.
    propList_[which].insert(propList_[which].end(), specials.begin(), specials.end());
    handlePropUsedEveryStep();
}

// Asks the engine for one queue at a time, the machine's before the other. The return keeps the
// second queue back until a later call finds the first one empty.
void PropUseControl::handlePropUsedEveryStep() {
    for (const proptype which : {machines_booster, buff_and_before_level}) {
        if (propList_[which].empty()) continue;
        // Set before the engine is asked, because randomChangeToEffect reads it to tell which show
        // belongs to the pieces it is given.
        prop_before_level_index_ = which;
        return CheckToThrowEffectPieces(propList_[which]);
    }
}

void PropUseControl::CheckToThrowEffectPieces(EffectCounts& plist) {
    if (!plist.empty()) Engine().randomChangeToEffectPieces(plist, {});
}

// Shows the pieces that the engine has picked: shot by the machine or simply thrown, depending on
// the queue they came from. The machine appears once for the whole list, and its bullets all leave
// together 1.3 seconds later.
void PropUseControl::randomChangeToEffect(const MsgRandomChangeToEffectPieces& msg) {
    const bool byMachine = prop_before_level_index_ == machines_booster;
    if (byMachine) ShowMachine();
    for (Pieces* piece : msg.effectPiecesList) byMachine ? ShootSpecial(Share(piece)) : ThrowSpecial(Share(piece));
    // The engine has not left its waiting state yet, so the other queue is placed in the same frame.
    if (propList_[prop_before_level_index_].empty()) handlePropUsedEveryStep();
}

void PropUseControl::BoosterThrow(const std::string& type) {
    const bool forCoins = type.find(kCoinBooster) != std::string::npos;
    // Whatever is not for coins is aimed at the step panel. The target may be null: no bullet
    // flies then, but the callback still runs.
    const Handle<Node> target = FindExpected(forCoins ? kCoinBadgePath : kStepPanelPath);
    ShowMachine();
    Shoot(target, [this, type, forCoins, target] {
        // The moves are added when the bullet arrives, 1.9 seconds after the throw, so the counter
        // does not change ahead of the show. "Prop_11" adds 5.
        if (const int moves = MovesOf(type)) handleAddStep(moves);
        // Tested again on arrival, because the badge may have gone since the throw.
        if (forCoins && target) RevealCoinBadge(*target, type);
    });
}

void PropUseControl::handleAddStep(int stepToAdd) {
    // The moves are granted before the panel is looked for, so a missing panel costs just the
    // effect.
    Engine().increaseStep(stepToAdd);
    if (const Node* counter = FindExpected(kStepPanelPath)) {
        FrameAniManager::getInstance().PlayAddStep(counter->Position(), stepToAdd);
    }
}
