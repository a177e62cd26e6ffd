// Plays one animation on every skeleton graphic on and under its node.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {
class SkeletonGraphic;
}

// An animation that a skeleton lacks throws, and leaves the remaining skeletons as they are.
class MonsterPlayControl final : public tf::Component {
public:
    // Loops whenever the component is enabled, unless empty.
    std::string _animation;
    // The last target of FadeColor.
    tf::Color color;

    void PlayLoop(const std::string& playName) { PlayOnAll(playName, true); }
    void Play(const std::string& playName) { PlayOnAll(playName, false); }
    void LoopAfterPlay(const std::string& playName) { PlayOnAll(playName, false, "breath1"); }
    void LoopAfterPlayNpc(const std::string& playName) { PlayOnAll(playName, false, "bide"); }

    void Fade(float alpha, float time);
    // Darkens towards a grey of that brightness.
    void FadeColor(float alpha, float time);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    void PlayOnAll(const std::string& playName, bool loop, std::string_view thenLoop = {});

    std::vector<tf::Handle<tf::SkeletonGraphic>> graphics_;
};
