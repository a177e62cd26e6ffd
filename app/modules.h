// The one list of what templates and scripts can name.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterComponents();
void BindModules(tf::LuaModule& lua);
// Joins the layers of the client in a new world: the managers of ui and services to the application root, the ads and
// the purchases to the shell's events, the views to the battle, and the engine's log lines to the client's log.
void ComposeWorld();
