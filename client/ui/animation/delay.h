// Hides its node when it starts, and shows it again `delayTime` seconds later; once in its life.
#pragma once

#include "platform/scene/component.h"

class Delay final : public tf::Component {
public:
    float delayTime = 1.0f;
    bool isPlayed = false;

    void DelayFunc();
    // Meant to do nothing.
    void Play() {}

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
};
