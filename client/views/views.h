// What the app must know of the views of obstacles, skills and effects.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterViewComponents();
void BindViews(tf::LuaModule& lua);
