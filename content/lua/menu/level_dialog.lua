-- Shows a level's missions, and sells the boosters to start it with.

local MissionRow = require "lua/common/mission_row"
local boosters = require "lua/battle/boosters"
local dialogs = require "lua/common/dialogs"
local levels = require "lua/common/levels"
local progress = require "lua/common/progress"
local widgets = require "lua/common/widgets"

local PITCH = 160

local level_dialog = {}

local function describe(panel, booster, chosen)
    local next = chosen and "Tap again to leave it." or ("Tap again to take it for %d coins."):format(booster.price)
    widgets.setText(panel, "booster", booster.text .. ". " .. next)
end

-- Returns the set of chosen boosters, which follows the player's clicks. The first tap on a booster says what it
-- does; the next ones take it or leave it. A booster new on this level is described at once.
local function offerBoosters(panel, level)
    local chosen, slots, coinsLeft, described = {}, {}, progress.coins(), nil

    local function refresh()
        widgets.setText(panel, "coins/Text", coinsLeft)
        for booster, slot in pairs(slots) do
            slot:Find("chosen").active = chosen[booster] == true
            widgets.setEnabled(slot, nil, chosen[booster] or booster.price <= coinsLeft)
        end
    end

    local offered = boosters.offeredOn(level)
    for index, booster in ipairs(offered) do
        local slot = widgets.addSlot(panel:Find("boosters"), booster.icon)
        slots[booster] = slot
        widgets.placeInRow(slot, index, #offered, PITCH)
        widgets.setSprite(slot, "icon", booster.icon)
        widgets.setText(slot, "price/Text", booster.price)
        widgets.onClick(slot, nil, function()
            if described == booster then
                chosen[booster] = not chosen[booster]
                coinsLeft = coinsLeft + (chosen[booster] and -booster.price or booster.price)
            end
            described = booster
            describe(panel, booster, chosen[booster])
            refresh()
        end)
        if booster.from == level then
            described = booster
            widgets.setText(panel, "booster", "New! " .. booster.text .. ". Tap it to take it.")
        end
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
    local chosen = offerBoosters(panel, level)
    dialogs.onChoice(panel, "play", function() onPlay(chosen) end)
end

return level_dialog
