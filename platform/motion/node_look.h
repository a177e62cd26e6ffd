// The look of a node, whether it is drawn in the world or in a canvas. On a node that draws nothing, setting does
// nothing and reading answers the default.
#pragma once

#include <memory>

#include "platform/base/math.h"

namespace tf {

class Node;
class Sprite;

// Within the parent: the anchored position of a UI rectangle, otherwise the local position.
Vec2 PlaceOf(const Node& node);
void SetPlaceOf(Node& node, Vec2 place);

Color ColorOf(const Node& node);
void SetColorOf(Node& node, Color color);

// Of the node's canvas group if it has one, otherwise of its colour.
float AlphaOf(const Node& node);
void SetAlphaOf(Node& node, float alpha);

std::shared_ptr<Sprite> SpriteOf(const Node& node);
void SetSpriteOf(Node& node, std::shared_ptr<Sprite> sprite);

}  // namespace tf
