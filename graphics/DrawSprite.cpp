// Drawing one object's Sprite through its named program.
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RendererState.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <glm/gtc/type_ptr.hpp>

void Graphics::UseSceneProgram(GLuint program, const float model[16])
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);

    static const glm::mat4 identity(1.0f);
    const Camera* camera = Renderer().camera;
    const glm::mat4& projection = camera != nullptr ? camera->projection : identity;
    const glm::mat4& view = camera != nullptr ? camera->view : identity;
    glUniformMatrix4fv(glGetUniformLocation(program, "proj"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniformMatrix4fv(glGetUniformLocation(program, "view"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(glGetUniformLocation(program, "model"), 1, GL_TRUE, model);
}

namespace {

// The plain program draws an opaque texture at full alpha as it is:
// blending would give the same pixels at a higher cost.
bool DrawsWithoutBlending(const Sprite& sprite, GLuint program, GLuint texture)
{
    return program == Graphics::GetProgram("default") && sprite.a == 1.0f && Graphics::IsOpaqueTexture(texture);
}

// Whether the point (x, y) lies inside the convex quad of corners in order,
// on the inner side of every edge.
bool InsideQuad(const glm::vec2 (&corners)[4], float x, float y)
{
    float turn = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2& from = corners[i];
        const glm::vec2& to = corners[(i + 1) % 4];
        const float side = (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
        if (side == 0.0f || (turn != 0.0f && (side > 0.0f) != (turn > 0.0f)))
            return false;
        turn = side;
    }
    return true;
}

}  // namespace

bool Graphics::CoversFrameOpaquely(GameObject* object)
{
    const RendererState& state = Renderer();
    if (!state.ready || object == nullptr || state.viewport.width <= 0 || state.viewport.height <= 0)
        return false;
    const Sprite* sprite = object->GetComponent<Sprite>();
    if (sprite == nullptr || !sprite->visibility || sprite->meshType != MeshQuad || FindMesh(MeshQuad) == nullptr)
        return false;
    const GLuint program = GetProgram(sprite->shaderName);
    if (program == 0 || !DrawsWithoutBlending(*sprite, program, GetTexture(sprite->texturePath)))
        return false;

    float rows[16];
    object->GetComponent<Transform>()->GetModelMatrix(rows);
    const glm::mat4 model = glm::transpose(glm::make_mat4(rows));
    const Camera* camera = state.camera;
    const glm::mat4 toClip = camera != nullptr ? camera->projection * camera->view * model : model;
    static const float unitCorners[4][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 clip = toClip * glm::vec4(unitCorners[i][0], unitCorners[i][1], 0.0f, 1.0f);
        if (!(clip.w > 0.0f))
            return false;
        corners[i] = glm::vec2(clip.x / clip.w, clip.y / clip.w);
    }
    // The framebuffer's corners two pixels further out: every pixel centre is
    // then well inside the quad.
    const float reachX = 1.0f + 4.0f / static_cast<float>(state.viewport.width);
    const float reachY = 1.0f + 4.0f / static_cast<float>(state.viewport.height);
    for (const float x : {-reachX, reachX})
        for (const float y : {-reachY, reachY})
            if (!InsideQuad(corners, x, y))
                return false;
    return true;
}

void Graphics::DrawSprite(GameObject* object)
{
    if (!Renderer().ready || object == nullptr)
        return;
    const Sprite* sprite = object->GetComponent<Sprite>();
    if (sprite == nullptr || !sprite->visibility)
        return;

    // Program 0 would fall back to the fixed pipeline and draw a stray quad:
    // a sprite whose program is missing draws nothing.
    const GLuint program = GetProgram(sprite->shaderName);
    if (program == 0)
        return;
    float model[16];
    object->GetComponent<Transform>()->GetModelMatrix(model);
    UseSceneProgram(program, model);

    const GLuint texture = GetTexture(sprite->texturePath);
    if (DrawsWithoutBlending(*sprite, program, texture))
        glDisable(GL_BLEND);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(glGetUniformLocation(program, "spriteColor"), sprite->r, sprite->g, sprite->b, sprite->a);

    const Mesh* mesh = FindMesh(sprite->meshType);
    glBindVertexArray(mesh != nullptr ? mesh->vao : 0);
    switch (sprite->meshType) {
    case MeshCircle:
        glDrawArrays(GL_LINE_LOOP, 0, CircleVertexCount);
        break;
    case MeshQuad:
        glUniform4f(glGetUniformLocation(program, "uvOffSet"), sprite->row, sprite->columns, sprite->startFrame,
                    sprite->endFrame);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        break;
    case MeshScreenQuad:
        if (const GLuint screen = GetProgram("screen")) {
            glUseProgram(screen);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        break;
    default:
        // The box outline (and any unknown type) draws nothing.
        break;
    }

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}
