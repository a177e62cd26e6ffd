/*
 * Lets scripts reach LocalizeTextUpdate. Writing the fields LocalizeID or fillList changes just
 * the stored value; the text on screen follows when updateLocalization or setFillList is called.
 */
#include "client/shell/lua/localizers.h"
#include "client/shell/lua_shell.h"
#include "platform/render/text/text_mesh.h"
#include "platform/script/binder.h"
#include "platform/ui/widgets/text.h"

void BindLocalizers(tf::LuaModule& lua) {
    lua.Class<LocalizeTextUpdate, tf::Component>("LocalizeTextUpdate")
        .Field("LocalizeID", &LocalizeTextUpdate::LocalizeID)
        .Field("fillList", &LocalizeTextUpdate::fillList)
        .Field("textComponent", &LocalizeTextUpdate::textComponent)
        .Field("textMeshComponent", &LocalizeTextUpdate::textMeshComponent)
        .Method("updateLocalization", &LocalizeTextUpdate::updateLocalization)
        .Method("setFillList", &LocalizeTextUpdate::setFillList);
}
