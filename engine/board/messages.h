// The message bus and every message class.
#pragma once

#include "engine/board/messages/effect_messages.h"
#include "engine/board/messages/msg_dispatch.h"
#include "engine/board/messages/object_cache.h"
#include "engine/board/messages/obstacle_messages.h"
#include "engine/board/messages/skill_messages.h"
#include "engine/board/messages/turn_messages.h"
