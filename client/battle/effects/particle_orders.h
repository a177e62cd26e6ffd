// Where each pooled particle effect is drawn among the battle's layers.
#pragma once

#include "client/battle/pools/effect_types.h"
#include "platform/scene/node.h"

void ApplyParticleOrders(tf::Node& effect, ParticalType type);
