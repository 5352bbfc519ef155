// Renderer start-up on Mesa: the seven programs, the meshes, the framebuffer.
#include "core/System.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Shaders.h"
#include "support/GlTestContext.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// SetUp leaves out Graphics::Init because some tests capture what it prints and others load
// shaders without it. TearDown calls Shutdown either way, so Shutdown must also cope with a
// renderer that was never started.
class RendererInit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTest::OpenWindow(1280, 720));
        ASSERT_FALSE(GlTest::EnterScratchDataDir().empty());
    }
    void TearDown() override
    {
        Graphics::Shutdown();
        GlTest::CloseWindow();
        GlTest::LeaveScratchDataDir();
    }
};

TEST_F(RendererInit, EveryProgramCompilesAndLinks)
{
    testing::internal::CaptureStdout();
    Graphics::Init(1280, 720);
    const std::string output = testing::internal::GetCapturedStdout();

    // Failures are reported on standard output, so the absence of the three messages is checked
    // along with the link status. The whole output is attached to a failure to show the driver's
    // log.
    EXPECT_EQ(output.find("Loading Shader Error."), std::string::npos) << output;
    EXPECT_EQ(output.find("Linking Shader Error."), std::string::npos) << output;
    EXPECT_EQ(output.find("Could not open file"), std::string::npos) << output;
    EXPECT_NE(output.find("GL_FRAMEBUFFER_COMPLETE\n"), std::string::npos) << output;

    for (const char* name : {"default", "debug", "screen", "wave", "text", "fisheye", "particles"}) {
        const GLuint program = Graphics::GetProgram(name);
        ASSERT_NE(program, 0u) << name;
        // Starts as false so that a query that writes nothing cannot pass for a successful link.
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << name;
    }
    EXPECT_EQ(Graphics::ScreenProgram(), "screen");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// GL ignores a uniform set at location -1 without raising an error, so a misspelt name would only
// show as a wrong picture. The location is also -1 for a uniform that is declared but has no
// effect in the shader, so each name must really be used there.
TEST_F(RendererInit, UniformNamesAreTheOnesTheDrawsSet)
{
    Graphics::Init(1280, 720);
    struct Expect {
        const char* program;
        std::vector<const char*> uniforms;
    };
    const Expect table[] = {
        {"default", {"proj", "view", "model", "spriteColor", "uvOffSet"}},
        {"fisheye", {"proj", "view", "model", "spriteColor", "uvOffSet"}},
        {"debug", {"proj", "view", "model", "spriteColor"}},
        {"text", {"proj", "view", "model", "spriteColor"}},
        {"particles", {"proj", "view"}},
        {"wave", {"frameTime", "cPoint", "gTime"}},
    };
    for (const Expect& row : table)
        for (const char* uniform : row.uniforms)
            EXPECT_NE(glGetUniformLocation(Graphics::GetProgram(row.program), uniform), -1)
                << row.program << " " << uniform;
}

// Program 0 is GL's "no program", so the result for an unknown name can never be mistaken for a
// real program.
TEST_F(RendererInit, UnknownProgramNameSelectsZero)
{
    Graphics::Init(1280, 720);
    EXPECT_EQ(Graphics::GetProgram("no such program"), 0u);
    EXPECT_FALSE(Graphics::HasProgram("no such program"));
}

// A missing file leads to two messages, one naming the file and one from the failed compile, and
// no usable program is kept under the name.
TEST_F(RendererInit, MissingShaderFilePrintsItsNameAndStoresNothing)
{
    testing::internal::CaptureStdout();
    LoadShaderProgram("broken", "missing_vert.glsl", "dfrag.glsl");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Could not open file missing_vert.glsl\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Loading Shader Error. "), std::string::npos) << output;
    EXPECT_EQ(Graphics::GetProgram("broken"), 0u);
}

TEST_F(RendererInit, FailedLinkDeletesItsProgramAndShadersAndStoresNothing)
{
    // Both stages compile; the fragment stage calls a function nobody defines.
    namespace fs = std::filesystem;
    const fs::path scratch = fs::current_path();
    // Removing a symbolic link leaves its target alone. Real folders then take its place, so the
    // two small shaders are written to the scratch folder and not among the shipped ones.
    fs::remove(scratch / "Graphics");  // the link to the shipped shaders
    fs::create_directories(scratch / "Graphics" / "GLSL");
    std::ofstream(scratch / "Graphics" / "GLSL" / "v.glsl") << "void main() { gl_Position = vec4(0.0); }\n";
    std::ofstream(scratch / "Graphics" / "GLSL" / "f.glsl")
        << "vec4 Missing();\nvoid main() { gl_FragColor = Missing(); }\n";

    // Object names come from one counter on Mesa: the ones made by the load
    // follow this probe's.
    const GLuint probe = glCreateProgram();
    glDeleteProgram(probe);
    testing::internal::CaptureStdout();
    LoadShaderProgram("unlinked", "v.glsl", "f.glsl");
    const std::string output = testing::internal::GetCapturedStdout();
    // Only the link message may appear. A compile message would mean that the test had failed one
    // step too early.
    EXPECT_NE(output.find("Linking Shader Error. "), std::string::npos) << output;
    EXPECT_EQ(output.find("Loading Shader Error."), std::string::npos) << output;
    EXPECT_EQ(Graphics::GetProgram("unlinked"), 0u);
    EXPECT_FALSE(Graphics::HasProgram("unlinked"));
    // Covers the seven names after the probe, more than the one program and two shaders a load
    // needs. A deleted shader lives on while it is attached to a program, so a program left behind
    // would show up here along with its shaders.
    for (GLuint name = probe + 1; name < probe + 8; ++name) {
        EXPECT_FALSE(glIsProgram(name)) << name;
        EXPECT_FALSE(glIsShader(name)) << name;
    }
}

TEST_F(RendererInit, FailedCompileWithEmptyLogPrintsATerminatedMessage)
{
    // An empty source fails to compile; whatever the driver's log holds, the
    // line printed must be exactly the message and that log, nothing beyond.
    testing::internal::CaptureStdout();
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    const char* empty = "";
    glShaderSource(shader, 1, &empty, nullptr);
    glCompileShader(shader);
    GLint logLength = -1;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // The reported length includes the terminating zero and may be 0 when there is no log. At
    // least one byte is reserved so that there is always a terminator to find.
    std::string log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // Cuts the buffer at its first zero so that only the text is compared. With an empty log the
    // expected line is just "Loading Shader Error. " and a newline.
    log.resize(std::char_traits<char>::length(log.c_str()));
    EXPECT_FALSE(CheckShaderCompiled(shader));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "Loading Shader Error. " + log + "\n");
    glDeleteShader(shader);
}

