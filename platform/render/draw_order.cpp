#include "platform/render/draw_order.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/node.h"

namespace tf {

void DrawOrder::AddGroup(const SortingGroup& group) {
    groups_[&group.node()].component = &group;
}

void DrawOrder::RemoveGroup(const SortingGroup& group) {
    std::erase_if(groups_, [&](const auto& entry) { return entry.second.component == &group; });
}

std::span<Renderer* const> DrawOrder::Sort(std::span<Renderer* const> renderers, const Camera* camera) {
    forward_ = camera ? camera->node().Rotation() * Vec3(0, 0, 1) : Vec3(0);
    for (Renderer* renderer : renderers) {
        if (renderer->IsDrawnBy(camera)) Enter(GroupAround(&renderer->node()), *renderer, renderer, nullptr);
    }
    sorted_.clear();
    Flatten(top_);
    return sorted_;
}

DrawOrder::Group& DrawOrder::GroupAround(const Node* node) {
    for (; node && !groups_.empty(); node = node->Parent()) {
        if (const auto found = groups_.find(node); found != groups_.end()) return found->second;
    }
    return top_;
}

void DrawOrder::Enter(Group& group, const Sortable& member, Renderer* renderer, Group* inner) {
    if (group.component && group.items.empty()) {
        Enter(GroupAround(group.component->node().Parent()), *group.component, nullptr, &group);
    }
    const float distance = glm::dot(member.node().Position(), forward_);
    // Sorting needs numbers that compare.
    group.items.push_back({member.sortingOrder, std::isnan(distance) ? 0 : -distance, member.serial_, renderer, inner});
}

void DrawOrder::Flatten(Group& group) {
    // No two items are equal, but merging is the quicker on what comes mostly in order of age.
    std::ranges::stable_sort(group.items, [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.nearness != b.nearness ? a.nearness < b.nearness : a.serial < b.serial;
    });
    for (const Item& item : group.items) {
        if (item.group) {
            Flatten(*item.group);
        } else {
            sorted_.push_back(item.renderer);
        }
    }
    group.items.clear();
}

}  // namespace tf
