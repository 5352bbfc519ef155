#version 330 core
// Screen pass: the off-screen picture as it is.
in vec2 uv;

uniform sampler2D frame;
uniform float frameTime;
uniform vec3 cPoint;
uniform float gTime;

out vec4 fragColor;

void main()
{
    fragColor = vec4(texture(frame, uv).rgb, 1.0);
}
