-- The buttons of the props that are used during a level. A prop is paid for once it has been used.

local progress = require "lua/common/progress"
local widgets = require "lua/common/widgets"

local PROPS = {
    { id = 4, icon = "icon_slingshot", price = 30 },
    { id = 5, icon = "icon_fireworks", price = 50 },
    { id = 6, icon = "icon_mallet", price = 70 },
    { id = 7, icon = "icon_big_bomb", price = 90 },
}
local PITCH = 196

local PropBar = {}
PropBar.__index = PropBar

function PropBar.new(node, onPress)
    local bar = setmetatable({ slots = {}, prices = {} }, PropBar)
    for index, prop in ipairs(PROPS) do
        local slot = widgets.addSlot(node, "prop" .. prop.id)
        widgets.placeInRow(slot, index, #PROPS, PITCH)
        widgets.setSprite(slot, "icon", prop.icon)
        widgets.setText(slot, "price/Text", prop.price)
        widgets.onClick(slot, nil, function() onPress(prop.id) end)
        bar.slots[prop.id], bar.prices[prop.id] = slot, prop.price
    end
    bar:refresh()
    return bar
end

function PropBar:refresh()
    for id, slot in pairs(self.slots) do widgets.setEnabled(slot, nil, self.prices[id] <= progress.coins()) end
end

function PropBar:pay(id)
    progress.addCoins(-self.prices[id])
end

-- In the world.
function PropBar:position(id)
    local position = self.slots[id].position
    return Vec2(position.x, position.y)
end

function PropBar:size(id)
    return self.slots[id]:GetComponent("Rect").size
end

return PropBar
