/*
 * Gathers the skeleton graphics when the component is created, then applies each animation, fade
 * or tint to all of them that still exist.
 */
#include "client/ui/animation/monster_play_control.h"

#include "platform/motion/skeleton/skeleton_views.h"
#include "platform/motion/tween/tween.h"

void MonsterPlayControl::Fields(tf::FieldList& fields) {
    fields("_animation", _animation);
}

void MonsterPlayControl::OnCreate() {
    // The list is filled just once, so graphics added under the node later are not played.
    for (tf::SkeletonGraphic* graphic : node().GetAllInChildren<tf::SkeletonGraphic>()) graphics_.emplace_back(graphic);
}

void MonsterPlayControl::OnEnable() {
    if (!_animation.empty()) PlayLoop(_animation);
}

void MonsterPlayControl::PlayOnAll(const std::string& playName, bool loop, std::string_view thenLoop) {
    for (const tf::SkeletonGraphic* graphic : graphics_) {
        if (!graphic) continue;
        graphic->skeleton().SetAnimation(playName, loop);
        // Queued behind the animation just set, so the loop follows it instead of replacing it.
        if (!thenLoop.empty()) graphic->skeleton().QueueAnimation(thenLoop, true);
    }
}

void MonsterPlayControl::Fade(float alpha, float time) {
    for (const tf::SkeletonGraphic* graphic : graphics_) {
        if (graphic) tf::Tweens(this).Fade(graphic->node(), alpha, time);
    }
}

void MonsterPlayControl::FadeColor(float alpha, float time) {
    if (graphics_.empty()) return;
    // The value goes into red, green and blue while opacity stays 1: 0.5 gives an opaque mid grey.
    color = {alpha, alpha, alpha, 1.0f};
    for (const tf::SkeletonGraphic* graphic : graphics_) {
        if (graphic) tf::Tweens(this).Tint(graphic->node(), color, time);
    }
}
