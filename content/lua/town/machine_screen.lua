-- The workshop, where a machine is put together part by part.
--
-- open { onBack, assembled = 0, onAssemble = function(count, price) return true end, coins = function() return 0 end };
-- all but the first are optional. onAssemble is asked to take the price of the count-th part, and answers whether it
-- did; `coins` tells the purse.

local Place = require "lua/town/place"
local widgets = require "lua/common/widgets"

local machine_screen = {}

local Status = MachinePartScroll.PartStatus

local place, list, parts, assembled, purse

local function showCoins()
    place.hud:Find("purse").active = purse ~= nil
    if purse then widgets.setText(place.hud, "purse/coins/Text", purse()) end
end

-- The whole machine bounces, part after part, to a fanfare.
local function celebrate()
    GameApp.App.AudioMgr:PlaySFX("sfx_level_win")
    for number, part in ipairs(parts) do
        Tween.After(0.12 * number, function() widgets.pop(part.mesh, 1.5) end):SetTarget(part.mesh)
    end
end

local function priceOf(number)
    return 20 * number
end

local function refresh()
    local rows = {}
    for number, part in ipairs(parts) do
        local status = number == assembled + 1 and Status.Collecting or Status.Locked
        if number <= assembled then status = Status.Complete end
        rows[number] = MachinePartScroll.MachinePartItemData(status, priceOf(number))
        part.mesh:GetComponent("SpriteRenderer").color = number <= assembled and "#ffffff" or part.lockColor
    end
    list:UpdateData(rows)
    list:ScrollTo(math.min(assembled, #parts - 1), 0.4)
    place:hint(assembled < #parts and "Build the watering machine, part by part." or "The watering machine is ready!")
end

local function assemble(number, onAssemble)
    if onAssemble and not onAssemble(number, priceOf(number)) then
        return place:hint("Win some levels to earn more coins.")
    end
    assembled = number
    GameApp.App.AudioMgr:PlaySFX("sfx_relic_up")
    widgets.pop(parts[number].mesh, 1.4)
    refresh()
    showCoins()
    if assembled == #parts then celebrate() end
end

function machine_screen.open(arguments)
    place = Place.open("Machine", "Workshop", arguments.onBack)
    parts = place.root:GetComponent("MachinePartData").parts
    assembled = arguments.assembled or 0
    purse = arguments.coins
    showCoins()

    -- The list counts its rows from 0.
    list = widgets.instantiate("MachinePanel", place.hud):GetComponentInChildren("MachinePartScrollView")
    list.UpdatePartItemListener = function(cell, row)
        cell.PartIconPosTransform:GetComponent("Image").sprite = parts[row + 1].mesh:GetComponent("SpriteRenderer").sprite
    end
    list.AssembleButtonClickListener = function(_, row) assemble(row + 1, arguments.onAssemble) end
    list.GiftButtonClickListener = function(_, row) place:hint("Next comes the " .. parts[row + 1].name .. ".") end
    refresh()
end

machine_screen.refresh = showCoins

function machine_screen.back()
    place.onBack()
end

function machine_screen.close()
    place:close()
end

return machine_screen
