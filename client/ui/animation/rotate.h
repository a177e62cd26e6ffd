// Spins its node slowly.
#pragma once

#include "platform/scene/component.h"

class Rotate final : public tf::Component {
private:
    void OnUpdate() override;
};
