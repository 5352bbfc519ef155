#version 330 core
// Flat colour: outlines and markers drawn in spriteColor alone.
in vec2 uv;
in vec2 quadUV;

uniform vec4 spriteColor;

out vec4 fragColor;

void main()
{
    fragColor = spriteColor;
}
