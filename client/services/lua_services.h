// What scripts see of each folder of the services. BindServices (services.h) calls them all.
#pragma once

namespace tf {
class LuaModule;
}

void BindAds(tf::LuaModule& lua);
void BindBilling(tf::LuaModule& lua);
void BindPhone(tf::LuaModule& lua);
void BindSocial(tf::LuaModule& lua);
