// The off-screen framebuffer the scene is drawn into: a colour texture and a
// depth-stencil renderbuffer the size of the letterboxed viewport.
#include "graphics/Graphics.h"

#include "graphics/FramebufferStatus.h"
#include "graphics/RendererState.h"

#include <algorithm>
#include <cstdio>

// Creates, checks and replaces the render target that BeginFrame binds. CreateFramebuffer takes
// its size from the viewport in the shared renderer state, so the viewport must be set first, and
// it leaves the new GL names in that same state. ResizeFramebuffer stores a new viewport, deletes
// the old objects and runs the creation again. The status is printed on each creation but never
// acted on.
const char* FramebufferStatusName(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_COMPLETE:
        return "GL_FRAMEBUFFER_COMPLETE";
    case GL_FRAMEBUFFER_UNDEFINED:
        return "GL_FRAMEBUFFER_UNDEFINED";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
        return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
        return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "GL_FRAMEBUFFER_UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS:
        return "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS";
    default:
        return "No Idea";
    }
}

void PrintFramebufferStatus()
{
    // Asks about whatever is bound now, so CreateFramebuffer calls it before going back to
    // framebuffer 0.
    std::printf("%s\n", FramebufferStatusName(glCheckFramebufferStatus(GL_FRAMEBUFFER)));
}

void Graphics::CreateFramebuffer()
{
    // A minimised window reports a zero size; keep one pixel so the
    // framebuffer stays complete.
    RendererState& state = Renderer();
    const GLsizei width = std::max(state.viewport.width, 1);
    const GLsizei height = std::max(state.viewport.height, 1);

    // These calls overwrite the stored names, so any earlier objects must be deleted beforehand,
    // as ResizeFramebuffer does.
    glGenFramebuffers(1, &state.frameBuffer);
    glGenRenderbuffers(1, &state.depthStencilBuffer);
    glGenTextures(1, &state.frameTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, state.frameBuffer);

    glBindTexture(GL_TEXTURE_2D, state.frameTexture);
    // The null pointer reserves storage without filling it; the contents are undefined until
    // something is cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // Without clamping, linear filtering at the border would mix in pixels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minifying filter expects mipmaps. This texture has only level 0 and would count
    // as incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state.frameTexture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindRenderbuffer(GL_RENDERBUFFER, state.depthStencilBuffer);
    // Same size as the colour texture, with depth and stencil packed in one buffer, which lets a
    // single attachment call serve both.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, state.depthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    PrintFramebufferStatus();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::ResizeFramebuffer(const Viewport& letterbox)
{
    RendererState& state = Renderer();
    // Stored even before start-up is done, though Init then computes a viewport of its own.
    state.viewport = letterbox;
    // Until Init has finished there is no framebuffer to replace.
    if (!state.ready)
        return;
    glDeleteFramebuffers(1, &state.frameBuffer);
    glDeleteRenderbuffers(1, &state.depthStencilBuffer);
    glDeleteTextures(1, &state.frameTexture);
    // The texture name may differ afterwards, so fetch FrameTexture again rather than keeping an
    // old value.
    CreateFramebuffer();
}
