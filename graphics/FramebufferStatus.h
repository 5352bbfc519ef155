// Naming the framebuffer completeness status.
#pragma once

#include <GL/glew.h>

// "GL_FRAMEBUFFER_COMPLETE" and the other status names; "No Idea" otherwise.
const char* FramebufferStatusName(GLenum status);
// Prints the status of the bound framebuffer on its own line.
void PrintFramebufferStatus();
