// Components that change how everything under their node is drawn and hit.
#pragma once

#include "platform/scene/fields.h"

namespace tf {

// Nested groups multiply.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    // Off: buttons and input fields below are disabled, but still keep the pointer from what is behind them.
    bool interactable = true;
    // Off: the pointer passes through.
    bool blocksRaycasts = true;

    static bool AllowsInteraction(const Node& node);

    void Fields(FieldList& fields) override {
        fields("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
    }
};

// What lies outside the node's rect is neither drawn nor hit.
class RectClip final : public Component {};

// The graphics of the node `holes` and below draw no colour: their shapes are cut out of the rest of this node's tree.
// The pointer ignores them, so it still hits what they are cut out of.
class Cutout final : public Component {
public:
    Handle<Node> holes;

    void Fields(FieldList& fields) override { fields("holes", holes); }
};

}  // namespace tf
