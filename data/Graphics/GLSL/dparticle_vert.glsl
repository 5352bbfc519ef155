#version 330 core
// Particles: one quad per instance, moved to the particle's position and
// sized by its scale; the colour travels per instance too.
layout(location = 0) in vec3 corner;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec3 particlePosition;
layout(location = 3) in vec3 particleScale;
layout(location = 4) in vec4 particleColor;

uniform mat4 proj;
uniform mat4 view;

out vec2 uv;
out vec4 tint;

void main()
{
    uv = texCoord;
    tint = particleColor;
    vec3 world = particlePosition + corner * particleScale;
    gl_Position = proj * view * vec4(world, 1.0);
}
