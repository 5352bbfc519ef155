// Replays the fuzzers' seeds (the project's fixtures and shipped files) and
// every past finding under tests/fuzz/findings/ through the fuzzed entry
// points, so a fixed crash stays fixed in the regular suite.
#include "FuzzTargets.h"

#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path DataDir = BRINEWHIRL_DATA_DIR;
const fs::path TestDir = BRINEWHIRL_TEST_DIR;

// Regular files directly in a folder, optionally only with one extension.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension = "")
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
            continue;
        if (extension.empty() || entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    return files;
}

// The project's level fixtures, the shipped files and the findings of the
// named level targets.
std::vector<fs::path> LevelSeeds(std::initializer_list<const char*> findings = {"level"})
{
    std::vector<fs::path> files = FilesIn(TestDir / "objects" / "fixtures");
    for (const fs::path& file : FilesIn(DataDir))
        files.push_back(file);
    for (const char* target : findings)
        for (const fs::path& file : FilesIn(TestDir / "fuzz" / "findings" / target))
            files.push_back(file);
    return files;
}

void Replay(const std::vector<fs::path>& files, int (*target)(const uint8_t*, size_t))
{
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadTestFile(file.string());
        EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// Runs from a scratch copy of the data folder, as the game would.
class FuzzReplay : public testing::Test {
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::copy(DataDir, scratch.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::current_path(scratch.Path());
    }
    void TearDown() override { fs::current_path(previous); }

    TestTempDir scratch;
    fs::path previous;
};

TEST_F(FuzzReplay, TextReaderTakesEverySeedAndFinding)
{
    std::vector<fs::path> files = LevelSeeds();
    for (const fs::path& file : FilesIn(TestDir / "fuzz" / "findings" / "reader"))
        files.push_back(file);
    Replay(files, FuzzTextReader);
}

TEST_F(FuzzReplay, LevelFilesLoadRunSaveAndSweep)
{
    SetUpLevelFuzzing();
    Replay(LevelSeeds(), FuzzLevelFile);
}

TEST_F(FuzzReplay, LevelFilesRoundTripThenPlayWholeFrames)
{
    SetUpLevelFramesFuzzing();
    Replay(LevelSeeds({"level", "frames"}), FuzzLevelFrames);
}

TEST_F(FuzzReplay, LevelFilesTakeEveryEditorVariableAndButton)
{
    SetUpEditorFuzzing();
    Replay(LevelSeeds({"level", "editor"}), FuzzEditor);
}

TEST_F(FuzzReplay, SoundBanksParseLoadAndMix)
{
    std::vector<fs::path> files = FilesIn(DataDir / "AudioSource", ".bank");
    for (const fs::path& file : FilesIn(TestDir / "fuzz" / "findings" / "bank"))
        files.push_back(file);
    Replay(files, FuzzSoundBank);
}

}  // namespace
