// title: Custom/UIFlowLight
// A slanted band of light that crosses an image from left to right, then rests for _Interval seconds.

uniform float _Work;       // 1 while a sweep runs
uniform float _StartTime;  // seconds into the sweep
uniform float _LoopTime;   // seconds that a sweep takes
uniform float _Interval;
uniform float _Width;  // a share of the image's width
uniform float _Angle;  // degrees from the horizontal
uniform vec4 _FlashColor;

vec4 Shade(vec4 color) {
    if (_Work < 0.5 || _StartTime < 0.0 || _LoopTime <= 0.0 || _Width <= 0.0) return color;

    vec2 across = vec2(sin(radians(_Angle)), -cos(radians(_Angle)));
    // The band starts and ends just outside the image's corners.
    float reach = (abs(across.x) + abs(across.y) + _Width) / 2.0;
    float progress = mod(_StartTime, _LoopTime + max(_Interval, 0.0)) / _LoopTime;
    float offset = dot(Place() - 0.5, across) - mix(-reach, reach, progress);
    float light = 1.0 - smoothstep(0.0, _Width / 2.0, abs(offset));
    return vec4(min(color.rgb + _FlashColor.rgb * _FlashColor.a * light * color.a, color.a), color.a);
}
