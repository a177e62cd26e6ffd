-- A small window: only the work before drawing is timed, and a smaller picture rasterises sooner.
function love.conf(t)
    t.identity = "trefoil-sprites-bench"
    t.window.title = "sprites"
    t.window.width = 108
    t.window.height = 192
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.touch = false
    t.modules.video = false
end
