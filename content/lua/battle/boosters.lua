-- The boosters that are bought before a level.

local progress = require "lua/common/progress"

local boosters = {}

-- `value` is the client's name for it. A machine's booster is thrown in by the machine.
boosters.kinds = {
    { icon = "icon_bomb_and_line", value = "1", price = 40, text = "Start with a bomb and a rocket" },
    { icon = "icon_rainbow", value = "2", price = 60, text = "Start with a rainbow" },
    { icon = "icon_double_fish", value = "3", price = 40, text = "Every fish counts double" },
    { icon = "icon_moves", value = "Prop_15", price = 50, text = "Three more moves" },
    { icon = "icon_present", value = "gold_mulitple2", price = 90, text = "Win three times the coins", fromMachine = true,
      coinFactor = 3 },
}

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
