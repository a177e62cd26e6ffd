// What the views of obstacles do with a hit, and the view of an obstacle that is one sprite for each level.
#pragma once

#include "client/battle/pools/battle_pool_manager.h"
#include "client/views/elements/element_view.h"

struct ItemHit {
    explicit ItemHit(const MatchThree::MsgItemMatch& msg);

    void Burst(ParticalType particles) const;

    const MatchThree::ItemBase& item;
    // After the hit.
    const int level;
    // Null when the item has none, as while a skill's shot is still on its way to it.
    tf::Node* const view;
    // Of the view when it was hit, or else of the item's cell.
    const tf::Vec3 position;
    // Where the view shows, which is `position` moved by the board's shake.
    const tf::Vec3 worldPosition;
};

template <class View, MatchThree::ItemTypeEnum kKind>
class LevelledView : public ElementView<View, kKind> {
public:
    tf::Node* create(const MatchThree::ItemBase& item) {
        tf::Node* node = Pools().spawnSpriteElement();
        setNode(node, item.ItemLevel());
        return node;
    }

    // A null node is passed over.
    virtual void setNode(tf::Node* node, int level) = 0;

protected:
    // Shows the new level, or releases the view of an item that has none left.
    void Wear(const ItemHit& hit) { hit.level > 0 ? setNode(hit.view, hit.level) : ReleaseNode(hit.view); }
};
