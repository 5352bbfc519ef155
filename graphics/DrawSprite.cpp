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

    // The plain program draws an opaque texture at full alpha as it is:
    // blending would give the same pixels at a higher cost.
    const GLuint texture = GetTexture(sprite->texturePath);
    if (program == GetProgram("default") && sprite->a == 1.0f && IsOpaqueTexture(texture))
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
