// The texture cache: images under "Texture/" loaded through SOIL by file name.
#include "graphics/Graphics.h"

#include "graphics/PictureHeader.h"
#include "graphics/RendererState.h"

#include <SOIL/SOIL.h>

#include <cstdio>
#include <vector>

namespace {

// Reads the bound texture's full-size level back and checks every alpha.
bool BoundTextureIsOpaque()
{
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0)
        return false;
    std::vector<unsigned char> texels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    for (size_t alpha = 3; alpha < texels.size(); alpha += 4)
        if (texels[alpha] != 255)
            return false;
    return true;
}

}  // namespace

void Graphics::LoadTexture(std::string name)
{
    const std::string path = "Texture/" + name;
    // Without a GL context no texture can be made: the name maps to 0. A
    // picture whose header is past the size limit is never decoded.
    const bool loadable = GlAvailable() && PictureWithinLimit(path);
    const GLuint texture =
        !loadable ? 0
                  : SOIL_load_OGL_texture(path.c_str(), SOIL_LOAD_RGBA, SOIL_CREATE_NEW_ID,
                                          SOIL_FLAG_MIPMAPS | SOIL_FLAG_INVERT_Y | SOIL_FLAG_NTSC_SAFE_RGB);

    // The cache owns its textures: a reload gives the old one back.
    RendererState& state = Renderer();
    GLuint& entry = state.textures[name];
    if (entry != 0 && entry != texture) {
        glDeleteTextures(1, &entry);
        state.opaqueTextures.erase(entry);
    }
    entry = texture;

    if (texture == 0) {
        std::printf("Error Loading Texture%s\n", name.c_str());
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
    if (BoundTextureIsOpaque())
        state.opaqueTextures.insert(texture);
    else
        state.opaqueTextures.erase(texture);
    glBindTexture(GL_TEXTURE_2D, 0);
}
