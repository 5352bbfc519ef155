#version 330 core
// Text: glyph quads laid out in font pixels, placed by the object's model matrix.
// Glyphs sit side by side in the atlas, so each quad samples half a texel
// inside its own edges and never picks up its neighbour's ink.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;

uniform mat4 proj;
uniform mat4 view;
uniform mat4 model;
uniform sampler2D atlas;

out vec2 uv;

void main()
{
    // Six vertices per glyph: corners 1, 3 and 5 lie on the right edge.
    int corner = gl_VertexID % 6;
    bool rightEdge = corner == 1 || corner == 3 || corner == 5;
    float halfTexel = 0.5 / float(max(textureSize(atlas, 0).x, 1));
    uv = vec2(texCoord.x + (rightEdge ? -halfTexel : halfTexel), texCoord.y);
    gl_Position = proj * view * model * vec4(position, 1.0);
}
