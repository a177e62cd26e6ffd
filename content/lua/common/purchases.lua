-- Coins bought from the store, credited once and never lost, wherever the game is stopped.
--
-- The store keeps a paid purchase, and offers it again at every start, until the game finishes it. So the game credits
-- the coins first and finishes the purchase after: stopped between the two, it finds the purchase again at the next
-- start. The other way round, a game stopped after finishing and before crediting would have taken the money for
-- nothing.
--
-- Each value is saved on its own, so before the coins change the game notes the purchase with the balance it gives:
--   1. note "<order> <balance>"   the balance after the credit
--   2. coins = balance            the credit
--   3. note "<order>"             credited, not yet finished
--   4. the store finishes the purchase, and the note goes
-- At start a note with a balance means that step 2 may or may not have been saved, and setting the coins to that
-- balance is right either way; adding the coins again would not be. A purchase that the store offers and that no note
-- names was paid and never credited.

local progress = require "lua/common/progress"

local values = TencentMMKV.MMKV

local NOTE = "purchase_note"
local COINS_OF = { coins_500 = 500 }

local purchases = {}

local function store()
    return Billing.IAPManager.getInstance()
end

local function field(message, name)
    return message and message:match('"' .. name .. '"%s*:%s*"([^"]*)"')
end

local function unfinishedOrder()
    return field(store():Request_IOS_UnFinishedTransaction(), "sorderId")
end

-- Steps 2 and 3.
local function creditUpTo(order, balance)
    progress.addCoins(balance - progress.coins())
    values.SetString(NOTE, order)
end

-- Step 4. The note stays while the store still offers the purchase, so that it is not credited again.
local function finish(order)
    store():Finish_IOS_TransactionById(order)
    if unfinishedOrder() ~= order then values.RemoveKey(NOTE) end
end

-- Credits and finishes a paid purchase, given the store's message about it. Answers the order and the coins, or
-- nothing for a message that names no order or a product that gives no coins.
function purchases.take(message)
    local order, coins = field(message, "sorderId"), COINS_OF[field(message, "productId")]
    if not (order and coins) then return nil end
    local balance = progress.coins() + coins
    values.SetString(NOTE, order .. " " .. balance)
    creditUpTo(order, balance)
    finish(order)
    return order, coins
end

-- At start: ends what a stopped game left half done, then credits what was paid and never credited.
function purchases.settle()
    local note = values.GetString(NOTE)
    local order, balance = (note or ""):match("^(%S+) ?(%d*)$")
    if balance and balance ~= "" then creditUpTo(order, tonumber(balance)) end
    -- A device without a store must still start.
    local ok, problem = pcall(function()
        if order then finish(order) end
        local paid = store():Request_IOS_UnFinishedTransaction()
        if field(paid, "sorderId") ~= order then purchases.take(paid) end
    end)
    if not ok then Log.LogWarning("[purchases] not settled: " .. tostring(problem)) end
end

return purchases
