/*
 * Makes a map item in two steps: CloneOfKind copies the template for the kind and puts the
 * matching class on the copy, then Create fills in the id and kind and activates the node.
 */
#include "client/town/map/map_item_factory.h"

#include "client/town/map/map_skeletons.h"

namespace {

MapItemBase* CloneOfKind(MapItemType kind, const MainTownTemplates& templates, tf::Node* parent) {
    using enum MapItemType;
    switch (kind) {
        // These four kinds share one class and one template, and differ only in the ItemType that
        // Create sets.
        case normal:
        case light:
        case obstacle:
        case collectable: return MapItemFactory::Clone<MapItem>(templates.templateMapItem, parent);
        case box: return MapItemFactory::Clone<MapBox>(templates.templateMapBox, parent);
        // Uses the picture template, but MapDummy does not override LoadRes, so it loads no
        // sprite.
        case dummy: return MapItemFactory::Clone<MapDummy>(templates.templateMapItem, parent);
        case gas: return MapItemFactory::Clone<MapGas>(templates.templateMapGas, parent);
        case skeleton: return MapItemFactory::Clone<MapSkeleton>(templates.templateMapSkeleton, parent);
    }
    // Reached by a number that is no enumerator, which the enum's integer type can still hold.
    return nullptr;
}

}  // namespace

void MainTownTemplates::Fields(tf::FieldList& fields) {
    fields("templateMist", templateMist)("templateMapItem", templateMapItem)("templateMapBox", templateMapBox);
    fields("templateMapGas", templateMapGas)("templateMapSkeleton", templateMapSkeleton);
}

MapItemBase* MapItemFactory::Create(int mapItemId, MapItemType mapItemType, const MainTownTemplates& templates,
                                    tf::Node* parentTransform) {
    MapItemBase* item = CloneOfKind(mapItemType, templates, parentTransform);
    if (!item) return nullptr;
    item->MapItemId = mapItemId;
    item->ItemType = mapItemType;
    // Comes last, so that the item has its id and kind when it shows, even if the template is
    // inactive.
    item->node().SetActive(true);
    return item;
}
