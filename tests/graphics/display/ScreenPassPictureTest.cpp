// The screen pass shows exactly the picture the full-screen shader pass
// draws: a reference pass (the screen and wave shaders drawn over the whole
// window after a clear) and the renderer's own pass are compared pixel for
// pixel over a whole ripple, after it, with blending on and off, and with
// letterbox bars.
#include "graphics/Graphics.h"
#include "graphics/Mesh.h"
#include "graphics/Shaders.h"
#include "support/GlTestContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The pass's shaders as the full-screen quad draws them.
const char* const ReferenceVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;
out vec2 uv;
void main()
{
    uv = texCoord;
    gl_Position = vec4(position.xy, 0.0, 1.0);
})";

// Alpha is written as 1.0 whatever the frame texture holds, so the blend factors used in
// SetBlending give source * 1 + destination * 0. That is why one expected picture serves with
// blending on and off.
const char* const ReferencePlain = R"(#version 330 core
in vec2 uv;
uniform sampler2D frame;
out vec4 fragColor;
void main()
{
    fragColor = vec4(texture(frame, uv).rgb, 1.0);
})";

// Offsets are widened by Aspect so the ring is round on a 16:9 picture, and the shift is divided
// by it again to return to texture coordinates. At gTime 1.0 the ring radius is 0.9 and fade is
// 0.5 squared, 0.25; from 2.0 on fade is 0, the shift vanishes and the frame is sampled unmoved.
// The 0.0001 test avoids dividing by zero at the centre itself.
const char* const ReferenceWave = R"(#version 330 core
in vec2 uv;
uniform sampler2D frame;
uniform float frameTime;
uniform vec3 cPoint;
uniform float gTime;
out vec4 fragColor;
const float Aspect = 16.0 / 9.0;
const float RingSpeed = 0.9;
const float RingWidth = 0.06;
const float Strength = 0.03;
const float FadeEnd = 2.0;
void main()
{
    float fade = 1.0 - clamp(gTime / FadeEnd, 0.0, 1.0);
    fade *= fade;
    vec2 offset = (uv - cPoint.xy) * vec2(Aspect, 1.0);
    float dist = length(offset);
    float ringRadius = gTime * RingSpeed;
    float band = (dist - ringRadius) / RingWidth;
    float ring = exp(-band * band) * sin(band * 3.14159 + frameTime * 4.0);
    vec2 dir = dist > 0.0001 ? offset / dist : vec2(0.0);
    vec2 shift = dir * ring * Strength * fade / vec2(Aspect, 1.0);
    fragColor = vec4(texture(frame, uv + shift).rgb, 1.0);
})";

GLuint CompileStage(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return CheckShaderCompiled(shader) ? shader : 0;
}

// Returns 0 when a stage fails to compile or the program fails to link, which Open turns into a
// test failure.
GLuint BuildProgram(const char* fragment)
{
    const GLuint vertexShader = CompileStage(GL_VERTEX_SHADER, ReferenceVertex);
    const GLuint fragmentShader = CompileStage(GL_FRAGMENT_SHADER, fragment);
    if (vertexShader == 0 || fragmentShader == 0)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // A shader deleted while attached is only marked, and GL frees it together with the program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return CheckProgramLinked(program) ? program : 0;
}

std::vector<unsigned char> ReadWindow(int width, int height)
{
    // The read buffer setting belongs to the bound framebuffer, so the window must be bound before
    // GL_BACK is chosen. Rows arrive bottom first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> rgb(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Counts pixels, not channels: a pixel that differs in all three adds one. Both pictures must be
// the same size, because b is indexed by the length of a. Writing i + 2 on the left keeps the
// unsigned arithmetic from wrapping when a is empty.
size_t CountDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++differing;
    return differing;
}

