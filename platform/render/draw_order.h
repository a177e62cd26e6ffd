// Puts renderers into the order in which one camera draws them.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/buffer.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/prefetch.h"

namespace tf {

class DrawOrder {
public:
    DrawOrder();

    void AddGroup(const SortingGroup& group);
    void RemoveGroup(const SortingGroup& group);

    // Those of `renderers` that the camera draws, from the back to the front. Valid until the next call. `layers`,
    // when given, holds for each renderer the layers of the cameras that may draw it: the rest pass over it unasked.
    // Where that is not every layer, the cameras that see one of them draw it unasked too.
    std::span<Renderer* const> Sort(std::span<Renderer* const> renderers, const Camera* camera,
                                    std::span<const uint32_t> layers = {});
    // For each renderer of the last Sort, what it staged to be drawn in its place, when its `sprite` is set; empty
    // when none staged. Staging pays only where the renderers and their nodes, read again in the sorted order, lie
    // over more memory than the caches and the address translations reach: for fewer, drawing finds them at hand.
    std::span<const SpriteRenderer::Staged* const> Staged() const { return staged_.Items(); }
    static constexpr size_t kFewestToStage = 8'192;

private:
    struct Group;

    // A renderer or a group within a group.
    struct Member {
        Renderer* renderer;
        Group* group;
        uint64_t serial;
        // The sortable's place in the order that it was last sorted into, and which order that was.
        uint32_t sortedAt;
        uint32_t sortedIn;
    };

    // What is sorted: the order and the nearness of a member packed into one number that compares as they do.
    struct Key {
        uint64_t rank;
        uint32_t member;
    };

    // A member of a group's last order for one camera.
    struct Placed {
        uint64_t rank;
        uint64_t serial;
    };

    // A group's order as one camera last drew it. Most members keep their ranks from frame to frame, and take their
    // places in it again; only the rest are sorted, and merged in.
    struct Memory {
        const Camera* camera = nullptr;
        uint32_t id = 0;
        std::vector<Placed> order;
    };

    struct Group {
        const SortingGroup* component = nullptr;
        // For the few cameras that drew it last.
        std::vector<Memory> memories;
        // Empty outside Sort. For each member, what it staged.
        Buffer<Member> members;
        Buffer<Key> keys;
        Buffer<SpriteRenderer::Staged> staged;
        // Where sorting moves the keys to and fro.
        std::vector<Key> spare;
        // Whether some member is a group.
        bool nests = false;
    };

    Group& GroupAround(const Node* node);
    // GroupAround of a renderer's node, or of a group's parent, kept by the sortable until its node is reshaped. A
    // group that comes or goes reshapes its node.
    Group& GroupOf(const Sortable& sortable, const Node* node);
    void Enter(Group& group, const Sortable& sortable, Renderer* renderer, Group* inner);
    void Add(Group& group, uint64_t rank, const Member& member) const {
        group.keys.Push({rank, static_cast<uint32_t>(group.keys.Size())});
        group.members.Push(member);
        if (staging_) Stage(*group.staged.Extend(1), member.renderer);
        group.nests |= member.group != nullptr;
    }
    // What a sprite's renderer stages: nothing for any other renderer or a group.
    static void Stage(SpriteRenderer::Staged& staged, Renderer* renderer) {
        if (!renderer || !renderer->staged_ || !static_cast<SpriteRenderer*>(renderer)->Stage(staged)) {
            staged.sprite = nullptr;
        }
    }
    // The group's keys in order, wherever sorting left them.
    std::span<const Key> SortKeys(Group& group);
    // About how many passes sorting them anew takes; `bySerial` when their members are in the order of their serials.
    static int SortingPasses(std::span<const Key> keys, bool bySerial);
    // Sorts them all, as if there were no memory.
    static std::span<Key> SortAnew(std::span<Key> keys, std::span<Key> spare, std::span<const Member> members,
                                   bool bySerial);
    // Those that kept their place and rank, merged with the rest sorted; null when too few kept theirs.
    std::span<Key> Repair(Group& group, const Memory& memory);
    Memory& MemoryOf(Group& group);
    static void Remember(Memory& memory, std::span<const Key> keys, std::span<const Member> members);
    void EnterAtTop(std::span<Renderer* const> renderers, const Camera* camera, std::span<const uint32_t> layers);
    void Flatten(Group& group);

    // What sorting reads of a renderer lies in its first bytes, and what a sprite's renderer stages in its last.
    [[gnu::always_inline]] void FetchForEntering(std::span<Renderer* const> renderers, size_t i) const {
        if (staging_) {
            FetchAhead<sizeof(SpriteRenderer)>(renderers, i);
        } else {
            FetchAhead<sizeof(Renderer)>(renderers, i);
        }
    }
    // Whether the camera draws the renderer, by its layers when those tell.
    static bool Draws(const Camera* camera, const Renderer& renderer, std::span<const uint32_t> layers, size_t i) {
        if (layers.empty() || layers[i] == kEveryLayer) return renderer.IsDrawnBy(camera);
        return (layers[i] & camera->cullingMask) != 0;
    }
    static constexpr uint32_t kEveryLayer = ~0u;

    using Groups = std::unordered_map<const Node*, Group>;
    using GroupEntry = Groups::node_type;
    Groups groups_;
    // The entries of emptied groups, whose buffers have room, for the next groups to come.
    std::vector<GroupEntry> spareGroups_;
    // Tells the groups that sortables keep from those of other orders, this one's before or after.
    uint64_t id_;
    Group top_;
    Vec3 forward_{0};
    const Camera* camera_ = nullptr;
    uint32_t memories_ = 0;  // made so far
    Buffer<Renderer*> sorted_;
    Buffer<const SpriteRenderer::Staged*> staged_;
    // In this Sort: each member's group holds what it staged, beside it.
    bool staging_ = false;
    // Where Repair lays out the members that kept their places, and the rest.
    std::vector<uint32_t> places_;
    Buffer<Key> moved_;
};

}  // namespace tf
