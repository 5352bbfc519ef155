// Drawing one object's SpriteText: glyph quads through the "text" program.
#include "graphics/Graphics.h"
#include "graphics/SpriteText.h"
#include "graphics/TextLayout.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace {

// The object's model matrix (row-major) with its rotation-and-scale block
// multiplied on the right by the transpose of the text's own scale.
void TextModelMatrix(const Transform& transform, const glm::mat4& scale, float out[16])
{
    transform.GetModelMatrix(out);
    float block[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            block[row][column] = out[4 * row + column];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += block[row][k] * scale[k][column];  // transpose(scale)(k, column) = scale[k][column]
            out[4 * row + column] = sum;
        }
}

}  // namespace

void Graphics::DrawText(GameObject* object)
{
    if (!IsReady() || object == nullptr)
        return;
    const SpriteText* spriteText = object->GetComponent<SpriteText>();
    if (spriteText == nullptr || !spriteText->active)
        return;

    const GLuint program = GetProgram("text");
    if (program == 0)
        return;
    float model[16];
    TextModelMatrix(*object->GetComponent<Transform>(), spriteText->scale, model);
    UseSceneProgram(program, model);
    glUniform4f(glGetUniformLocation(program, "spriteColor"), spriteText->r, spriteText->g, spriteText->b,
                spriteText->a);

    // A font never loaded draws nothing.
    static const Font NoFont{};
    const Font* found = FindFont(spriteText->font);
    const Font& font = found != nullptr ? *found : NoFont;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font.atlasTexture);

    const std::vector<TextVertex> vertices = LayoutText(font, spriteText->text);
    if (vertices.empty() || font.vbo == 0)
        return;

    // Drawn from the default vertex array, refilling the font's buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, font.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}
