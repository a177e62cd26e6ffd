#include "platform/render/draw_order.h"

#include <algorithm>
#include <bit>

#include "platform/render/camera.h"
#include "platform/render/prefetch.h"
#include "platform/render/radix_sort.h"
#include "platform/scene/node.h"

namespace tf {
namespace {

// Below this many members a comparison sort is the quicker.
constexpr size_t kFewestForRadix = 64;

// Unsigned numbers that compare as the signed ones do.
uint32_t OrderedBits(int order) {
    return static_cast<uint32_t>(order) ^ 0x8000'0000u;
}

// The same for a number, where -0 equals 0.
uint32_t OrderedBits(float number) {
    const auto bits = std::bit_cast<uint32_t>(number + 0.0f);
    return (bits & 0x8000'0000u) != 0 ? ~bits : bits | 0x8000'0000u;
}

}  // namespace

void DrawOrder::AddGroup(const SortingGroup& group) {
    groups_[&group.node()].component = &group;
}

void DrawOrder::RemoveGroup(const SortingGroup& group) {
    std::erase_if(groups_, [&](const auto& entry) { return entry.second.component == &group; });
}

std::span<Renderer* const> DrawOrder::Sort(std::span<Renderer* const> renderers, const Camera* camera) {
    forward_ = camera ? camera->node().Rotation() * Vec3(0, 0, 1) : Vec3(0);
    for (size_t i = 0; i < renderers.size(); ++i) {
        // What sorting reads of a renderer lies in its first bytes.
        if (i + 2 * kFetchAhead < renderers.size()) Prefetch<sizeof(Renderer)>(renderers[i + 2 * kFetchAhead]);
        if (i + kFetchAhead < renderers.size()) Prefetch<sizeof(Node)>(&renderers[i + kFetchAhead]->node());
        Renderer* renderer = renderers[i];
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

void DrawOrder::Enter(Group& group, const Sortable& sortable, Renderer* renderer, Group* inner) {
    if (group.component && group.members.empty()) {
        Enter(GroupAround(group.component->node().Parent()), *group.component, nullptr, &group);
    }
    const float distance = glm::dot(sortable.node().Position(), forward_);
    // Sorting needs numbers that compare.
    const float nearness = std::isnan(distance) ? 0 : -distance;
    const uint64_t rank = uint64_t{OrderedBits(sortable.sortingOrder)} << 32 | OrderedBits(nearness);
    group.keys.push_back({rank, static_cast<uint32_t>(group.members.size())});
    group.members.push_back({renderer, inner, sortable.serial_});
}

void DrawOrder::SortKeys(Group& group) {
    // Among equal ranks the older is drawn first. No two members are equal, so any sort gives the same order.
    const auto serial = [&](const Key& key) { return group.members[key.member].serial; };
    std::vector<Key>& keys = group.keys;
    if (keys.size() < kFewestForRadix) {
        std::ranges::sort(keys, [&](const Key& a, const Key& b) {
            return a.rank != b.rank ? a.rank < b.rank : serial(a) < serial(b);
        });
        return;
    }
    // Renderers come mostly from the oldest to the newest already; a group, where its first member came.
    if (!std::ranges::is_sorted(group.members, {}, &Member::serial)) RadixSort(keys, scratch_, serial);
    RadixSort(keys, scratch_, [](const Key& key) { return key.rank; });
}

void DrawOrder::Flatten(Group& group) {
    SortKeys(group);
    for (const Key& key : group.keys) {
        const Member& member = group.members[key.member];
        if (member.group) {
            Flatten(*member.group);
        } else {
            sorted_.push_back(member.renderer);
        }
    }
    group.members.clear();
    group.keys.clear();
}

}  // namespace tf
