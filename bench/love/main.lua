-- The peer of sprites_bench: 10,000 sprites of one 1024x64 atlas drift at up to one unit a second and turn back at
-- the edges of a 10 by 18 area, 100 pixels a unit, in frames of 1/60 s. A frame is timed from the update to the last
-- sprite handed to the batcher, whose vertices are then written; clearing the picture, and drawing and presenting it,
-- are not. Prints the mean frame in ms of CPU time, as the benchmark measures its own.
local SPRITES = 10000
local PIXELS_PER_UNIT = 100
local WARMUP_FRAMES = 120
local MEASURED_FRAMES = tonumber(os.getenv("LOVE_BENCH_FRAMES") or "") or 600

local atlas, quads, sprites

function love.load()
    love.math.setRandomSeed(1)
    atlas = love.graphics.newImage(love.image.newImageData(1024, 64))
    quads = {}
    for x = 0, 1024 - 64, 64 do
        quads[#quads + 1] = love.graphics.newQuad(x, 0, 64, 64, 1024, 64)
    end
    sprites = {}
    for i = 1, SPRITES do
        sprites[i] = {
            x = love.math.random() * 10 - 5,
            y = love.math.random() * 18 - 9,
            vx = love.math.random() * 2 - 1,
            vy = love.math.random() * 2 - 1,
            quad = quads[(i - 1) % #quads + 1],
        }
    end
end

local function update(dt)
    for i = 1, SPRITES do
        local s = sprites[i]
        local x, y = s.x + s.vx * dt, s.y + s.vy * dt
        if math.abs(x) > 5 or math.abs(y) > 9 then
            s.vx, s.vy = -s.vx, -s.vy
        end
        s.x, s.y = x, y
    end
end

-- The world's origin is the middle of a 1080x1920 screen, with y up.
local function draw()
    love.graphics.scale(love.graphics.getWidth() / 1080)
    for i = 1, SPRITES do
        local s = sprites[i]
        love.graphics.draw(atlas, s.quad, 540 + s.x * PIXELS_PER_UNIT, 960 - s.y * PIXELS_PER_UNIT, 0, 1, 1, 32, 32)
    end
end

function love.run()
    love.load()
    local frame, spent = 0, 0
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        love.graphics.origin()
        love.graphics.clear()
        local start = os.clock()
        update(1 / 60)
        draw()
        local took = os.clock() - start
        love.graphics.present()
        frame = frame + 1
        if frame > WARMUP_FRAMES then spent = spent + took end
        if frame == WARMUP_FRAMES + MEASURED_FRAMES then
            print(string.format("love_frame_ms %.4f", spent * 1000 / MEASURED_FRAMES))
            return 0
        end
    end
end
