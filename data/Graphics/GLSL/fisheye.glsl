#version 330 core
// Highlight shader: the sprite seen through a lens that swells its middle.
// The edges of the quad stay where they are; the centre is magnified.
in vec2 uv;
in vec2 quadUV;

uniform sampler2D image;
uniform vec4 spriteColor;
uniform vec4 uvOffSet;

out vec4 fragColor;

void main()
{
    vec2 fromCentre = quadUV - vec2(0.5);
    float r = length(fromCentre) * 2.0;          // 0 at the centre, 1 at the edge midpoints
    float pull = mix(0.55, 1.0, clamp(r * r, 0.0, 1.0));
    vec2 lensUV = vec2(0.5) + fromCentre * pull;
    vec2 cellUV = vec2(lensUV.x * uvOffSet.x + uvOffSet.z, lensUV.y * uvOffSet.y + uvOffSet.w);
    fragColor = texture(image, cellUV) * spriteColor;
}
