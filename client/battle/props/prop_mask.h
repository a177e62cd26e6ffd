// Darkens the screen while a prop is armed, except for the board's cells and the prop's button.
#pragma once

#include "platform/scene/node.h"

// The scripts load the template "ClippingNode" into the resource cache beforehand. Without it nothing shows.
class PropMask {
public:
    // Asks the scripts where the prop's button is.
    void Show(int propID);
    void Hide();
    bool IsShown() const { return clippingNode_ && clippingNode_->IsActive(); }

private:
    void Make();

    // Made once, and destroyed with the battle's other effects.
    tf::Handle<tf::Node> clippingNode_;
    tf::Handle<tf::Node> propImage_;
};
