-- A level's missions as a row of icons with counts.

local widgets = require "lua/common/widgets"

local Mission = MatchThree.MissionTypeEnum

local ICONS = {
    [Mission.Mission_ColorA] = "qizi_red",
    [Mission.Mission_ColorB] = "qizi_yellow",
    [Mission.Mission_ColorC] = "qizi_orange",
    [Mission.Mission_ColorD] = "qizi_blue",
    [Mission.Mission_ColorE] = "qizi_green",
    [Mission.Mission_ColorF] = "qizi_purple",
    [Mission.Mission_CollectA] = "qizi_collecta",
    [Mission.Mission_Ice] = "mission_ice",
    [Mission.Mission_Snow] = "element_snow1",
    [Mission.Mission_Chocolate] = "element_chocolate",
    [Mission.Mission_ColourStone] = "mission_colorstones",
    [Mission.Mission_BearBottomIce] = "mission_ice_bear",
    [Mission.Mission_Jam] = "mission_jam",
    [Mission.Mission_Marshmallow] = "element_marshmallow1",
    [Mission.Mission_BearInHoney] = "element_fengmi_bear2",
    [Mission.Mission_HardStone] = "element_hardrock_gem",
    [Mission.Mission_Liquorice] = "qizi_bobantang",
    [Mission.Mission_Walnut] = "qizi_walnut1",
    [Mission.Mission_Lamp] = "element_lamp_on",
    [Mission.Mission_FruitDish] = "element_fruitdish_fruit",
}
local ALL, ALL_TEXT = 999, "All"
local PITCH = 165

local MissionRow = {}
MissionRow.__index = MissionRow

-- `node` is made from kit_missions; `targets` maps each mission to its count.
function MissionRow.new(node, targets)
    local missions = {}
    for mission in pairs(targets) do missions[#missions + 1] = mission end
    table.sort(missions)

    local row = setmetatable({ node = node, slots = {} }, MissionRow)
    for index, mission in ipairs(missions) do
        local slot = widgets.addSlot(node, "mission" .. mission)
        widgets.placeInRow(slot, index, #missions, PITCH)
        widgets.setSprite(slot, "icon", ICONS[mission] or "ui_emblem")
        row.slots[mission] = slot
    end
    row:show(targets, {})
    return row
end

function MissionRow:show(targets, done)
    for mission, slot in pairs(self.slots) do
        local left = targets[mission] - (done[mission] or 0)
        widgets.setText(slot, "count", left == ALL and ALL_TEXT or left)
        slot:Find("count").active = left > 0
        slot:Find("done").active = left <= 0
    end
end

-- Draws ahead the glyphs of the counts that the row may show.
function MissionRow:prepareGlyphs()
    for _, slot in pairs(self.slots) do widgets.prepareGlyphs(slot, "count", ALL_TEXT .. "0123456789") end
end

-- The node to which collected things fly.
function MissionRow:target(mission)
    local slot = self.slots[mission]
    return slot and slot:Find("icon") or self.node
end

return MissionRow
