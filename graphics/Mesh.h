// GL names of one mesh in the renderer's mesh table, and the mesh types.
#pragma once

#include <GL/glew.h>

struct Mesh {
    GLuint vbo = 0;
    GLuint vao = 0;
    GLuint ebo = 0;  // 0 for meshes drawn without indices
};

enum MeshType {
    MeshQuad = 0,        // textured unit quad, 6 indices
    MeshCircle = 1,      // circle outline of radius 1, 32 vertices
    MeshBox = 2,         // box outline of side 1, 8 vertices
    MeshScreenQuad = 3,  // full-screen quad, 6 indices
};

constexpr int CircleVertexCount = 32;
constexpr int BoxVertexCount = 8;
