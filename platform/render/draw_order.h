// Puts renderers into the order in which one camera draws them.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/buffer.h"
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

    // A renderer or a group within a group.
    struct Member {
        Renderer* renderer;
        Group* group;
        uint64_t serial;
    };

    // What is sorted: the order and the nearness of a member packed into one number that compares as they do.
    struct Key {
        uint64_t rank;
        uint32_t member;
    };

    struct Group {
        const SortingGroup* component = nullptr;
        // Both empty outside Sort.
        Buffer<Member> members;
        Buffer<Key> keys;
        // Where sorting moves the keys to and fro.
        std::vector<Key> spare;
        // Whether some member is a group.
        bool nests = false;
    };

    Group& GroupAround(const Node* node);
    void Enter(Group& group, const Sortable& sortable, Renderer* renderer, Group* inner);
    static void Add(Group& group, uint64_t rank, const Member& member) {
        group.keys.Push({rank, static_cast<uint32_t>(group.keys.Size())});
        group.members.Push(member);
        group.nests |= member.group != nullptr;
    }
    // The group's keys in order, wherever sorting left them.
    static std::span<const Key> SortKeys(Group& group);
    void EnterAtTop(std::span<Renderer* const> renderers, const Camera* camera);
    void Flatten(Group& group);

    std::unordered_map<const Node*, Group> groups_;
    Group top_;
    Vec3 forward_{0};
    Buffer<Renderer*> sorted_;
};

}  // namespace tf
