-- Shows one screen at a time. A screen is a module with open(arguments) and close(), and optionally back(), update(),
-- refresh() (the progress that it shows has changed behind it), `scene` (loaded before it opens) and `music`.

local dialogs = require "lua/common/dialogs"
local sound = require "lua/common/sound"

local screens = {}

local current, wanted, loading

-- The change waits for the next update, so it may be asked for anywhere, even inside an engine message.
-- `whenOpen` is optional.
function screens.show(screen, arguments, whenOpen)
    wanted = { screen = screen, arguments = arguments, whenOpen = whenOpen }
end

local function leave()
    dialogs.close()
    if current then current.close() end
    current, loading, wanted = nil, wanted, nil
    GameApp.App.ResMgr:LoadScene(loading.screen.scene or "sky"):Load()
end

local function enter()
    local arguments, whenOpen = loading.arguments, loading.whenOpen
    current, loading = loading.screen, nil
    sound.music(current.music or "bgm_town")
    current.open(arguments)
    if whenOpen then whenOpen() end
end

function screens.update()
    -- A scene asked for in one frame is there in the next.
    if loading then
        enter()
    elseif wanted then
        leave()
    elseif current and current.update then
        current.update()
    end
end

function screens.refresh()
    if current and current.refresh and not loading then current.refresh() end
end

-- Closes the open dialog, or else calls the screen's back(). False only for a screen without back(); while no screen
-- is open it does nothing and answers true.
function screens.back()
    if dialogs.dismiss() or not current then return true end
    if current.back then current.back() end
    return current.back ~= nil
end

return screens
