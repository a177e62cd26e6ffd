-- The buttons of the props that are used during a level. A prop is paid for once it has been used.

local progress = require "lua/common/progress"
local widgets = require "lua/common/widgets"

-- A prop that aims waits for a tap on the board, and costs nothing until then; the fireworks go off at once.
local PROPS = {
    { id = 4, icon = "icon_slingshot", price = 30, aims = true, text = "Slingshot: tap a piece to knock it out." },
    { id = 5, icon = "icon_fireworks", price = 50, text = "Fireworks hit four pieces that your goals need. Tap again!" },
    { id = 6, icon = "icon_mallet", price = 70, aims = true, text = "Mallet: tap a piece to clear its row and column." },
    { id = 7, icon = "icon_big_bomb", price = 90, aims = true, text = "Big bomb: tap a piece to blast all round it." },
}
local PITCH = 196

local PropBar = {}
PropBar.__index = PropBar

function PropBar.new(node, onPress)
    local bar = setmetatable({ slots = {}, prices = {}, props = {} }, PropBar)
    for index, prop in ipairs(PROPS) do
        local slot = widgets.addSlot(node, "prop" .. prop.id)
        widgets.placeInRow(slot, index, #PROPS, PITCH)
        widgets.setSprite(slot, "icon", prop.icon)
        widgets.setText(slot, "price/Text", prop.price)
        widgets.onClick(slot, nil, function() onPress(prop.id) end)
        bar.slots[prop.id], bar.prices[prop.id], bar.props[prop.id] = slot, prop.price, prop
    end
    bar:refresh()
    return bar
end

function PropBar:refresh()
    for id, slot in pairs(self.slots) do widgets.setEnabled(slot, nil, self.prices[id] <= progress.coins()) end
end

-- What the prop does, and whether it waits for a target.
function PropBar:describe(id)
    return self.props[id].text, self.props[id].aims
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
