/*
 * Kills a piece's running move by the tween id made from its object id, and logs an error if
 * several tweens shared that id.
 */
#include "client/battle/pieces/piece_moves.h"

#include <string>

#include "client/shell/log/log.h"
#include "platform/motion/tween/tween.h"

bool StopPieceMove(tf::Node& node, uint64_t objectId) {
    const int id = PieceTweenId(objectId);
    const int killed = tf::KillTweens(id);
    if (killed > 1)
        Log::LogError("[battle] pieces overlap, killed: " + std::to_string(killed) + " id: " + std::to_string(id));
    // A killed tween leaves the node as it stood, so a half-finished scaling would otherwise stay.
    if (killed > 0) node.SetLocalScale(tf::Vec3(1.0f));
    return killed > 0;
}
