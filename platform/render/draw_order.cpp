#include "platform/render/draw_order.h"

#include <algorithm>
#include <bit>

#include "platform/render/camera.h"
#include "platform/render/radix_sort.h"
#include "platform/scene/node.h"
#include "platform/scene/prefetch.h"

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

// The order and the nearness packed into one number that compares as they do.
inline uint64_t RankOf(const Sortable& sortable, const Vec3& forward) {
    const float distance = glm::dot(sortable.node().Position(), forward);
    // Sorting needs numbers that compare.
    const float nearness = std::isnan(distance) ? 0 : -distance;
    return uint64_t{OrderedBits(sortable.sortingOrder)} << 32 | OrderedBits(nearness);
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
    if (groups_.empty()) {
        EnterAtTop(renderers, camera);
    } else {
        for (size_t i = 0; i < renderers.size(); ++i) {
            // What sorting reads of a renderer lies in its first bytes.
            FetchAhead<sizeof(Renderer)>(renderers, i);
            Renderer* renderer = renderers[i];
            if (renderer->IsDrawnBy(camera)) Enter(GroupAround(&renderer->node()), *renderer, renderer, nullptr);
        }
    }
    sorted_.Clear();
    Flatten(top_);
    return sorted_.Items();
}

// Most worlds have no sorting groups. Then every renderer goes to the top, and is written there in one go.
void DrawOrder::EnterAtTop(std::span<Renderer* const> renderers, const Camera* camera) {
    Key* keys = top_.keys.Extend(renderers.size());
    Member* members = top_.members.Extend(renderers.size());
    uint32_t count = 0;
    for (size_t i = 0; i < renderers.size(); ++i) {
        // What sorting reads of a renderer lies in its first bytes.
        FetchAhead<sizeof(Renderer)>(renderers, i);
        Renderer* renderer = renderers[i];
        if (!renderer->IsDrawnBy(camera)) continue;
        keys[count] = {RankOf(*renderer, forward_), count};
        members[count++] = {renderer, nullptr, renderer->serial_};
    }
    top_.keys.Truncate(count);
    top_.members.Truncate(count);
}

DrawOrder::Group& DrawOrder::GroupAround(const Node* node) {
    for (; node && !groups_.empty(); node = node->Parent()) {
        if (const auto found = groups_.find(node); found != groups_.end()) return found->second;
    }
    return top_;
}

void DrawOrder::Enter(Group& group, const Sortable& sortable, Renderer* renderer, Group* inner) {
    // A group takes its place among its neighbours with its first member.
    if (group.component && group.keys.Empty()) {
        Enter(GroupAround(group.component->node().Parent()), *group.component, nullptr, &group);
    }
    Add(group, RankOf(sortable, forward_), {renderer, inner, sortable.serial_});
}

std::span<const DrawOrder::Key> DrawOrder::SortKeys(Group& group) {
    // Among equal ranks the older is drawn first. No two members are equal, so any sort gives the same order.
    const std::span<const Member> members = group.members.Items();
    const auto serial = [&](const Key& key) { return members[key.member].serial; };
    std::span<Key> keys = group.keys.Items();
    if (keys.size() < kFewestForRadix) {
        std::ranges::sort(keys, [&](const Key& a, const Key& b) {
            return a.rank != b.rank ? a.rank < b.rank : serial(a) < serial(b);
        });
        return keys;
    }
    if (group.spare.size() < keys.size()) group.spare.resize(keys.size());
    std::span<Key> spare = group.spare;
    // Renderers come mostly from the oldest to the newest already; a group, where its first member came.
    if (!std::ranges::is_sorted(members, {}, &Member::serial)) {
        keys = RadixSort(keys, spare, serial);
        spare = keys.data() == spare.data() ? group.keys.Items() : spare;
    }
    return RadixSort(keys, spare, [](const Key& key) { return key.rank; });
}

void DrawOrder::Flatten(Group& group) {
    const std::span<const Member> members = group.members.Items();
    const std::span<const Key> keys = SortKeys(group);
    if (group.nests) {
        for (const Key& key : keys) {
            const Member& member = members[key.member];
            if (member.group) {
                Flatten(*member.group);
            } else {
                sorted_.Push(member.renderer);
            }
        }
    } else {
        Renderer** next = sorted_.Extend(keys.size());
        for (const Key& key : keys) *next++ = members[key.member].renderer;
    }
    group.members.Clear();
    group.keys.Clear();
    group.nests = false;
}

}  // namespace tf
