// What scripts see of each folder of the shell. BindShell (shell.h) calls them all.
#pragma once

namespace tf {
class LuaModule;
}

void BindAudioAndVideo(tf::LuaModule& lua);
void BindContentPacks(tf::LuaModule& lua);
void BindDownloads(tf::LuaModule& lua);
void BindEvents(tf::LuaModule& lua);
void BindFiles(tf::LuaModule& lua);
void BindKeyValueStore(tf::LuaModule& lua);
void BindLaunch(tf::LuaModule& lua);
void BindLocalizers(tf::LuaModule& lua);
void BindLog(tf::LuaModule& lua);
void BindResources(tf::LuaModule& lua);
void BindRoot(tf::LuaModule& lua);
void BindTouch(tf::LuaModule& lua);
void BindUtil(tf::LuaModule& lua);
