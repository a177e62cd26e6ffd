// Animates the character of the battle's UI: breathing, an extra idle now and then, nerves, and one-shots on request.
#pragma once

#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace tf {
class Skeleton;
}

class ZorvBattleAniControl final : public tf::Component {
public:
    // Seconds between extra idles.
    float interval_time = 0.0f;
    // Without it there are no one-shots and no nervous loop, and the extra idles come at random intervals.
    bool new_plan = false;

    // Turning it off plays nothing by itself: the loop goes on until the next extra idle or one-shot.
    void SetNerversStatus(bool status);
    // Postpones the next extra idle.
    void SetTimeZero();
    // Ignored while another one-shot plays. Throws for an unknown animation.
    void PlayAniByName(const std::string& name);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // False too once something has replaced the one-shot.
    bool IsPlayingOneShot() const;
    void OnCompleted(const std::string& animation);

    tf::Handle<tf::Skeleton> skeleton_;
    std::optional<std::string> oneShot_;
    float waitTime_ = 0.0f;
    bool nervous_ = false;
};
