// Data files are read only when they are regular files within the size limit:
// a device, a folder or a pipe named as a level is refused at once, not read forever.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/BoundedFile.h"
#include "core/Serializer.h"
#include "support/TempDirHelper.h"

namespace {

// A sparse file of the given length (no real disk used).
std::string SparseFile(const TestTempDir& dir, const std::string& name, size_t length)
{
    const std::string path = dir.File(name);
    // Resizing keeps these two bytes and fills the rest with zeros, which lets a test recognise
    // the start of the content.
    WriteTestFile(path, "{\n");
    std::filesystem::resize_file(path, length);
    return path;
}

// One path that Reader must refuse; line is the text expected after the path and a space.
struct RefusedCase {
    const char* what;
    std::string path;
    const char* line;
};

TEST(BoundedFile, ReaderRefusesWhatIsNoLevelFileWithOneLine)
{
    // The cache is shared by the whole process, so it is cleared before the checks and again after
    // them.
    TextFileCache::Clear();
    TestTempDir dir;
    const std::string fifo = dir.File("pipe");
    // Opening a pipe for plain blocking reading waits until a writer appears, and none ever does
    // here. A reader that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const RefusedCase cases[] = {
        {"a device", "/dev/zero", "not read: not a regular file\n"},
        {"a pipe without a writer", fifo, "not read: not a regular file\n"},
        {"a file one byte past the limit", SparseFile(dir, "huge", MaxDataFileBytes + 1),
         "not read: larger than 16777216 bytes\n"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.what);
        testing::internal::CaptureStdout();
        Reader reader;
        EXPECT_FALSE(reader.Open(refused.path));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(reader.IsEmpty());
        // A refusal must not leave an entry that a later lookup could take for a loaded file.
        EXPECT_EQ(TextFileCache::Find(refused.path), nullptr);
        // Comparing the whole output also proves that only one line was printed.
        EXPECT_EQ(printed, refused.path + " " + refused.line);
    }
    TextFileCache::Clear();
}

TEST(BoundedFile, AFileAtTheLimitIsReadWhole)
{
    TestTempDir dir;
    const std::string path = SparseFile(dir, "atlimit", MaxDataFileBytes);
    std::string content;
    EXPECT_EQ(ReadDataFile(path, content), DataFileRead::Ok);
    // The limit is inclusive: 16777216 bytes are read, one more is refused by the test above.
    EXPECT_EQ(content.size(), MaxDataFileBytes);
    EXPECT_EQ(content.substr(0, 2), "{\n");
}

TEST(BoundedFile, AMissingFileOrAFolderIsMissingAndSaysNothing)
{
    TestTempDir dir;
    for (const std::string& path : {dir.File("absent"), dir.Path()}) {
        SCOPED_TRACE(path);
        // The preset text shows that a missing file leaves the caller's string untouched.
        std::string content = "kept";
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReadDataFile(path, content), DataFileRead::Missing);
        // Missing is the result that is reported without any output.
        ReportDataFileRead(path, DataFileRead::Missing);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(content, "kept");
    }
}

}  // namespace