class ScreenPassPicture : public ::testing::Test {
protected:
    // The order matters: GL calls need the window's context, and the noise needs the frame texture
    // that exists once Graphics is initialised. An assertion that fails returns early and leaves
    // plain and wave at 0, which TearDown checks for.
    void Open(int width, int height)
    {
        windowWidth = width;
        windowHeight = height;
        ASSERT_TRUE(GlTest::OpenWindow(width, height));
        ASSERT_FALSE(GlTest::EnterScratchDataDir().empty());
        Graphics::Init(width, height);
        ASSERT_TRUE(Graphics::IsReady());
        plain = BuildProgram(ReferencePlain);
        wave = BuildProgram(ReferenceWave);
        ASSERT_NE(plain, 0u);
        ASSERT_NE(wave, 0u);
        FillFrameWithNoise();
    }
    void TearDown() override
    {
        // Programs go first, while the context that owns them is still open.
        if (plain != 0)
            glDeleteProgram(plain);
        if (wave != 0)
            glDeleteProgram(wave);
        Graphics::Shutdown();
        GlTest::CloseWindow();
        GlTest::LeaveScratchDataDir();
    }

    // Every texel its own colour: any moved or blended pixel shows.
    void FillFrameWithNoise() const
    {
        const int width = Graphics::FrameViewport().width;
        const int height = Graphics::FrameViewport().height;
        std::vector<unsigned char> rgb(static_cast<size_t>(width * height * 3));
        uint32_t state = 12345u;
        for (unsigned char& channel : rgb) {
            // Unsigned overflow wraps modulo 2^32, so the fixed seed gives the same noise on every
            // run. The top byte is used because the low bits of such a generator repeat quickly.
            // The first state is 87628868, which gives a channel of 5.
            state = state * 1664525u + 1013904223u;
            channel = static_cast<unsigned char>(state >> 24);
        }
        glBindTexture(GL_TEXTURE_2D, Graphics::FrameTexture());
        // Rows are packed without padding. A 1066 pixel row is 3198 bytes, and the default
        // alignment of 4 would make GL step 3200 and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The full-screen pass with the given program and clocks, as sent.
    std::vector<unsigned char> Reference(GLuint program, float gTimeSent, float frameTimeSent, bool blending)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Viewport& viewport = Graphics::FrameViewport();
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // Clearing ignores the viewport, so the letterbox bars turn black too, while the quad
        // covers the viewport only.
        glClear(GL_COLOR_BUFFER_BIT);
        SetBlending(blending);
        glUseProgram(program);
        // The plain program has none of these three uniforms; their location is then -1, which GL
        // silently ignores. The sampler is never set and keeps its default of unit 0, matching the
        // texture bound below.
        glUniform1f(glGetUniformLocation(program, "frameTime"), frameTimeSent);
        glUniform3f(glGetUniformLocation(program, "cPoint"), Graphics::WaveCentre().x, Graphics::WaveCentre().y,
                    Graphics::WaveCentre().z);
        glUniform1f(glGetUniformLocation(program, "gTime"), gTimeSent);
        glBindVertexArray(Graphics::FindMesh(MeshScreenQuad)->vao);
        glDisable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Graphics::FrameTexture());
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        glBindVertexArray(0);
        glUseProgram(0);
        return ReadWindow(windowWidth, windowHeight);
    }

    // The renderer's pass sending the same clocks.
    std::vector<unsigned char> Pass(float gTimeSent, float frameTimeSent, bool blending)
    {
        // Something else on the window first, so a missing clear would show.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.5f, 0.25f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SetBlending(blending);
        // The clock is set one step back, which counts on DrawScreen advancing it by
        // ScreenPassTimeStep before sending it.
        Graphics::SetWaveClock(gTimeSent - ScreenPassTimeStep);
        Graphics::SetFrameTime(frameTimeSent);
        Graphics::DrawScreen();
        return ReadWindow(windowWidth, windowHeight);
    }

    static void SetBlending(bool on)
    {
        if (on) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
    }

    // Passes every screen-pass step from a ripple's start to past its end,
    // then a few long after.
    void ExpectWaveIdenticalThroughARipple(int stride)
    {
        Graphics::SetScreenProgram("wave");
        std::vector<float> clocks;
        // A stride of 1 gives 130 clocks, 7 gives 19 and 11 gives 12, each followed by the three
        // later ones.
        for (int pass = 1; pass <= 130; pass += stride)
            clocks.push_back(static_cast<float>(pass) * ScreenPassTimeStep);
        for (float later : {2.0f, 7.5f, 140.0f})
            clocks.push_back(later);
        int step = 0;
        for (const float gTimeSent : clocks) {
            // Kept different from gTime, so that mixing up the two clocks would change the
            // picture.
            const float frameTimeSent = 3.0f + gTimeSent * 1.37f;
            // Blending alternates from one clock to the next, starting with off.
            const bool blending = step++ % 2 == 1;
            const std::vector<unsigned char> expected = Reference(wave, gTimeSent, frameTimeSent, blending);
            const std::vector<unsigned char> shown = Pass(gTimeSent, frameTimeSent, blending);
            EXPECT_EQ(CountDiffering(expected, shown), 0u) << "gTime " << gTimeSent;
        }
    }

    int windowWidth = 0;
    int windowHeight = 0;
    GLuint plain = 0;
    GLuint wave = 0;
};

