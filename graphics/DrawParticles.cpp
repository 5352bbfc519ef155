// Drawing every live particle emitter: one instanced draw each, after the
// background and before the sprites.
#include "graphics/Graphics.h"
#include "graphics/ParticleEmitter.h"

void Graphics::DrawParticles()
{
    if (!IsReady())
        return;
    // The particle program has no "model": the identity goes nowhere.
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (ParticleEmitter* emitter : ParticleEmitterList()) {
        emitter->CreateBuffers();
        if (emitter->VertexArray() == 0)
            continue;
        UseSceneProgram(GetProgram("particles"), identity);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GetTexture(emitter->textureName));
        glBindVertexArray(emitter->VertexArray());
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(emitter->InstanceCount()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}
