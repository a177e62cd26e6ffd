-- What the player has earned, kept in the key-value store.

local store = TencentMMKV.MMKV

local FIRST_COINS = 300

local progress = {}

function progress.load()
    if not store.IsInitialized then store.Init() end
    if not store.HasKey("coins") then store.SetInt("coins", FIRST_COINS) end
end

function progress.coins()
    return store.GetInt("coins")
end

-- A negative amount spends.
function progress.addCoins(amount)
    store.SetInt("coins", progress.coins() + amount)
    store.Sync()
end

-- A record is a number that starts at 0 and never falls.
function progress.best(record)
    return store.GetInt(record)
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

return progress
