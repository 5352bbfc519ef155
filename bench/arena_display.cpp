// The arena as the game runs it, on the GL the machine has (Mesa's software
// renderer under Xvfb in CI) at 1280x720, started the way the game starts:
//   BM_ArenaParticles        the game's particle load (four bubble trails and
//                            the bubble streams): update, one draw each, screen pass
//   BM_ParticleScaling/N     one emitter of N live particles at the trail's size
//   BM_ArenaSimulation       one frame of every script and the physics sub-steps
//   BM_ArenaFrame            one whole frame: input, simulation, drawing, swap
//   BM_ScreenPass/T          the wave screen pass alone with its clock at T/10
//                            (20 and past: the ripple has faded, a plain copy)
//   BM_SdlRendererPeer       the same scene's sprites drawn by SDL_Renderer in a
//                            second window; "frame_ratio" is BM_ArenaFrame's time
//                            over this one's (run after BM_ArenaFrame)
// Frames are counted after the first section's slow motion has passed.
#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleEmitter.h"
#include "menus/LogoScreen.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "peers/SdlRendererPeer.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void PushKey(SDL_Keycode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Return held through the logo skips it once loading is done; released and
// pressed again on the title, it starts the game.
void PlayThroughTheTitle()
{
    PushKey(SDLK_RETURN, true);
    while (LogoLoadingInProgress())
        RunFrame();
    RunFrame();
    PushKey(SDLK_RETURN, false);
    RunFrame();
    PushKey(SDLK_RETURN, true);
    RunFrame();
    PushKey(SDLK_RETURN, false);
    RunFrame();
}

// Started once for the whole program, as main does.
bool GameRunning()
{
    static const bool running = [] {
        std::filesystem::current_path(BRINEWHIRL_DATA_DIR);
        if (!StartUp())
            return false;
        System::SetFpsCap(0);
        PlayThroughTheTitle();
        if (!GameStarted())
            return false;
        for (int i = 0; i < 400; ++i)
            RunFrame();
        return true;
    }();
    return running;
}

// BM_ArenaFrame's mean frame, for the peer's ratio.
double ArenaFrameSeconds = 0.0;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Finish()
{
    glFinish();
}

void DrawParticleFrame()
{
    for (ParticleEmitter* emitter : ParticleEmitterList())
        emitter->Update(NominalTimeStep);
    Graphics::BeginFrame();
    Graphics::DrawParticles();
    Graphics::DrawScreen();
    SDL_GL_SwapWindow(System::Window());
    Finish();
}

size_t LiveParticles()
{
    size_t live = 0;
    for (const ParticleEmitter* emitter : ParticleEmitterList())
        live += emitter->InstanceCount();
    return live;
}

void BM_ArenaParticles(benchmark::State& state)
{
    if (!GameRunning()) {
        state.SkipWithError("no game window");
        return;
    }
    for (auto _ : state)
        DrawParticleFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["emitters"] = static_cast<double>(ParticleEmitterList().size());
    state.counters["particles"] = static_cast<double>(LiveParticles());
}

void BM_ParticleScaling(benchmark::State& state)
{
    if (!GameRunning()) {
        state.SkipWithError("no game window");
        return;
    }
    const size_t count = static_cast<size_t>(state.range(0));
    // Only this emitter is drawn meanwhile.
    std::vector<ParticleEmitter*> game = ParticleEmitterList();
    ParticleEmitterList().clear();
    {
        BasicParticleEmitter emitter;
        emitter.textureName = "particlebubble.png";
        emitter.maxParticles = static_cast<uint32_t>(count);
        emitter.spawnIntervalMin = emitter.spawnIntervalMax = 1000.0f;
        emitter.spawnTimer = 1000.0f;
        emitter.minVelocity = emitter.maxVelocity = Vec3();
        emitter.minAcceleration = emitter.maxAcceleration = Vec3();
        emitter.Update(0.0f);
        for (size_t i = 0; i < count; ++i) {
            Particle& particle = emitter.particles[i];
            particle.life = 1.0e9f;
            particle.scale = Vec3(0.5f, 0.5f, 1.0f);
            particle.position = Vec3(static_cast<float>(i % 100) * 0.38f - 19.0f,
                                     static_cast<float>(i / 100 % 50) * 0.43f - 10.5f, 0.0f);
        }
        for (auto _ : state)
            DrawParticleFrame();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["particles"] = static_cast<double>(emitter.InstanceCount());
    }
    ParticleEmitterList() = game;
}

void BM_ArenaSimulation(benchmark::State& state)
{
    if (!GameRunning()) {
        state.SkipWithError("no game window");
        return;
    }
    ObjectManager& objects = GetObjectManager();
    for (auto _ : state) {
        const float step = TimeStep();
        SetPhysicsSubStepTime(step * OneThird);
        objects.UpdateObjects(step);
        objects.DestroyDeadObjects();
        SetGameClock(GameClock() + step);
        RunPhysicsSubSteps();
    }
    state.counters["objects"] = static_cast<double>(objects.ObjectCount());
}

void BM_ArenaFrame(benchmark::State& state)
{
    if (!GameRunning()) {
        state.SkipWithError("no game window");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RunFrame();
        Finish();
    }
    ArenaFrameSeconds = SecondsSince(start) / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(GetObjectManager().ObjectCount());
}

void BM_ScreenPass(benchmark::State& state)
{
    if (!GameRunning()) {
        state.SkipWithError("no game window");
        return;
    }
    const std::string program = Graphics::ScreenProgram();
    const Vec3 centre = Graphics::WaveCentre();
    const float clock = static_cast<float>(state.range(0)) / 10.0f;
    Graphics::SetScreenProgram("wave");
    Graphics::SetWaveCentre(Vec3(0.5f, 0.5f, 0.9f));
    const float gTime = Graphics::WaveClock();
    for (auto _ : state) {
        Graphics::SetWaveClock(clock - ScreenPassTimeStep);
        Graphics::DrawScreen();
        Finish();
    }
    Graphics::SetWaveClock(gTime);
    Graphics::SetWaveCentre(centre);
    Graphics::SetScreenProgram(program);
}

void BM_SdlRendererPeer(benchmark::State& state)
{
    if (!GameRunning()) {
        state.SkipWithError("no game window");
        return;
    }
    SdlRendererPeer peer;
    if (!peer.Open(System::GetWindowWidth(), System::GetWindowHeight())) {
        state.SkipWithError(("no SDL renderer: " + peer.Error()).c_str());
        peer.Close();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        peer.DrawFrame();
    const double seconds = SecondsSince(start) / static_cast<double>(state.iterations());
    state.SetLabel(peer.DriverName());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads"] = static_cast<double>(peer.QuadCount());
    if (ArenaFrameSeconds > 0.0)
        state.counters["frame_ratio"] = ArenaFrameSeconds / seconds;
    peer.Close();
}

}  // namespace

BENCHMARK(BM_ArenaParticles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticleScaling)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArenaSimulation)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenPass)->Arg(3)->Arg(10)->Arg(15)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRendererPeer)->Unit(benchmark::kMillisecond)->UseRealTime();
