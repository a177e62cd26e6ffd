-- The boosters that are bought before a level.

local progress = require "lua/common/progress"

local boosters = {}

-- `value` is the client's name for it. A machine's booster is thrown in by the machine. Each is first offered on the
-- level `from`, where it begins to help: the bomb and line clearer where there is ice to break, the fish once the
-- boards are large enough for squares to come often.
boosters.kinds = {
    { icon = "icon_moves", value = "Prop_15", price = 50, from = 1, text = "Three more moves" },
    { icon = "icon_present", value = "gold_mulitple2", price = 90, from = 2, text = "Win three times the coins",
      fromMachine = true, coinFactor = 3 },
    { icon = "icon_bomb_and_line", value = "1", price = 40, from = 3, text = "Start with a bomb and a line clearer" },
    { icon = "icon_rainbow", value = "2", price = 60, from = 4, text = "Start with a rainbow" },
    { icon = "icon_double_fish", value = "3", price = 40, from = 5, text = "Every fish counts double" },
}

-- The boosters offered on a level, in order.
function boosters.offeredOn(level)
    local offered = {}
    for _, booster in ipairs(boosters.kinds) do
        if booster.from <= level then offered[#offered + 1] = booster end
    end
    return offered
end

-- Pays for the chosen set and hands it to the battle, which must be waiting for a move. Returns the factor by which
-- they multiply the coins won.
function boosters.apply(battle, chosen)
    local plain, fromMachine, coinFactor = {}, {}, 1
    for _, booster in ipairs(boosters.kinds) do
        if chosen[booster] then
            progress.addCoins(-booster.price)
            table.insert(booster.fromMachine and fromMachine or plain, booster.value)
            coinFactor = coinFactor * (booster.coinFactor or 1)
        end
    end
    battle:handleMachineBoosterBeforeLevel(fromMachine)
    battle:handlePropUsedBeforeLevel(plain, true)
    return coinFactor
end

return boosters
