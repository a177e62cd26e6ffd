// A piece: what the player swaps, and what falls.
#pragma once

#include <vector>

#include "engine/board/blocks/block_base.h"

namespace MatchThree {

class Pieces final : public BlockBase {
public:
    Pieces() : BlockBase(Block_Pieces) {}

    // Makes this a new piece with a new id.
    void renew() { *this = Pieces(); }

    // Collectables, liquorice and walnuts have an element kind; every other piece answers Ele_None.
    MyElement ElementType() const override;

    PiecesEffectType EffectType() const { return effectType_; }
    PiecesEffectType getEffectType() const { return effectType_; }

    // Collectables, liquorice and walnuts take no effect. Some effects clear the colour (see Cof_EffectWithColor).
    void changePiecesEffect(PiecesEffectType effectType);

    // Only liquorice and walnuts have a level.
    void changePiecesLevel(int32_t level) {
        if (isObstaclePieces()) SetItemLevel(level);
    }

    static bool isBaseColorType(MatchThree::PiecesType type) { return type >= PiecesType_A && type <= PiecesType_F; }
    static bool isCouldNormalMatchType(MatchThree::PiecesType type) {
        return isBaseColorType(type) || type == PiecesType_Balloon;
    }
    bool isBaseColorTypePieces() const { return isBaseColorType(PiecesType); }
    bool isCouldNormalMatchType() const { return isCouldNormalMatchType(PiecesType); }
    bool isNormalOrColorPieces() const { return isCouldNormalMatchType() || effectType_ == PiecesEffect_Color; }
    bool isCollectionTypePieces() const {
        return PiecesType == PiecesType_CollectA || PiecesType == PiecesType_CollectB;
    }
    bool isObstaclePieces() const { return PiecesType == PiecesType_Liquorice || PiecesType == PiecesType_Walnut; }
    bool isBreakJamSpread() const { return isObstaclePieces(); }
    bool isFishFirstMatchTarget() const { return isObstaclePieces() && isMatchStateNone(); }

    bool isEffectNone() const { return effectType_ == PiecesEffect_None; }
    // A fish, a line clearer or a bomb.
    bool isNormalEffectPieces() const { return effectType_ >= PiecesEffect_Fish && effectType_ <= PiecesEffect_Bomb; }
    // A special that a swap can fire without a line of three.
    bool couldSwapMatchDirectly() const { return isNormalEffectPieces() || effectType_ == PiecesEffect_Color; }
    bool couldBeCombine() const { return isEffectNone() || effectType_ == PiecesEffect_Chameleon; }
    bool couldMatchByEffect() const { return !isCollectionTypePieces() && !BeInCombining && !BeInSwapping; }
    bool coulyMatchByRoundMatch() const { return PiecesType == PiecesType_Liquorice && !BeInSwapping; }

    float piecesMatchNeedTime() const;

    // The kind of hit that this special deals when something strikes it.
    MatchTypeEnum getMatchTypeWhenStriked() const;

    // Starts the combining step, if Cof_NeedCombineProcess asks for one.
    void piecesIntoCombining();

    void increaseDropLock(int32_t addTimes = 1) {
        dropLockedTimes_ += addTimes;
        noteChange();
    }
    void decreaseDropLock(int32_t subTimes = 1) {
        dropLockedTimes_ -= subTimes;
        noteChange();
    }
    bool isMoveLocked() const { return dropLockedTimes_ > 0; }

    void increaseSwapLock() {
        ++beSwapLockedTimes_;
        noteChange();
    }
    void decreaseSwapLock() {
        --beSwapLockedTimes_;
        noteChange();
    }
    bool isSwapLocked() const { return beSwapLockedTimes_ > 0; }

    // Held by a running effect that has reserved the piece.
    void increaseBeEffectMatchLock() { ++beEffectMatchLockedTimes_; }
    void decreaseBeEffectMatchLock() { --beEffectMatchLockedTimes_; }
    bool isBeEffectMatchLocked() const { return beEffectMatchLockedTimes_ > 0; }

    // Whether every lock has been released exactly as often as it was taken.
    bool locksAreBalanced() const {
        return dropLockedTimes_ == 0 && beSwapLockedTimes_ == 0 && beEffectMatchLockedTimes_ == 0;
    }

    Counted<MatchThree::PiecesType> PiecesType{this, PiecesType_None};
    Counted<bool> NormalMatchEnable{this, true};
    // The special that a match creates prefers this piece's cell.
    bool CombineFirst = false;
    Counted<bool> BeInSwapping{this, false};
    // Counted like the other states, and also over every piece of the process, so that a frame in which no piece
    // combines can pass over the combining timers.
    class CombiningFlag {
    public:
        explicit CombiningFlag(BlockBase* owner) : flag_(owner, false) {}
        CombiningFlag(const CombiningFlag&) = delete;
        CombiningFlag& operator=(const CombiningFlag& other) { return *this = other.get(); }
        CombiningFlag& operator=(bool value) {
            if (value != flag_.get()) combining_ += value ? 1 : -1;
            flag_ = value;
            return *this;
        }
        ~CombiningFlag() {
            if (flag_.get()) --combining_;
        }

        operator bool() const { return flag_; }  // NOLINT(google-explicit-constructor): it stands for the field
        bool get() const { return flag_.get(); }
        // The pieces that are combining now, in every battle.
        static int64_t combining() { return combining_; }

    private:
        Counted<bool> flag_;
        static inline int64_t combining_ = 0;
    };
    CombiningFlag BeInCombining{this};
    float CombineRemainTime = 0.0f;
    // On a mirror copy in drop model 2: the real piece that it follows through a portal.
    Pieces* MirroringPieces = nullptr;
    // The removal has been counted towards a mission, and towards a skill's charge.
    bool MatchCompleteMission = false;
    bool MatchCompleteSkillCollect = false;
    bool BeColorEffectHit = false;
    // On its way out through a collection exit.
    bool WillBeCollect = false;
    // The colours that a chameleon has taken, oldest first.
    std::vector<MatchThree::PiecesType> chameleonTypeList;

private:
    Pieces& operator=(Pieces&&) = default;

    Counted<PiecesEffectType> effectType_{this, PiecesEffect_None};
    int32_t dropLockedTimes_ = 0;
    int32_t beSwapLockedTimes_ = 0;
    int32_t beEffectMatchLockedTimes_ = 0;
};

// A cell of the grid of pieces. Putting another piece in it counts as a change to the cells of both pieces, and to
// their layout: the grid holds a piece in the cell that it belongs to, and a piece that is moved there learns its
// cell next, which counts that cell in turn.
class PiecesSlot {
public:
    PiecesSlot(Pieces* pieces = nullptr)
        : pieces_(pieces) {}  // NOLINT(google-explicit-constructor): it stands for the cell
    PiecesSlot(const PiecesSlot&) = default;
    PiecesSlot& operator=(const PiecesSlot& other) { return *this = other.pieces_; }
    PiecesSlot& operator=(Pieces* pieces) {
        if (pieces_ != pieces) {
            noteCellOf(pieces_);
            noteCellOf(pieces);
            pieces_ = pieces;
        }
        return *this;
    }
    ~PiecesSlot() = default;

    operator Pieces*() const { return pieces_; }  // NOLINT(google-explicit-constructor)
    Pieces* get() const { return pieces_; }
    Pieces* operator->() const { return pieces_; }

private:
    static void noteCellOf(const Pieces* pieces) {
        if (pieces) BoardChanges::noteLayoutAt(pieces->Column, pieces->Row);
    }

    Pieces* pieces_;
};

}  // namespace MatchThree
