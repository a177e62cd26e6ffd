// What the battle's views do to nodes, which needs no battle. A null node is passed over by all of these.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/node.h"

constexpr std::string_view kBattlePanelPath = "Canvas/BattlePanel(Clone)";
constexpr std::string_view kStepPanelPath = "Canvas/BattlePanel(Clone)/Top/StepPanel";

// The root of the template in the bundle of the same name, for the rest of this frame. Null, logged, when it is
// missing.
tf::Node* LoadEffectTemplate(const std::string& name);
void DestroyNode(tf::Node* node);
// A node that the scene or the battle's panel should have. Null, logged, when it has not.
tf::Node* FindExpected(std::string_view path);

// Looks.

// Of the first sprite renderer on or under the node.
void SetSprite(tf::Node* node, const std::string& spriteName);
// Of the first renderer on or under the node.
void SetOrder(tf::Node* node, int order);
// Of every renderer on and under the node.
void SetAllOrders(tf::Node* node, int order);
// Of the node's sorting group, which it gets if it has none.
void SetGroupOrder(tf::Node* node, int order);
// Adds to the node's own turn about z.
void Turn(tf::Node* node, float degrees);
