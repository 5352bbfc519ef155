#version 330 core
// Screen pass with a ripple: a ring runs outwards from cPoint (in 0..1
// screen terms) as gTime grows, and fades until it is gone at gTime 2.
in vec2 uv;

uniform sampler2D frame;
uniform float frameTime;
uniform vec3 cPoint;
uniform float gTime;

out vec4 fragColor;

const float Aspect = 16.0 / 9.0;
const float RingSpeed = 0.9;      // screen heights per second
const float RingWidth = 0.06;
const float Strength = 0.03;
const float FadeEnd = 2.0;

void main()
{
    float fade = 1.0 - clamp(gTime / FadeEnd, 0.0, 1.0);
    fade *= fade;

    vec2 offset = (uv - cPoint.xy) * vec2(Aspect, 1.0);
    float dist = length(offset);
    float ringRadius = gTime * RingSpeed;
    float band = (dist - ringRadius) / RingWidth;
    float ring = exp(-band * band) * sin(band * 3.14159 + frameTime * 4.0);

    vec2 dir = dist > 0.0001 ? offset / dist : vec2(0.0);
    vec2 shift = dir * ring * Strength * fade / vec2(Aspect, 1.0);
    fragColor = vec4(texture(frame, uv + shift).rgb, 1.0);
}
