/*
 * Starts a mini game through the main component on its root node, and passes the result to the
 * callback that came with the start.
 */
#include "client/town/puzzle/puzzle_game.h"

#include "platform/base/event.h"

namespace Puzzle {

void PuzzleGameProxy::GameStart(tf::Handle<tf::Node> gameRoot, GameOverCallback onGameOver) {
    PuzzleMainEntry* entry = gameRoot ? gameRoot->Get<PuzzleMainEntry>() : nullptr;
    // Needs a proxy that a shared_ptr already owns, or shared_from_this throws.
    if (entry) entry->GameStart(shared_from_this());
    onGameOver_ = std::move(onGameOver);
}

void PuzzleGameProxy::ProcessGameOver(bool isWin) const {
    tf::CallCopy(onGameOver_, isWin);
}

void CollisionResultObject::Fields(tf::FieldList& fields) {
    fields("collisitionTarget", collisitionTarget)("collisionTargetType", collisionTargetType);
}

}  // namespace Puzzle
