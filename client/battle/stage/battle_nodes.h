// The nodes that a battle shows: the view of each engine object, and the copies that the battle owns. A null node is
// passed over by all of these, so a missing template or cache entry costs a visual and nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/node.h"

namespace MatchThree {
class BlockBase;
}

// The cached node of an engine object, or null.
tf::Node* NodeOf(uint64_t objectId);
tf::Node* NodeOf(const MatchThree::BlockBase* block);
// Puts the node under the element root, at `position`.
void PlaceOnBoard(tf::Node* node, tf::Vec3 position);
// The same, and caches it as the view of that object.
void ShowOnBoard(uint64_t objectId, tf::Node* node, tf::Vec3 position);

// A copy that is not pooled. It is destroyed with the battle's timelines, unless its maker does so earlier.
tf::Node* InstantiateEffect(const tf::Node* original, tf::Node* parent = nullptr);
tf::Node* InstantiateEffect(const std::string& name, tf::Node* parent = nullptr);
void DestroyAfter(tf::Node* node, float seconds);
// A copy that lasts so long.
tf::Node* ShowEffectFor(const std::string& name, float seconds, tf::Node* parent = nullptr);
