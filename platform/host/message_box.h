// A plain message box: the one way to tell a player who started the game from an icon, and has no terminal to read,
// why it cannot go on.
#pragma once

#include <string>

namespace tf {

// Shows the text and returns once the player has closed the box. Where no display can be opened it returns at once,
// having shown nothing, and adds nothing to standard error. Ctrl+C and SIGTERM end the process while the box waits,
// which is all that ends a box on a display where nobody clicks, such as a virtual one. Answers whether it was shown.
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace tf
