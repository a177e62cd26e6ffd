// The shows of two specials swapped with each other.
#pragma once

#include "engine/board/messages/msg_base.h"

// Any other message is passed over.
void ShowCombination(const MatchThree::MsgBase& msg);

// Reads the templates of the shows that are not pooled, so that a swap does not wait for their bundles.
void LoadCombinationTemplates();