// A 1920 x 1200 window is taller than 16:9, so the viewport is 1920 x 1080 with bars of 60 pixels
// above and below. The frame texture takes the size of the viewport, not of the window.
TEST_F(RendererInit, ResizeRecreatesTheFramebufferAtTheViewportSize)
{
    Graphics::Init(1280, 720);
    testing::internal::CaptureStdout();
    Graphics::ResizeFramebuffer(ComputeLetterboxViewport(1920, 1200));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "GL_FRAMEBUFFER_COMPLETE\n");

    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, Graphics::FrameTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

// Without a current context no GL call may be made, yet the caches must still be emptied and the
// font library released.
TEST_F(RendererInit, ShutdownWithoutAContextTouchesNoGl)
{
    Graphics::Init(1280, 720);
    SDL_GL_MakeCurrent(System::Window(), nullptr);
    Graphics::Shutdown();
    EXPECT_EQ(Graphics::ProgramCount(), 0u);
    EXPECT_EQ(Graphics::MeshCount(), 0u);
    EXPECT_EQ(Graphics::FontLibrary(), nullptr);
    // Makes the context current again for TearDown, which shuts down a second time and closes the
    // window.
    SDL_GL_MakeCurrent(System::Window(), System::GlContext());
}

}  // namespace

namespace {

TEST_F(RendererInit, ShutdownWithTheContextGivesEveryGlObjectBack)
{
    Graphics::Init(1280, 720);
    // The GL names are copied before the shutdown because the caches that hold them are empty
    // afterwards.
    const GLuint program = Graphics::GetProgram("default");
    ASSERT_NE(Graphics::FindMesh(MeshQuad), nullptr);
    const GLuint vao = Graphics::FindMesh(MeshQuad)->vao;
    const GLuint frameTexture = Graphics::FrameTexture();
    ASSERT_TRUE(glIsProgram(program));
    Graphics::Shutdown();
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_FALSE(glIsTexture(frameTexture));
    EXPECT_EQ(Graphics::FrameBuffer(), 0u);
    EXPECT_TRUE(Graphics::ScreenProgram().empty());
    Graphics::Shutdown();  // a second call finds nothing left to give back
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererInit, ScreenPassClocksRunPausedOrNot)
{
    Graphics::Init(1280, 720);
    Graphics::SetWaveClock(0.0f);
    // The frame clock is compared with its value at the start, while the wave clock is set to zero
    // first. Each screen pass adds one ScreenPassTimeStep to both.
    const float frameTimeAtStart = Graphics::FrameTime();
    Graphics::DrawScreen();
    Graphics::DrawScreen();
    EXPECT_FLOAT_EQ(Graphics::WaveClock(), 2 * ScreenPassTimeStep);
    EXPECT_FLOAT_EQ(Graphics::FrameTime(), frameTimeAtStart + 2 * ScreenPassTimeStep);
}

}  // namespace

namespace {

// Every value is first moved away from its default, so the checks below show that ResetState
// really put it back and did not merely find it untouched.
TEST_F(RendererInit, ResetStateGivesAFreshRenderer)
{
    Graphics::Init(1280, 720);
    // A local camera dies at the end of the test body, before TearDown runs, so the renderer must
    // have dropped its pointer by then.
    Camera camera;
    Graphics::SetMainCamera(&camera);
    Graphics::SetScreenProgram("wave");
    Graphics::SetWaveCentre(Vec3(0.25f, 0.75f, 0.5f));
    Graphics::SetWaveClock(1.5f);
    Graphics::SetFrameTime(7.0f);
    const GLuint program = Graphics::GetProgram("default");
    Graphics::ResetState();
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(Graphics::IsReady());
    EXPECT_EQ(Graphics::MainCamera(), nullptr);
    EXPECT_TRUE(Graphics::ScreenProgram().empty());
    EXPECT_EQ(Graphics::WaveCentre(), Vec3());
    EXPECT_EQ(Graphics::WaveClock(), 0.0f);
    EXPECT_EQ(Graphics::FrameTime(), 0.0f);
    EXPECT_EQ(Graphics::FrameViewport().width, 0);
    EXPECT_EQ(Graphics::FontLibrary(), nullptr);
    EXPECT_EQ(Graphics::ProgramCount(), 0u);
}

}  // namespace
