// Picks the template and the class of a map item by its kind.
#pragma once

#include "client/town/map/map_item.h"

struct MainTownTemplates {
    tf::Handle<tf::Node> templateMist;  // only for scripts
    tf::Handle<tf::Node> templateMapItem;
    tf::Handle<tf::Node> templateMapBox;
    tf::Handle<tf::Node> templateMapGas;
    tf::Handle<tf::Node> templateMapSkeleton;

    void Fields(tf::FieldList& fields);
};

class MapItemFactory {
public:
    // Null for an unknown kind, or one without a template.
    static MapItemBase* Create(int mapItemId, MapItemType mapItemType, const MainTownTemplates& templates,
                               tf::Node* parentTransform);

    template <class T>
    static T* Clone(const tf::Node* templateObject, tf::Node* parentTransform) {
        return templateObject ? &templateObject->Instantiate(parentTransform).GetOrAdd<T>() : nullptr;
    }
};
