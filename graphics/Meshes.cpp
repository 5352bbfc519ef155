// The four meshes of the mesh table: unit quad, circle and box outlines, and
// the full-screen quad of the screen pass.
#include "graphics/Graphics.h"
#include "graphics/RendererState.h"

#include <cmath>
#include <cstdint>

namespace {

// Each vertex is five floats, 20 bytes: the position at byte 0 and the texture coordinates at byte
// 12.
constexpr GLsizei TexturedStride = 5 * sizeof(float);
constexpr GLsizei PositionStride = 3 * sizeof(float);
// The corners run top left, bottom left, bottom right, top right, so both triangles wind
// counter-clockwise. The indices are 16 bits wide, so a draw must name GL_UNSIGNED_SHORT.
const uint16_t QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A mesh of (x, y, z, u, v) vertices drawn with the six quad indices.
Mesh CreateTexturedQuad(const float (&vertices)[20])
{
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    // The parameter is a reference to an array, so sizeof gives all 80 bytes; with a plain pointer
    // it would give only the pointer's size.
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    // The vertex array records the element buffer binding, so this bind has to happen while
    // mesh.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(QuadIndices), QuadIndices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, TexturedStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, TexturedStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return mesh;
}

// A mesh of bare (x, y, z) positions drawn without indices.
Mesh CreateOutline(const float* vertices, GLsizeiptr bytes)
{
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, PositionStride, nullptr);
    glBindVertexArray(0);
    return mesh;
}

}  // namespace

void Graphics::CreateMeshes()
{
    const float quad[20] = {
        -0.5f, 0.5f,  0.0f, 0.0f, 1.0f, -0.5f, -0.5f, 0.0f, 0.0f, 0.0f,
        0.5f,  -0.5f, 0.0f, 1.0f, 0.0f, 0.5f,  0.5f,  0.0f, 1.0f, 1.0f,
    };
    Renderer().meshes[MeshQuad] = CreateTexturedQuad(quad);

    const float pi = 4.0f * std::atan(1.0f);
    float circle[CircleVertexCount * 3];
    for (int i = 0; i < CircleVertexCount; ++i) {
        // Vertex 8 lies at 8/32 of a turn, at (0, 1). The last vertex stops at 348.75 degrees and
        // the first is not repeated, so closing the outline is left to the draw mode.
        const float angle = static_cast<float>(i) * (1.0f / CircleVertexCount) * 2.0f * pi;
        circle[3 * i + 0] = std::cos(angle);
        circle[3 * i + 1] = std::sin(angle);
        circle[3 * i + 2] = 0.0f;
    }
    Renderer().meshes[MeshCircle] = CreateOutline(circle, sizeof(circle));

    // Successive pairs of vertices are the left, bottom, right and top edges, so each corner
    // appears twice, as separate line segments need.
    const float box[BoxVertexCount * 3] = {
        -0.5f, 0.5f,  0.0f, -0.5f, -0.5f, 0.0f, -0.5f, -0.5f, 0.0f, 0.5f,  -0.5f, 0.0f,
        0.5f,  -0.5f, 0.0f, 0.5f,  0.5f,  0.0f, 0.5f,  0.5f,  0.0f, -0.5f, 0.5f,  0.0f,
    };
    Renderer().meshes[MeshBox] = CreateOutline(box, sizeof(box));

    CreateScreenQuad();
}

void Graphics::CreateScreenQuad()
{
    // Corners at -1 and 1 span normalised device coordinates, and v is 1 at the top because GL
    // textures start at the bottom row.
    const float quad[20] = {
        -1.0f, 1.0f,  0.0f, 0.0f, 1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,
        1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, 1.0f,  1.0f,  0.0f, 1.0f, 1.0f,
    };
    Renderer().meshes[MeshScreenQuad] = CreateTexturedQuad(quad);
}
