// The SDL_Renderer peer of the arena frame benchmark.
#include "SdlRendererPeer.h"

#include "core/System.h"
#include "gameplay/match/Arena.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Mesh.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {

// The unit quad's corners and texture coordinates, as the game's mesh has them.
constexpr float QuadCorners[4][3] = {
    {-0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
// Matched to QuadCorners by index. The top corners have v = 1, so v grows upwards.
constexpr float QuadUvs[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
// Two triangles sharing the diagonal from corner 0 to corner 2, so a quad becomes six vertices.
constexpr int QuadTriangles[6] = {0, 1, 2, 0, 2, 3};

// Without a main camera the identity is used, and world positions are then taken as clip
// positions.
glm::mat4 CameraMatrix()
{
    const Camera* camera = Graphics::MainCamera();
    return camera != nullptr ? camera->projection * camera->view : glm::mat4(1.0f);
}

// Clamps before scaling, as a value outside 0 to 1 would not fit the byte. The added 0.5 rounds to
// nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
Uint8 ToByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<Uint8>(clamped * 255.0f + 0.5f);
}

}  // namespace

// Appends one quad in window coordinates. Only neighbouring quads with the same texture share a
// batch, because blending depends on draw order: textures A, A, B, A make three batches, not two.
void SdlRendererPeer::AddQuad(const std::string& texture, const float corners[4][3], const float uvs[4][2],
                              const float tint[4], int width, int height)
{
    if (batches.empty() || batches.back().texture != texture)
        batches.push_back(Batch{texture, {}});
    const SDL_Color colour{ToByte(tint[0]), ToByte(tint[1]), ToByte(tint[2]), ToByte(tint[3])};
    const glm::mat4 toClip = CameraMatrix();
    for (const int corner : QuadTriangles) {
        const glm::vec4 clip = toClip * glm::vec4(corners[corner][0], corners[corner][1], corners[corner][2], 1.0f);
        SDL_Vertex vertex{};
        // After the divide by w, -1 to 1 maps to 0 to width. Window y grows downwards, so y is
        // flipped: at height 720, a y of 0.5 lands at 180.
        vertex.position.x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(width);
        vertex.position.y = (1.0f - clip.y / clip.w) * 0.5f * static_cast<float>(height);
        vertex.color = colour;
        vertex.tex_coord.x = uvs[corner][0];
        vertex.tex_coord.y = uvs[corner][1];
        batches.back().vertices.push_back(vertex);
    }
    ++quads;
    // Notes the texture name for the readback at the end of CaptureScene. A name already present
    // is left alone, so each texture is read once.
    pixels.emplace(texture, Pixels{});
}

// Quads are added in the order they will be drawn: background, particles, then objects. The
// texture readback comes last because AddQuad collects the names it needs.
void SdlRendererPeer::CaptureScene(int width, int height)
{
    // Sprites: the model matrix (rows) applied to the unit quad, the cell of
    // the sprite sheet as the sprite shader maps it.
    auto addSprite = [&](GameObject* object) {
        const Sprite* sprite = object != nullptr ? object->GetComponent<Sprite>() : nullptr;
        if (sprite == nullptr || !sprite->visibility || sprite->meshType != MeshQuad)
            return;
        float rows[16];
        object->GetComponent<Transform>()->GetModelMatrix(rows);
        // make_mat4 reads columns while the array holds rows; the transpose puts the translation
        // back in the last column, where the product with a column vector expects it.
        const glm::mat4 model = glm::transpose(glm::make_mat4(rows));
        float corners[4][3];
        float uvs[4][2];
        for (int i = 0; i < 4; ++i) {
            const glm::vec4 world = model * glm::vec4(QuadCorners[i][0], QuadCorners[i][1], QuadCorners[i][2], 1.0f);
            corners[i][0] = world.x;
            corners[i][1] = world.y;
            corners[i][2] = world.z;
            // Here row and columns scale the unit coordinates and startFrame and endFrame shift
            // them: with row 0.25 and startFrame 0.5, u runs from 0.5 to 0.75.
            uvs[i][0] = QuadUvs[i][0] * sprite->row + sprite->startFrame;
            uvs[i][1] = QuadUvs[i][1] * sprite->columns + sprite->endFrame;
        }
        const float tint[4] = {sprite->r, sprite->g, sprite->b, sprite->a};
        AddQuad(sprite->texturePath, corners, uvs, tint, width, height);
    };

    addSprite(BackgroundObject());
    for (const ParticleEmitter* emitter : ParticleEmitterList())
        for (size_t i = 0; i < emitter->InstanceCount(); ++i) {
            // The emitter's arrays run in parallel, so index i is the same particle in each.
            // Particles are only scaled and moved, with no rotation.
            const Vec3& at = emitter->positions[i];
            const Vec3& size = emitter->scales[i];
            float corners[4][3];
            for (int c = 0; c < 4; ++c) {
                corners[c][0] = at.x + QuadCorners[c][0] * size.x;
                corners[c][1] = at.y + QuadCorners[c][1] * size.y;
                corners[c][2] = at.z + QuadCorners[c][2] * size.z;
            }
            const ParticleColor& colour = emitter->colours[i];
            const float tint[4] = {colour.r, colour.g, colour.b, colour.a};
            AddQuad(emitter->textureName, corners, QuadUvs, tint, width, height);
        }
    const ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        addSprite(objects.ObjectAt(i));

    // The texture pixels as the game uploaded them.
    for (auto& [name, image] : pixels) {
        const GLuint texture = Graphics::GetTexture(name);
        // The entry keeps empty pixels, so MakeTextures passes over it and DrawFrame draws its
        // batches with the tint alone.
        if (texture == 0)
            continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
        image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
        // Rows are stored without padding, matching the pitch of width * 4 given to
        // SDL_UpdateTexture.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Stops at the first texture that cannot be created; those already made stay in the map for Close
// to destroy.
bool SdlRendererPeer::MakeTextures()
{
    for (const auto& [name, image] : pixels) {
        if (image.rgba.empty())
            continue;
        // RGBA32 means the bytes R, G, B, A in memory on any host, the layout glGetTexImage wrote.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (texture == nullptr) {
            error = SDL_GetError();
            return false;
        }
        // The rows stay in the order GL returned them. Row 0 is v = 0 for both, so the game's
        // texture coordinates work without a flip.
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures[name] = texture;
    }
    return true;
}

bool SdlRendererPeer::Open(int width, int height)
{
    // Must come before the renderer is created: that can make another GL context current, and the
    // readback needs the game's. After a failure below, Close still frees whatever was opened.
    CaptureScene(width, height);
    window = SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_SHOWN);
    renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        error = SDL_GetError();
        return false;
    }
    return MakeTextures();
}

void SdlRendererPeer::DrawFrame()
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Batch& batch : batches) {
        const auto found = textures.find(batch.texture);
        SDL_Texture* texture = found != textures.end() ? found->second : nullptr;
        // No index array is passed, so SDL takes the vertices three at a time as triangles.
        SDL_RenderGeometry(renderer, texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()), nullptr,
                           0);
    }
    SDL_RenderPresent(renderer);
    // The renderer's own GL context is current here: wait for it as the
    // game's frame waits for its own.
    glFinish();
}

// Empty when there is no renderer or SDL cannot describe it.
std::string SdlRendererPeer::DriverName() const
{
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
}

// Textures go before their renderer, since destroying the renderer frees them too and would leave
// the map's pointers dangling. The pointers are then nulled, so calling this again destroys
// nothing twice.
void SdlRendererPeer::Close()
{
    for (const auto& [name, texture] : textures)
        SDL_DestroyTexture(texture);
    textures.clear();
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_GL_MakeCurrent(System::Window(), System::GlContext());
}
