#version 330 core
// Sprite vertex shader: places the quad with the object's model matrix and
// maps its texture coordinate into the sprite-sheet cell given by uvOffSet
// (x: cell width, y: cell height, z: left edge, w: bottom edge).
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;

uniform mat4 proj;
uniform mat4 view;
uniform mat4 model;
uniform vec4 uvOffSet;

out vec2 uv;
out vec2 quadUV;

void main()
{
    quadUV = texCoord;
    uv = vec2(texCoord.x * uvOffSet.x + uvOffSet.z, texCoord.y * uvOffSet.y + uvOffSet.w);
    gl_Position = proj * view * model * vec4(position, 1.0);
}
