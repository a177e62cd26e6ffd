-- Shows a level's missions, and sells the boosters to start it with.

local MissionRow = require "lua/common/mission_row"
local boosters = require "lua/battle/boosters"
local dialogs = require "lua/common/dialogs"
local levels = require "lua/common/levels"
local progress = require "lua/common/progress"
local widgets = require "lua/common/widgets"

local PITCH = 160

local level_dialog = {}

-- Returns the set of chosen boosters, which follows the player's clicks.
local function offerBoosters(panel)
    local chosen, slots, coinsLeft = {}, {}, progress.coins()

    local function refresh()
        widgets.setText(panel, "coins/Text", coinsLeft)
        for booster, slot in pairs(slots) do
            slot:Find("chosen").active = chosen[booster] == true
            widgets.setEnabled(slot, nil, chosen[booster] or booster.price <= coinsLeft)
        end
    end

    for index, booster in ipairs(boosters.kinds) do
        local slot = widgets.addSlot(panel:Find("boosters"), booster.icon)
        slots[booster] = slot
        widgets.placeInRow(slot, index, #boosters.kinds, PITCH)
        widgets.setSprite(slot, "icon", booster.icon)
        widgets.setText(slot, "price/Text", booster.price)
        widgets.onClick(slot, nil, function()
            chosen[booster] = not chosen[booster]
            coinsLeft = coinsLeft + (chosen[booster] and -booster.price or booster.price)
            widgets.setText(panel, "booster", booster.text)
            refresh()
        end)
    end
    refresh()
    return chosen
end

-- onPlay gets the set of chosen boosters.
function level_dialog.open(level, title, onPlay)
    local panel = dialogs.open("LevelDialog")
    widgets.setText(panel, "title/Text", title)
    widgets.setText(panel, "tip", levels[level].tip)
    MissionRow.new(panel:Find("goal/missions"), BattleManager.LoadMissinInfo(level, 0))
    local chosen = offerBoosters(panel)
    dialogs.onChoice(panel, "play", function() onPlay(chosen) end)
end

return level_dialog
