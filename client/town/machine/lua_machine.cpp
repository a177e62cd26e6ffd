/*
 * Exposes the parts of a machine and their scrolling list to Lua. A script builds item data,
 * passes it to the view's UpdateData and sets listeners on the view, which the cells then call
 * with themselves and their row. The dotted names are plain strings that scripts rely on, so they
 * have to stay as they are.
 */
#include "client/town/lua_town.h"
#include "client/town/machine/machine_part_data.h"
#include "client/town/machine/machine_part_scroll.h"
#include "platform/script/binder.h"

using namespace MachinePartScroll;

namespace {

// Presents one listener of the view's context as a property of the view. It is a template because
// the click listeners and the update listener have different signatures. The member pointer is
// captured by value, since the lambdas outlive this call.
template <class Listener>
void BindListener(tf::LuaClass<MachinePartScrollView>& type, std::string_view name,
                  Listener MachinePartContext::*member) {
    type.Property(
        name, [member](MachinePartScrollView& view) { return view.Listeners().*member; },
        [member](MachinePartScrollView& view, Listener listener) { view.Listeners().*member = std::move(listener); });
}

}  // namespace

void BindMachine(tf::LuaModule& lua) {
    using Part = MachinePartData::Part;
    lua.Class<MachinePartData, tf::Component>("MachinePartData")
        .Field("parts", &MachinePartData::parts)
        .Method("GetPartByName", &MachinePartData::GetPartByName)
        .Method("GetPartByMeshName", &MachinePartData::GetPartByMeshName);
    lua.Class<Part>("MachinePartData.Part")
        .Constructor<>()
        .Field("name", &Part::name)
        .Field("mesh", &Part::mesh)
        .Field("closeupNode", &Part::closeupNode)
        .Field("iconNode", &Part::iconNode)
        .Field("lockColor", &Part::lockColor)
        .Field("willFadeOther", &Part::willFadeOther);

    using enum PartStatus;
    // The spelling "Unkown" is part of what scripts see.
    lua.Enum<PartStatus>("MachinePartScroll.PartStatus",
                         {{"Unkown", Unkown}, {"Locked", Locked}, {"Collecting", Collecting}, {"Complete", Complete}});
    // Two names differ only in their first letter: partStatus is the stored number, and PartStatus
    // gives the same value as an enumeration through Status().
    lua.Class<MachinePartItemData>("MachinePartScroll.MachinePartItemData")
        .Constructor([](int status, int amount) {
            return MachinePartItemData{status, amount};
        })
        .Field("partStatus", &MachinePartItemData::partStatus)
        .Field("requireMatAmount", &MachinePartItemData::requireMatAmount)
        .Property("PartStatus", &MachinePartItemData::Status);
    lua.Class<MachinePartCell, tf::Component>("MachinePartScroll.MachinePartCell")
        .Field("LastIndex", &MachinePartCell::LastIndex)
        .ReadOnly("PartIconPosTransform", &MachinePartCell::partIconPos)
        .Method("UpdateContent", &MachinePartCell::UpdateContent)
        .Method("UpdatePosition", &MachinePartCell::UpdatePosition);

    auto view = lua.Class<MachinePartScrollView, tf::Component>("MachinePartScroll.MachinePartScrollView");
    view.Method("UpdateData", &MachinePartScrollView::UpdateData).Method("ScrollTo", &MachinePartScrollView::ScrollTo);
    // These names differ from the members behind them. The two click listeners receive the cell
    // and its row; the update listener also receives the row shown before.
    BindListener(view, "AssembleButtonClickListener", &MachinePartContext::OnAssembleClicked);
    BindListener(view, "GiftButtonClickListener", &MachinePartContext::OnGiftClicked);
    BindListener(view, "UpdatePartItemListener", &MachinePartContext::OnUpdatePartItem);
}
