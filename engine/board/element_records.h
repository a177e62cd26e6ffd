// The live objects of a board by kind, so that controls need not scan the cells.
#pragma once

#include <array>
#include <vector>

#include "engine/board/blocks/block_base.h"

namespace MatchThree {

using BlockList = std::vector<BlockBase*>;

// A record list seen as objects of one class. The list must not change during a walk: walk a copy() instead.
template <typename Block>
class BlockView {
public:
    // Just enough of an iterator for a range-based for loop, whose != the language derives from
    // the == below.
    struct Iterator {
        // The cast is unchecked: Block must be the real class, or a base of it, of every object in
        // the list.
        Block* operator*() const { return static_cast<Block*>(*position); }
        void operator++() { ++position; }
        bool operator==(const Iterator&) const = default;

        BlockList::const_iterator position;
    };

    // Keeps a reference, so the list must outlive the view; a temporary list would leave it
    // dangling.
    explicit BlockView(const BlockList& list) : list_(list) {}

    Iterator begin() const { return {list_.begin()}; }
    Iterator end() const { return {list_.end()}; }
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    // The index is not checked and must be below size().
    Block* operator[](size_t index) const { return static_cast<Block*>(list_[index]); }

    // The new vector holds the same pointers, so recording or removing objects during a walk does
    // not disturb it. It does not keep the objects alive: one destroyed during the walk leaves a
    // dangling pointer in the copy.
    std::vector<Block*> copy() const {
        std::vector<Block*> blocks;
        blocks.reserve(size());
        for (Block* block : *this) blocks.push_back(block);
        return blocks;
    }

private:
    const BlockList& list_;
};

// One list for each recorded kind, in the order of recording.
class ElementRecords {
public:
    // The order here has no effect on lookups, since the lists are indexed by the kind's number.
    // To record another kind, add it here and keep it within kFirstKind and kLastKind.
    static constexpr std::array kRecordedKinds{Ele_PiecesCreate,
                                               Ele_Transmit_In,
                                               Ele_Transmit_Out,
                                               Ele_CollectA,
                                               Ele_CollectB,
                                               Ele_Liquorice,
                                               Ele_Waltnut,
                                               Ele_Ice,
                                               Ele_Vine,
                                               Ele_Snow,
                                               Ele_Chocolate,
                                               Ele_WhiteChoc,
                                               Ele_IceBrick,
                                               Ele_Fly,
                                               Ele_Egg,
                                               Ele_ColourStone,
                                               Ele_MagicBox,
                                               Ele_ChocMachine,
                                               Ele_BearBottomIce,
                                               Ele_TransBoard,
                                               Ele_JellyCake,
                                               Ele_Marshmallow_Lump,
                                               Ele_Marshmallow_Net,
                                               Ele_PoppingCandy,
                                               Ele_Honey,
                                               Ele_BearInHoney,
                                               Ele_BlackCandy,
                                               Ele_HardStone,
                                               Ele_RocketShell,
                                               Ele_RoadFinal,
                                               Ele_Fence,
                                               Ele_Lamp,
                                               Ele_FruitDish,
                                               Ele_Mushroom,
                                               Ele_Jam,
                                               Ele_IceBox,
                                               Ele_JellyBomb};

    // The bounds are tested first so that the index stays inside the table: Ele_None (-9999) stops
    // there, while Ele_Hole (2) is in range but its flag is false.
    static constexpr bool contains(MyElement kind) {
        return kind >= kFirstKind && kind <= kLastKind && kIsRecorded[kind - kFirstKind];
    }

    // Null for a kind that is not recorded.
    BlockList* find(MyElement kind) { return contains(kind) ? &lists_[kind - kFirstKind] : nullptr; }
    const BlockList* find(MyElement kind) const { return contains(kind) ? &lists_[kind - kFirstKind] : nullptr; }

    // Empty for a kind that is not recorded.
    const BlockList& operator[](MyElement kind) const {
        // Ele_Init stands in for every unrecorded kind. It is not in kRecordedKinds, so find never
        // gives out its list for filling and it stays empty. Recording Ele_Init would make its
        // objects appear under all unrecorded kinds.
        return lists_[(contains(kind) ? kind : Ele_Init) - kFirstKind];
    }

private:
    // The lowest recorded number. It is negative, so it is subtracted from a kind to get an index:
    // Ele_Marshmallow_Net (-3) gives 0 and Ele_PiecesCreate (1) gives 4.
    static constexpr MyElement kFirstKind = Ele_Marshmallow_Net;
    static constexpr MyElement kLastKind = Ele_JellyBomb;
    // 54 - (-3) + 1 = 58 slots, gaps included.
    static constexpr size_t kKindCount = kLastKind - kFirstKind + 1;
    // Built at compile time, so contains needs one lookup instead of a search. A recorded kind
    // outside the bounds would index past the array, which a constant expression does not allow,
    // so it fails to compile.
    static constexpr auto kIsRecorded = [] {
        std::array<bool, kKindCount> recorded{};
        for (MyElement kind : kRecordedKinds) recorded[kind - kFirstKind] = true;
        return recorded;
    }();

    std::array<BlockList, kKindCount> lists_;
};

}  // namespace MatchThree
