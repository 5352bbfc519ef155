// The screen pass: the off-screen picture onto the window through the
// current screen program, copied where that program moves no pixel.
#include "graphics/Graphics.h"

#include "graphics/RendererState.h"
#include "graphics/RippleReach.h"

#include <SDL.h>

#include <vector>

namespace {

// Whether the letterboxed viewport leaves part of the window uncovered.
bool ViewportLeavesBars(const Viewport& viewport)
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    return viewport.x != 0 || viewport.y != 0 || viewport.width != width || viewport.height != height;
}

// The framebuffer onto the viewport texel for texel.
void CopyFrameToWindow(const Viewport& viewport)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Renderer().frameBuffer);
    glBlitFramebuffer(0, 0, viewport.width, viewport.height, viewport.x, viewport.y, viewport.x + viewport.width,
                      viewport.y + viewport.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Past this share of the viewport the copy saves less than it costs.
constexpr double CopyWorthItBelow = 0.6;

// The wave program only where its ripple can move a pixel, over the copied
// frame: the same full-screen quad, cut down by the scissor.
void DrawRipple(const Viewport& viewport)
{
    const std::vector<PixelRect> reach = RippleReach(viewport, Renderer().waveCentre, Renderer().waveClock);
    double area = 0.0;
    for (const PixelRect& rect : reach)
        area += static_cast<double>(rect.width) * rect.height;
    if (area >= CopyWorthItBelow * viewport.width * viewport.height) {
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        return;
    }
    CopyFrameToWindow(viewport);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& rect : reach) {
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

bool Graphics::ScreenPassIsPlainCopy()
{
    const RendererState& state = Renderer();
    return state.screenProgram == "screen" || (state.screenProgram == "wave" && state.waveClock >= WaveFadeEnd);
}

void Graphics::DrawScreen()
{
    RendererState& state = Renderer();
    if (!state.ready)
        return;
    const Viewport& viewport = state.viewport;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    const GLuint program = GetProgram(state.screenProgram);
    // The pass covers the whole viewport: only bars beside it need the clear,
    // unless there is no program to draw the pass at all.
    if (program == 0 || ViewportLeavesBars(viewport)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glUseProgram(program);
    if (program != 0)
        glUniform1f(glGetUniformLocation(program, "frameTime"), state.frameTime);
    state.frameTime += ScreenPassTimeStep;
    if (program != 0)
        glUniform3f(glGetUniformLocation(program, "cPoint"), state.waveCentre.x, state.waveCentre.y,
                    state.waveCentre.z);
    state.waveClock += ScreenPassTimeStep;
    if (program != 0)
        glUniform1f(glGetUniformLocation(program, "gTime"), state.waveClock);

    const Mesh* quad = FindMesh(MeshScreenQuad);
    glBindVertexArray(quad != nullptr ? quad->vao : 0);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state.frameTexture);
    // Without its program the pass would fall back to the fixed pipeline;
    // the window then stays black (cleared above). A pass that moves no pixel
    // is a copy.
    if (program != 0 && ScreenPassIsPlainCopy())
        CopyFrameToWindow(viewport);
    else if (program != 0 && state.screenProgram == "wave")
        DrawRipple(viewport);
    else if (program != 0)
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
}
