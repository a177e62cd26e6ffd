-- What the player has earned, kept in the key-value store.

local store = TencentMMKV.MMKV

local FIRST_COINS = 300
-- How many buildings and map items the town has, at most.
local TOWN_BUILDINGS, TOWN_ITEMS = 16, 32

local progress = {}

function progress.load()
    if not store.IsInitialized then store.Init() end
    if not store.HasKey("coins") then store.SetInt("coins", FIRST_COINS) end
end

function progress.coins()
    return store.GetInt("coins")
end

-- The store keeps 32-bit counts.
local MOST, LEAST = 2147483647, -2147483648

-- A negative amount spends. The count stops at what the store can keep, since a count it refuses would stop the win
-- or the purchase that earned it, and stop it again at every start. An amount that is not a finite number is a
-- mistake of the script that worked it out, and an error: 0/0 is neither more nor less than the most, and would pass
-- for it.
function progress.addCoins(amount)
    -- In floating point: an integer sum past Lua's largest integer would wrap around to the other end.
    local coins = progress.coins() + (amount + 0.0)
    if coins ~= coins or coins == math.huge or coins == -math.huge then
        error("progress.addCoins: not an amount of coins: " .. tostring(amount), 2)
    end
    store.SetInt("coins", math.floor(math.max(LEAST, math.min(MOST, coins))))
    store.Sync()
end

-- A record is a number that starts at 0 and never falls.
function progress.best(record)
    return math.max(0, store.GetInt(record))
end

function progress.raise(record, value)
    store.SetInt(record, math.max(value, progress.best(record)))
    store.Sync()
end

-- 0 until the level is won.
function progress.stars(level)
    return progress.best("stars_" .. level)
end

function progress.isOpen(level)
    return level == 1 or progress.stars(level - 1) > 0
end

function progress.recordWin(level, stars)
    progress.raise("stars_" .. level, stars)
end

-- The town as the player left it: the level of each building that has been shown, and the prizes taken.
function progress.town()
    local town = { buildings = {}, taken = {} }
    for id = 1, TOWN_BUILDINGS do
        local level = store.GetInt("building_" .. id)
        if level > 0 then town.buildings[id] = level end
    end
    for id = 1, TOWN_ITEMS do
        if store.GetBool("taken_" .. id) then town.taken[id] = true end
    end
    return town
end

function progress.keepBuilding(id, level)
    store.SetInt("building_" .. id, level)
    store.Sync()
end

function progress.keepTaken(id)
    store.SetBool("taken_" .. id, true)
    store.Sync()
end

return progress
