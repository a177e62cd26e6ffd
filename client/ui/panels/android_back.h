// Runs the scripts' back handler when the back key, or Escape, is released.
#pragma once

#include "platform/scene/component.h"

class AndroidBack final : public tf::Component {
private:
    void OnUpdate() override;
};
