#version 330 core
// Text: the glyph atlas's coverage (alpha channel) times spriteColor.
in vec2 uv;

uniform sampler2D atlas;
uniform vec4 spriteColor;

out vec4 fragColor;

void main()
{
    fragColor = vec4(spriteColor.rgb, spriteColor.a * texture(atlas, uv).a);
}
