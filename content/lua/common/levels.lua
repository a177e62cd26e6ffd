-- The levels, in order. The board of the n-th is data/level/level_<n>.json.

local Skill = MatchThree.SkillTypeEnum

-- The NPC acts on `count` cells every so many moves. Skills that raise an obstacle take the layers to add.
local function skill(kind, every, count, layers)
    return { kind = kind, every = every, count = count, parameters = { layers and tostring(layers) } }
end

return {
    { tip = "Drag a piece onto its neighbour to line up three of a kind." },
    { tip = "Bigger matches leave specials. Swap one, or tap it twice, to set it off." },
    { tip = "Match on top of the ice to crack it." },
    { tip = "Match beside the snow to sweep it away, layer by layer." },
    { tip = "Bring the watering cans down to the exits. Vines hold a piece until you match it." },
    { tip = "Someone is stuck under the ice. Uncover them all!" },
    { tip = "Chocolate spreads after every move that breaks none." },
    { tip = "Match beside liquorice and walnuts to break them." },
    { tip = "A coloured stone breaks only beside a match of its own colour." },
    {
        tip = "Match on jam to spread it. Watch out: the raccoon wipes some away!",
        skill = skill(Skill.SkillType_WipeOff_Jam, 5, 2),
    },
    { tip = "Clear the honey to set the bears free." },
    {
        tip = "Eggs hatch when you keep matching beside them. The raccoon thickens the ice bricks.",
        skill = skill(Skill.SkillType_Upgrade_IceBrick, 5, 2, 1),
    },
    { tip = "Pieces fall through the portals. Match a gift to see what is in it." },
    { tip = "Light a lamp, and hit it again before it goes out. Fences stop swaps." },
    { tip = "Marshmallow creeps across the floor. Match on it to clear it." },
    {
        tip = "Match beside the dishes to pick their fruit, while the raccoon grows vines.",
        skill = skill(Skill.SkillType_Create_Vine, 4, 2),
    },
    { tip = "Only specials break hard stones. Turn over every mushroom to clear them." },
    { tip = "Finish a jelly cake, and it bursts over the whole board." },
    {
        tip = "Machines make chocolate, and so does the raccoon. The white kind takes two hits.",
        skill = skill(Skill.SkillType_Create_Chocolate, 6, 1),
    },
    {
        tip = "A little of everything, and the raccoon brings more snow.",
        skill = skill(Skill.SkillType_Upgrade_Snow, 6, 1, 1),
    },
}
