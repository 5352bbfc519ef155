// The off-screen framebuffer the scene is drawn into: a colour texture and a
// depth-stencil renderbuffer the size of the letterboxed viewport.
#include "graphics/Graphics.h"

#include "graphics/FramebufferStatus.h"

#include <algorithm>
#include <cstdio>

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
    std::printf("%s\n", FramebufferStatusName(glCheckFramebufferStatus(GL_FRAMEBUFFER)));
}

void Graphics::CreateFramebuffer()
{
    // A minimised window reports a zero size; keep one pixel so the
    // framebuffer stays complete.
    const GLsizei width = std::max(viewport.width, 1);
    const GLsizei height = std::max(viewport.height, 1);

    glGenFramebuffers(1, &frameBuffer);
    glGenRenderbuffers(1, &depthStencilBuffer);
    glGenTextures(1, &frameTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    PrintFramebufferStatus();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::ResizeFramebuffer(const Viewport& letterbox)
{
    viewport = letterbox;
    if (!ready)
        return;
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteRenderbuffers(1, &depthStencilBuffer);
    glDeleteTextures(1, &frameTexture);
    CreateFramebuffer();
}
