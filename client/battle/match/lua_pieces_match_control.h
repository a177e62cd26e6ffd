// The scripts' handles on the bonus that ends a won level.
#pragma once

namespace tf {
class LuaModule;
}

void BindPiecesMatchControl(tf::LuaModule& lua);