TEST_F(ScreenPassPicture, WaveIsPixelIdenticalThroughAWholeRippleAndAfter)
{
    Open(1280, 720);
    for (const Vec3 centre : {Vec3(0.5f, 0.5f, 0.9f), Vec3(0.1f, 0.85f, 0.9f)}) {
        Graphics::SetWaveCentre(centre);
        // Comparing floats exactly is fine here, as 0.5 is passed through unchanged. The first
        // centre gets every step, the second every seventh.
        ExpectWaveIdenticalThroughARipple(centre.x == 0.5f ? 1 : 7);
    }
}

TEST_F(ScreenPassPicture, PlainProgramAndAFadedWaveShowTheFramebufferAsItIs)
{
    Open(1280, 720);
    // The expected picture is read back from the framebuffer, so it holds the colours as stored.
    // It can be compared directly with the window because both are 1280 by 720.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    std::vector<unsigned char> scene(static_cast<size_t>(1280 * 720 * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1280, 720, GL_RGB, GL_UNSIGNED_BYTE, scene.data());

    Graphics::SetScreenProgram("screen");
    for (const bool blending : {false, true}) {
        EXPECT_EQ(CountDiffering(Reference(plain, 5.0f, 9.0f, blending), scene), 0u);
        EXPECT_EQ(CountDiffering(Pass(5.0f, 9.0f, blending), scene), 0u);
    }
    Graphics::SetScreenProgram("wave");
    EXPECT_EQ(CountDiffering(Pass(WaveFadeEnd, 9.0f, true), scene), 0u);
}

TEST_F(ScreenPassPicture, LetterboxedWindowKeepsBlackBarsAndTheSamePicture)
{
    Open(1280, 600);
    ASSERT_EQ(Graphics::FrameViewport().x, 107);
    Graphics::SetWaveCentre(Vec3(0.3f, 0.6f, 0.9f));
    ExpectWaveIdenticalThroughARipple(11);
    const std::vector<unsigned char> shown = Pass(9.0f, 1.0f, false);
    // The picture starts at column 107 and 600 * 16 / 9 truncates to 1066, so it ends at 1172.
    // Columns 106 and 1173 are therefore the bar pixels touching it, and 0 and 1279 the outer
    // edges. Pass first fills the window with a colour, so black here proves that the bars were
    // cleared.
    for (const int x : {0, 106, 1173, 1279}) {
        const size_t i = static_cast<size_t>((300 * 1280 + x) * 3);
        EXPECT_EQ(shown[i] + shown[i + 1] + shown[i + 2], 0) << x;
    }
}

}  // namespace
