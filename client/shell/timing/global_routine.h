// The application's routine host: a component on the root node that runs timed routines for objects that are not
// components.
#pragma once

#include "platform/scene/component.h"

class GlobalRoutine final : public tf::Component {};
