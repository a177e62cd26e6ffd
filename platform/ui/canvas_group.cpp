/*
 * Walks from a node up to the top; one enabled group that is not interactable is enough to refuse,
 * whatever the others say.
 */
#include "platform/ui/canvas_group.h"

namespace tf {

bool CanvasGroup::AllowsInteraction(const Node& node) {
    const CanvasGroup* group = node.Get<CanvasGroup>();
    if (group && group->Enabled() && !group->interactable) return false;
    return !node.Parent() || AllowsInteraction(*node.Parent());
}

}  // namespace tf
