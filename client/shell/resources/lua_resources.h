// AppConst, FileUtils, FileSystem, ResourceMgr and its requests, for scripts.
#pragma once

namespace tf {
class LuaModule;
}

void BindResources(tf::LuaModule& lua);
