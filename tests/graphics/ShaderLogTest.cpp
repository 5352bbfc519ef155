// Reading a shader's info log without a driver: an empty log and a log the
// driver leaves unterminated both come back as proper strings.
#include "graphics/Shaders.h"

#include "support/TempDirHelper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <algorithm>
#include <cstring>

namespace {

GLint ReportedLength = 0;
const char* WrittenLog = "";

void GLAPIENTRY FakeLength(GLuint, GLenum query, GLint* value)
{
    if (query == GL_INFO_LOG_LENGTH)
        *value = ReportedLength;
}

// Copies the log without a terminator, as a careless driver might, and
// leaves the rest of the buffer as it was.
void GLAPIENTRY FakeLog(GLuint, GLsizei size, GLsizei*, GLchar* buffer)
{
    const size_t length = std::strlen(WrittenLog);
    const size_t copied = std::min(length, static_cast<size_t>(size));
    std::memcpy(buffer, WrittenLog, copied);
}

TEST(ShaderLog, EmptyLogIsAnEmptyString)
{
    ReportedLength = 0;
    WrittenLog = "";
    EXPECT_EQ(FetchInfoLog(1, FakeLength, FakeLog), "");
}

TEST(ShaderLog, UnterminatedLogStopsAtItsLength)
{
    ReportedLength = 9;
    WrittenLog = "0:1 error and then garbage";
    EXPECT_EQ(FetchInfoLog(1, FakeLength, FakeLog), "0:1 error");
}

TEST(ShaderLog, NegativeLengthIsTreatedAsEmpty)
{
    ReportedLength = -4;
    WrittenLog = "junk";
    EXPECT_EQ(FetchInfoLog(1, FakeLength, FakeLog), "");
}

}  // namespace

// Shader sources are read like every other data file: a pipe named as a
// shader is refused at once (never waited on) and the missing-shader line follows.
TEST(ShaderSource, PipeNamedAsAShaderIsRefusedWithoutWaiting)
{
    TestTempDir dir;
    const std::string previous = std::filesystem::current_path().string();
    std::filesystem::create_directories(dir.File("Graphics/GLSL"));
    WriteTestFile(dir.File("Graphics/GLSL/plain_vert.glsl"), "#version 330 core\n");
    ASSERT_EQ(mkfifo(dir.File("Graphics/GLSL/pipe_vert.glsl").c_str(), 0600), 0);
    std::filesystem::current_path(dir.Path());

    testing::internal::CaptureStdout();
    const std::string plain = ReadShaderSource("plain_vert.glsl");
    const std::string piped = ReadShaderSource("pipe_vert.glsl");
    const std::string output = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);

    EXPECT_EQ(plain, "#version 330 core\n");
    EXPECT_EQ(piped, "");
    EXPECT_NE(output.find("Graphics/GLSL/pipe_vert.glsl not read: not a regular file\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Could not open file pipe_vert.glsl\n"), std::string::npos) << output;
}
