-- The screen on which a level is chosen.

local level_dialog = require "lua/menu/level_dialog"
local levels = require "lua/common/levels"
local progress = require "lua/common/progress"
local settings_dialog = require "lua/menu/settings_dialog"
local widgets = require "lua/common/widgets"

local level_list = { scene = "menu" }

local root, onBack

local function addLevel(level, onPlay)
    local slot = widgets.addSlot(root:Find("levels"), "level" .. level)
    local isOpen, stars = progress.isOpen(level), progress.stars(level)
    widgets.setSprite(slot, nil, stars > 0 and "ui_disc_blue" or isOpen and "ui_disc_green" or "ui_disc_grey")
    widgets.setText(slot, "number", isOpen and level or "")
    slot:Find("lock").active = not isOpen
    for star = 1, 3 do
        slot:Find("star" .. star).active = stars > 0
        widgets.setSprite(slot, "star" .. star, star <= stars and "ui_star" or "ui_star_empty")
    end
    if isOpen then widgets.onClick(slot, nil, function() level_dialog.open(level, onPlay) end) end
end

-- arguments: onPlay(level, boosters); optionally onBack(), and `offer`, a level whose dialog opens at once.
function level_list.open(arguments)
    root, onBack = widgets.instantiate("LevelList", Node.Find("/Canvas")), arguments.onBack
    for level in ipairs(levels) do addLevel(level, arguments.onPlay) end
    widgets.setText(root, "coins/Text", progress.coins())
    widgets.onClick(root, "settings", settings_dialog.open)
    widgets.onClick(root, "back", level_list.back)
    root:Find("back").active = onBack ~= nil
    if levels[arguments.offer] then level_dialog.open(arguments.offer, arguments.onPlay) end
end

function level_list.back()
    (onBack or settings_dialog.open)()
end

function level_list.close()
    root:Destroy()
end

return level_list
