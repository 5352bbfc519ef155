// Reading a shader's info log without a driver: an empty log and a log the
// driver leaves unterminated both come back as proper strings.
#include "graphics/Shaders.h"

#include <gtest/gtest.h>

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

} // namespace
