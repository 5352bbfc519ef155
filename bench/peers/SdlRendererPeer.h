// The peer of the arena frame benchmark: the same scene drawn by SDL's own
// 2D renderer (SDL_Renderer from Debian's SDL2) in a second window of the
// same size. The scene is taken from the running game once: the background,
// every visible quad sprite and every live particle, each as two textured,
// tinted triangles at the window positions the game's camera gives them,
// with the same texture pixels read back from the game's GL textures.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

class SdlRendererPeer {
public:
    // Captures the scene from the game's current GL context, then opens the
    // peer window and renderer. False (with the reason in Error()) when either fails.
    bool Open(int width, int height);
    // One frame: clear, every triangle batch, present, and wait for the renderer.
    void DrawFrame();
    // Gives back the renderer and window and makes the game's context current again.
    void Close();

    const std::string& Error() const { return error; }
    // The SDL render driver in use ("opengl" on Mesa).
    std::string DriverName() const;
    size_t QuadCount() const { return quads; }

private:
    struct Batch {
        std::string texture;
        std::vector<SDL_Vertex> vertices;
    };
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
    };

    void CaptureScene(int width, int height);
    void AddQuad(const std::string& texture, const float corners[4][3], const float uvs[4][2], const float tint[4],
                 int width, int height);
    bool MakeTextures();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Batch> batches;
    std::map<std::string, Pixels> pixels;
    std::map<std::string, SDL_Texture*> textures;
    size_t quads = 0;
    std::string error;
};
