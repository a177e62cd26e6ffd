#include "platform/render/draw_order.h"

#include <algorithm>
#include <bit>

#include "platform/render/radix_sort.h"
#include "platform/scene/node.h"
#include "platform/scene/prefetch.h"

namespace tf {
namespace {

// Below this many members a comparison sort is the quicker.
constexpr size_t kFewestForRadix = 64;
// The cameras whose last orders a group remembers.
constexpr size_t kRememberedCameras = 4;
// No place in a memory.
constexpr uint32_t kNowhere = UINT32_MAX;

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

DrawOrder::DrawOrder() {
    static uint64_t made = 0;
    id_ = ++made;
}

// What lies on and under the group's node now finds another group around it. A group comes and goes with each use
// of a pooled effect, hundreds in a frame when a board bursts, so the entries of the groups that went, with their
// room, are used again.
void DrawOrder::AddGroup(const SortingGroup& group) {
    const Node* node = &group.node();
    auto entry = groups_.find(node);
    if (entry == groups_.end() && !spareGroups_.empty()) {
        GroupEntry spare = std::move(spareGroups_.back());
        spareGroups_.pop_back();
        spare.key() = node;
        entry = groups_.insert(std::move(spare)).position;
    } else if (entry == groups_.end()) {
        entry = groups_.try_emplace(node).first;
    }
    entry->second.component = &group;
    group.node().MarkReshaped();
}

void DrawOrder::RemoveGroup(const SortingGroup& group) {
    if (const auto entry = groups_.find(&group.node()); entry != groups_.end() && entry->second.component == &group) {
        GroupEntry gone = groups_.extract(entry);
        gone.mapped().memories.clear();
        gone.mapped().nests = false;
        spareGroups_.push_back(std::move(gone));
    }
    group.node().MarkReshaped();
}

std::span<Renderer* const> DrawOrder::Sort(std::span<Renderer* const> renderers, const Camera* camera,
                                           std::span<const uint32_t> layers) {
    forward_ = camera ? camera->node().Rotation() * Vec3(0, 0, 1) : Vec3(0);
    camera_ = camera;
    staging_ = renderers.size() >= kFewestToStage;
    if (!camera) layers = {};
    if (groups_.empty()) {
        EnterAtTop(renderers, camera, layers);
    } else {
        for (size_t i = 0; i < renderers.size(); ++i) {
            if (!layers.empty() && (layers[i] & camera->cullingMask) == 0) continue;
            FetchForEntering(renderers, i);
            Renderer* renderer = renderers[i];
            if (Draws(camera, *renderer, layers, i)) {
                Enter(GroupOf(*renderer, &renderer->node()), *renderer, renderer, nullptr);
            }
        }
    }
    sorted_.Clear();
    staged_.Clear();
    Flatten(top_);
    return sorted_.Items();
}

// Most worlds have no sorting groups. Then every renderer goes to the top, and is written there in one go.
void DrawOrder::EnterAtTop(std::span<Renderer* const> renderers, const Camera* camera,
                           std::span<const uint32_t> layers) {
    Key* keys = top_.keys.Extend(renderers.size());
    Member* members = top_.members.Extend(renderers.size());
    SpriteRenderer::Staged* staged = staging_ ? top_.staged.Extend(renderers.size()) : nullptr;
    uint32_t count = 0;
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (!layers.empty() && (layers[i] & camera->cullingMask) == 0) continue;
        FetchForEntering(renderers, i);
        Renderer* renderer = renderers[i];
        if (!Draws(camera, *renderer, layers, i)) continue;
        keys[count] = {RankOf(*renderer, forward_), count};
        if (staged) Stage(staged[count], renderer);
        members[count++] = {renderer, nullptr, renderer->serial_, renderer->sortedAt_, renderer->sortedIn_};
    }
    top_.keys.Truncate(count);
    top_.members.Truncate(count);
    top_.staged.Truncate(count);
}

DrawOrder::Group& DrawOrder::GroupAround(const Node* node) {
    for (; node && !groups_.empty(); node = node->Parent()) {
        if (const auto found = groups_.find(node); found != groups_.end()) return found->second;
    }
    return top_;
}

DrawOrder::Group& DrawOrder::GroupOf(const Sortable& sortable, const Node* node) {
    const Node& own = sortable.node();
    if (sortable.groupFoundBy_ != id_ || own.Reshaped() > sortable.groupFoundAt_) {
        sortable.groupAround_ = &GroupAround(node);
        sortable.groupFoundBy_ = id_;
        sortable.groupFoundAt_ = Node::Reshapes();
    }
    return *static_cast<Group*>(sortable.groupAround_);
}

void DrawOrder::Enter(Group& group, const Sortable& sortable, Renderer* renderer, Group* inner) {
    // A group takes its place among its neighbours with its first member.
    if (group.component && group.keys.Empty()) {
        Enter(GroupOf(*group.component, group.component->node().Parent()), *group.component, nullptr, &group);
    }
    Add(group, RankOf(sortable, forward_), {renderer, inner, sortable.serial_, sortable.sortedAt_, sortable.sortedIn_});
}

std::span<const DrawOrder::Key> DrawOrder::SortKeys(Group& group) {
    // Among equal ranks the older is drawn first. No two members are equal, so any sort gives the same order.
    const std::span<const Member> members = group.members.Items();
    std::span<Key> keys = group.keys.Items();
    if (keys.size() < kFewestForRadix) {
        const auto serial = [&](const Key& key) { return members[key.member].serial; };
        std::ranges::sort(keys, [&](const Key& a, const Key& b) {
            return a.rank != b.rank ? a.rank < b.rank : serial(a) < serial(b);
        });
        return keys;
    }
    if (group.spare.size() < keys.size()) group.spare.resize(keys.size());
    // Renderers come mostly from the oldest to the newest already; a group, where its first member came.
    const bool bySerial = std::ranges::is_sorted(members, {}, &Member::serial);
    // Repairing costs about as much as three passes over the keys.
    if (SortingPasses(keys, bySerial) < 3) return SortAnew(keys, group.spare, members, bySerial);
    Memory& memory = MemoryOf(group);
    std::span<Key> sorted = Repair(group, memory);
    if (sorted.empty()) sorted = SortAnew(keys, group.spare, members, bySerial);
    Remember(memory, sorted, members);
    return sorted;
}

int DrawOrder::SortingPasses(std::span<const Key> keys, bool bySerial) {
    // The bits in which some rank differs from the first, roughly the bytes that sorting passes over.
    uint64_t differing = 0;
    for (const Key& key : keys) differing |= key.rank ^ keys.front().rank;
    int passes = 0;
    for (int shift = 0; shift < 64; shift += 8) passes += (differing >> shift & 0xFF) != 0 ? 1 : 0;
    // Serials that are not in order yet span more than a byte but among the very first members.
    return bySerial ? passes : passes + 2;
}

std::span<DrawOrder::Key> DrawOrder::SortAnew(std::span<Key> keys, std::span<Key> spare,
                                              std::span<const Member> members, bool bySerial) {
    spare = spare.first(keys.size());
    if (!bySerial) {
        const std::span<Key> sorted =
            RadixSort(keys, spare, [&](const Key& key) { return members[key.member].serial; });
        spare = sorted.data() == spare.data() ? keys : spare;
        keys = sorted;
    }
    return RadixSort(keys, spare, [](const Key& key) { return key.rank; });
}

std::span<DrawOrder::Key> DrawOrder::Repair(Group& group, const Memory& memory) {
    const std::span<const Member> members = group.members.Items();
    const std::span<const Key> keys = group.keys.Items();
    const std::span<const Placed> old = memory.order;
    places_.assign(old.size(), kNowhere);
    moved_.Clear();
    for (const Key& key : keys) {
        const Member& member = members[key.member];
        const uint32_t at = member.sortedAt;
        if (member.sortedIn == memory.id && at < old.size() && places_[at] == kNowhere &&
            old[at].serial == member.serial && old[at].rank == key.rank) {
            places_[at] = key.member;
        } else {
            moved_.Push(key);
        }
    }
    // Sorting most of them anew costs less than merging.
    if (moved_.Size() * 2 > keys.size()) return {};

    std::span<Key> moved = moved_.Items();
    const auto serial = [&](const Key& key) { return members[key.member].serial; };
    std::ranges::sort(
        moved, [&](const Key& a, const Key& b) { return a.rank != b.rank ? a.rank < b.rank : serial(a) < serial(b); });
    // The members that kept their places are in order, as a part of last frame's order.
    const std::span<Key> sorted = std::span(group.spare).first(keys.size());
    size_t next = 0;
    const Key* fresh = moved.data();
    const Key* const freshEnd = fresh + moved.size();
    for (size_t at = 0; at < old.size(); ++at) {
        if (places_[at] == kNowhere) continue;
        const Placed& kept = old[at];
        while (fresh != freshEnd &&
               (fresh->rank != kept.rank ? fresh->rank < kept.rank : serial(*fresh) < kept.serial)) {
            sorted[next++] = *fresh++;
        }
        sorted[next++] = {kept.rank, places_[at]};
    }
    while (fresh != freshEnd) sorted[next++] = *fresh++;
    return sorted;
}

DrawOrder::Memory& DrawOrder::MemoryOf(Group& group) {
    for (Memory& memory : group.memories) {
        if (memory.camera == camera_) return memory;
    }
    if (group.memories.size() == kRememberedCameras) group.memories.erase(group.memories.begin());
    return group.memories.emplace_back(Memory{camera_, ++memories_});
}

void DrawOrder::Remember(Memory& memory, std::span<const Key> keys, std::span<const Member> members) {
    memory.order.resize(keys.size());
    for (size_t at = 0; at < keys.size(); ++at) {
        const Member& member = members[keys[at].member];
        memory.order[at] = {keys[at].rank, member.serial};
        // Most keep their places from frame to frame, and their sortables, scattered over memory, are left alone.
        if (member.sortedAt == at && member.sortedIn == memory.id) continue;
        const Sortable& sortable =
            member.renderer ? static_cast<const Sortable&>(*member.renderer) : *member.group->component;
        sortable.sortedAt_ = static_cast<uint32_t>(at);
        sortable.sortedIn_ = memory.id;
    }
}

void DrawOrder::Flatten(Group& group) {
    const std::span<const Member> members = group.members.Items();
    const SpriteRenderer::Staged* const staged = group.staged.Items().data();
    const std::span<const Key> keys = SortKeys(group);
    if (group.nests) {
        for (const Key& key : keys) {
            const Member& member = members[key.member];
            if (member.group) {
                Flatten(*member.group);
            } else {
                sorted_.Push(member.renderer);
                if (staging_) staged_.Push(staged + key.member);
            }
        }
    } else if (staging_) {
        Renderer** next = sorted_.Extend(keys.size());
        const SpriteRenderer::Staged** nextStaged = staged_.Extend(keys.size());
        for (const Key& key : keys) {
            *next++ = members[key.member].renderer;
            *nextStaged++ = staged + key.member;
        }
    } else {
        Renderer** next = sorted_.Extend(keys.size());
        for (const Key& key : keys) *next++ = members[key.member].renderer;
    }
    group.members.Clear();
    group.keys.Clear();
    group.staged.Clear();
    group.nests = false;
}

}  // namespace tf
