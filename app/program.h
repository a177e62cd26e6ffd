// The game's command line, from the options to the exit status.
#pragma once

#include <functional>
#include <string>

// Shows the line that says why the game cannot go on, to a player who may have no terminal.
using ShowWhy = std::function<void(const std::string& line)>;

// Runs the game as the command line asks, and answers the exit status: the game's own, 1 when the launch or the run
// cannot go on, 2 for bad input. A failure writes one line on standard error. One that cannot go on, where the game
// has a window, also goes to `show` once the window has closed.
int RunProgram(int argc, char** argv, const ShowWhy& show);
