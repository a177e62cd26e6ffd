-- The screen on which a level is chosen.

local levels = require "lua/common/levels"
local progress = require "lua/common/progress"
local settings_dialog = require "lua/menu/settings_dialog"
local widgets = require "lua/common/widgets"

local level_list = {}

local root, onBack, onChoose

local function addLevel(level, onChoose)
    local slot = widgets.addSlot(root:Find("levels"), "level" .. level)
    local isOpen, stars = progress.isOpen(level), progress.stars(level)
    widgets.setSprite(slot, nil, stars > 0 and "ui_disc_blue" or isOpen and "ui_disc_green" or "ui_disc_grey")
    widgets.setText(slot, "number", isOpen and level or "")
    slot:Find("lock").active = not isOpen
    for star = 1, 3 do
        slot:Find("star" .. star).active = stars > 0
        widgets.setSprite(slot, "star" .. star, star <= stars and "ui_star" or "ui_star_empty")
    end
    if isOpen then widgets.onClick(slot, nil, function() onChoose(level) end) end
end

local function showProgress()
    for level in ipairs(levels) do
        local slot = root:Find("levels/level" .. level)
        if slot then slot:Destroy() end
        addLevel(level, onChoose)
    end
    widgets.setText(root, "coins/Text", progress.coins())
end

-- arguments: onChoose(level), onBack().
function level_list.open(arguments)
    root, onBack, onChoose = widgets.instantiate("LevelList", Node.Find("/Canvas")), arguments.onBack, arguments.onChoose
    showProgress()
    widgets.onClick(root, "settings", settings_dialog.open)
    widgets.onClick(root, "back", level_list.back)
end

level_list.refresh = showProgress

function level_list.back()
    onBack()
end

function level_list.close()
    root:Destroy()
end

return level_list
