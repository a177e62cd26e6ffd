// Keeps copies of templates for reuse, as inactive children of its own node.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/node.h"

namespace tf {

// Each use of a node is a lease on it and on every node and component it was made with: the handles taken during the
// use, and with them its tweens and routines, end when it goes back. Handles from fields and from OnCreate last.
class NodePool final : public Component {
public:
    // Makes copies until `count` of them wait to be spawned.
    void Preload(Node& original, int count);

    // An active copy under the pool's node, with the original's name plus "(Clone)" and its local transform.
    // Everything else is as its last user left it.
    Node& Spawn(Node& original);

    // Answers false, and does nothing, for a node that is not out of this pool.
    bool Despawn(Node& spawned);
    void DespawnAll();

    // In the order the copies were made.
    std::vector<Node*> Spawned() const;

protected:
    // Destroys every copy, spawned or not.
    void OnDestroy() override;

private:
    struct Copy;
    struct Stock {
        Handle<Node> original;
        std::vector<Copy*> waiting;
    };
    struct Copy {
        Handle<Node> root;
        std::vector<Handle<Object>> parts;
        Stock* stock = nullptr;
        bool spawned = false;
    };

    Stock& StockOf(Node& original);
    static void SetCloneName(Node& copy, const Node& original);
    static bool IsGone(const Copy& copy);
    static void DropDestroyed(Stock& stock);
    static void DropDestroyedAtBack(Stock& stock);
    void MakeCopy(Stock& stock);
    Copy* FindSpawned(const Node& root) const;

    std::vector<std::unique_ptr<Stock>> stocks_;
    // The address of each stock's original, looked through before the stock itself: a board that bursts spawns
    // hundreds of copies in a frame, from one pool of dozens of stocks.
    std::vector<const Node*> originals_;
    std::vector<std::unique_ptr<Copy>> copies_;
    std::unordered_map<const Node*, Copy*> copyOfRoot_;
};

}  // namespace tf
