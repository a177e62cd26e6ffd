// What the client's UI components add to templates and scripts.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterClientUiComponents();
void BindClientUi(tf::LuaModule& lua);
