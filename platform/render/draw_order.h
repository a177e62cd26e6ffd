// Puts renderers into the order in which one camera draws them.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"

namespace tf {

class DrawOrder {
public:
    void AddGroup(const SortingGroup& group);
    void RemoveGroup(const SortingGroup& group);

    // Those of `renderers` that the camera draws, from the back to the front. Valid until the next call.
    std::span<Renderer* const> Sort(std::span<Renderer* const> renderers, const Camera* camera);

private:
    struct Group;

    // A renderer or a group, with its sort key at hand.
    struct Item {
        int order;
        float nearness;
        uint64_t serial;
        Renderer* renderer;
        Group* group;
    };

    struct Group {
        const SortingGroup* component = nullptr;
        std::vector<Item> items;  // Empty outside Sort.
    };

    Group& GroupAround(const Node* node);
    void Enter(Group& group, const Sortable& member, Renderer* renderer, Group* inner);
    void Flatten(Group& group);

    std::unordered_map<const Node*, Group> groups_;
    Group top_;
    Vec3 forward_{0};
    std::vector<Renderer*> sorted_;
};

}  // namespace tf
