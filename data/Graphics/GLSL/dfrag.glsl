#version 330 core
// Sprite fragment shader: the texture's colour tinted by spriteColor.
in vec2 uv;
in vec2 quadUV;

uniform sampler2D image;
uniform vec4 spriteColor;

out vec4 fragColor;

void main()
{
    fragColor = texture(image, uv) * spriteColor;
}
