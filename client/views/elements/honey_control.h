// The view of honey: a sprite over each piece that it holds, and a floor that outlines each region of it.
#pragma once

#include <map>

#include "client/views/elements/item_hit.h"

class ElementHoneyControl final : public LevelledView<ElementHoneyControl, MatchThree::ItemType_Honey> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    // The floor of the honey that the level starts with. It only ever shrinks: honey made later has none.
    void DrawTile();

private:
    // The floor has a sprite on each corner of a honey cell. A corner is named by the cell above it and to its right.
    static int getEncodeColumnRow(int column, int row) { return row + column * 100; }
    // A bit for each of the four cells at the corner that has honey.
    static int getHoneyDrawID(int column, int row);
    static bool isHaveHoney(int column, int row);
    void DrawCorner(int column, int row);
    void onHoneyDrawChange(int column, int row);

    tf::Handle<tf::Node> mRootObject_Tile_;
    std::map<int, tf::Handle<tf::Node>> tileDic_;
};
