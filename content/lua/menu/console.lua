-- The debug console. Its buttons cheat, or call the platform services; each answer goes to its log and to the status
-- line "Last answer". Which answer a stand-in service gives is a setting (docs/settings.md). The key-value store's
-- self-check has no button: it closes the store when it ends, and the game could keep no more progress until a restart.

local levels = require "lua/common/levels"
local progress = require "lua/common/progress"
local purchases = require "lua/common/purchases"
local screens = require "lua/common/screens"

local BUTTON_WIDTH = 460
local TOOLBAR_WIDTH = 260
-- The closed badge starts just above the battle's prop bar, whose slingshot it would cover where the console puts it,
-- and below the town's labels. It takes its place once the console has started, which first puts it in its own.
local BADGE = { x = 10, fromBottom = 340, width = 150, height = 100, afterSeconds = 0.05 }
local COINS_FOR_SALE, PRODUCT = 500, "coins_500"

local lastAnswer = "none yet"

local function answer(text)
    lastAnswer = text
    Log.LogInfo("[console] " .. text)
end

local function report(event)
    return function() answer(event) end
end

local function showRewardedVideo()
    local ads = Ads.AdsManager.getInstance()
    ads:LoadRewardVedio()
    ads:StartRewardVedio(report("video rewarded"), report("video closed"), report("waiting for the reward"))
end

local function showInterstitial()
    local ads = Ads.AdsManager.getInstance()
    ads:LoadADInterstitialStatic()
    if not ads:GetInterstitialReady() then return answer("no interstitial ad is ready") end
    ads:ShowADInterstitial()
    answer("interstitial ad shown")
end

local function share()
    QXVNativeShare.GetInstance():ShareWithNative(report("shared"), report("not shared"), "Trefoil", "https://example.org")
end

local function social()
    return GameApp.App.SnsMgr:GetPlatformImpl(SNS.Platform.facebook)
end

local function playerName()
    local platform = social()
    if not (platform and platform.IsLoginIn) then return "not logged in" end
    local user = platform.User
    return user.UserName ~= "" and user.UserName or user.UserId
end

local function logIn()
    GameApp.App.SnsMgr:Login(SNS.Platform.facebook, function(done, problem)
        answer(done and "logged in as " .. playerName() or "not logged in: " .. (problem or "cancelled"))
    end)
end

local function logOut()
    GameApp.App.SnsMgr:Logout(SNS.Platform.facebook, function(done)
        answer(done and "logged out" or "still logged in")
    end)
end

-- Without a game server to settle the order, the console credits the coins at once (see lua/common/purchases). For the
-- same reason it settles a failed order at once: the store journals it until a server hears of it, and a journal that
-- nothing reads would grow by an order with every failure.
local function buyCoins()
    local store = Billing.IAPManager.getInstance()
    local platform = social()
    local gameOrder = "console-" .. os.time()
    store:SetUserID(platform and platform.IsLoginIn and platform.User.UserId or "guest")
    store:SetGorderID(gameOrder)
    store:OnIAPSDKRequestSuccess(function(message)
        local order, coins = purchases.take(message)
        answer(order and "bought " .. coins .. " coins, order " .. order or "paid, but not for coins: " .. message)
    end)
    store:OnIAPSDKRequestFail(function(message)
        answer("purchase failed: " .. (message:match('"exception"%s*:%s*"([^"]*)"') or "no reason given"))
        store:DeleteFileFirstInfo(gameOrder)
    end)
    local price = store:GetProductPrice(PRODUCT)
    answer("buying " .. COINS_FOR_SALE .. " coins" .. (price ~= "" and " for " .. price or ""))
    store:PurchaseApply(PRODUCT)
end

local BUTTONS = {
    { "Add 1000 coins", function()
        progress.addCoins(1000)
        screens.refresh()
    end },
    { "Open all levels", function()
        for level in ipairs(levels) do progress.recordWin(level, 1) end
        screens.refresh()
    end },
    { "Buy 500 coins", buyCoins },
    { "Log in", logIn },
    { "Log out", logOut },
    { "Rewarded video", showRewardedVideo },
    { "Interstitial ad", showInterstitial },
    { "Share", share },
    { "Notify at 20:00", function() Notification.NotificationMessage("Come back to the garden!", 20) end },
    { "Track an event", function() GA.GameAnalytics.TrackEvent("console") end },
    { "Help desk", function() AIHelp.ShowConversation("player") end },
}

local STATUS = {
    { "Last answer", function() return lastAnswer end },
    { "Player", playerName },
    { "Coins", function() return tostring(progress.coins()) end },
    { "Levels won", function()
        local won = 0
        for level in ipairs(levels) do won = won + (progress.stars(level) > 0 and 1 or 0) end
        return won .. " of " .. #levels
    end },
}

local console = {}

local node

function console.toggle()
    if node then
        node:Destroy()
        node = nil
        return
    end
    node = Node("console")
    node:KeepAcrossScenes()
    local debugger = node:AddComponent("Debugger")
    debugger:AddToolbarButton("Buttons", function() debugger:ToggleButtons() end, TOOLBAR_WIDTH)
    debugger:AddToolbarButton("Log", function() debugger:ToggleLog() end, TOOLBAR_WIDTH)
    debugger:AddToolbarButton("Status", function() debugger:ToggleStatus() end, TOOLBAR_WIDTH)
    for _, button in ipairs(BUTTONS) do debugger:AddButton(button[1], button[2], false, BUTTON_WIDTH) end
    for _, line in ipairs(STATUS) do debugger:AddStatusString(line[1], line[2]) end
    Tween.After(BADGE.afterSeconds, function()
        debugger:SetEntryArea(BADGE.x, Screen.height - BADGE.fromBottom, BADGE.width, BADGE.height)
    end):SetTarget(node)
end

return console
