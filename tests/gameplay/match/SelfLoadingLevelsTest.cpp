// Episodes and spawners whose files load themselves again, at once or after
// some seconds: the game keeps running and the objects stay few.
#include <string>
#include <utility>
#include <vector>

#include "core/Serializer.h"
#include "objects/LevelFile.h"
#include "support/TempDirHelper.h"
#include "tests/gameplay/MatchTestHelpers.h"

namespace {

// The tests write episode and spawner files that name their own paths, directly or through a
// second file, load them and step frames while tracking the largest object count. A case passes if
// that count stays within its limit and the refusal message is printed during the frames. The
// fixture and the case loop clear the text cache, so level text from one case does not reach the
// next.
const char* const MissingLevelLine = "CAN'T FIND YO LEVEL, YA DON GOOFED!\n";

struct SegmentLine {
    std::string file;
    float duration;
};

// A "segmentmanager" object playing these segments.
std::string EpisodeText(const std::vector<SegmentLine>& segments)
{
    std::string text = "{\n\t1: {\n\t\tName: segmentmanager\n\t\tCore: false\n"
                       "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"SegmentManager\" {\n"
                       "\t\t\t\tnumber of segments: " +
                       std::to_string(segments.size()) + "\n";
    // Turn and shift stay 0, as only the number of loaded objects matters here. std::to_string
    // writes six decimals, so 1 becomes 1.000000.
    for (const SegmentLine& segment : segments)
        text += "\t\t\t\tlevelName_: " + segment.file + "\n\t\t\t\tduration_: " + std::to_string(segment.duration) +
                "\n\t\t\t\trotationAngle_: 0\n\t\t\t\tdistance_: 0\n";
    return text + "\t\t\t\tSentinelSegment: NoMoreSegments\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

// A "spawnerobject" whose spawner loads `archetype` at this rate.
std::string SpawnerText(const std::string& archetype, float rate)
{
    // With no wait before the first spawn, even a run of 20 frames reaches the spawner's own load.
    return "{\n\t1: {\n\t\tName: spawnerobject\n\t\tCore: false\n"
           "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"spawner\" {\n"
           "\t\t\t\tarchtypename: " +
           archetype + "\n\t\t\t\tTimeBeforeFirstSpawn: 0\n\t\t\t\tspawnrate: " + std::to_string(rate) +
           "\n\t\t\t\tYRange: 0\n\t\t\t\tComponent: \"Vec3\" {\n\t\t\t\t\tx_: 0\n\t\t\t\t\ty_: 0\n"
           "\t\t\t\t\tz_: 0\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

std::vector<SegmentLine> Repeated(const std::string& file, float duration, int count)
{
    // 40 segments of 1 s outlast the run of about 24 s, so the episode keeps trying to load until
    // the last frame.
    return std::vector<SegmentLine>(static_cast<size_t>(count), SegmentLine{file, duration});
}

class SelfLoadingLevels : public MatchTest {
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        TextFileCache::Clear();
    }
    void TearDown() override
    {
        MatchTest::TearDown();
        TextFileCache::Clear();
    }
    std::string Path(const std::string& name) const { return dir.File(name); }

    // Runs frames; returns the most objects listed after any of them, and what was printed.
    static std::pair<size_t, std::string> Run(int frames)
    {
        // The count before the first frame is included, so objects made by the load itself also
        // fall under the limit.
        size_t most = GetObjectManager().ObjectCount();
        testing::internal::CaptureStdout();
        for (int i = 0; i < frames; ++i) {
            Frame(NominalTimeStep);
            most = std::max(most, GetObjectManager().ObjectCount());
        }
        // Only output from the frames is returned; what the load printed earlier is not part of
        // it.
        return {most, testing::internal::GetCapturedStdout()};
    }

    TestTempDir dir;
};

}  // namespace

TEST_F(SelfLoadingLevels, FilesThatLoadThemselvesStayBounded)
{
    // 2,800 frames are about 24 game seconds: 1-s durations would double the
    // objects every second.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, text
        std::string loaded;
        int frames;
        // The largest number of objects allowed in the whole list. For "ping" that is its own
        // object, one "pong" from the load and one more at each of the 23 full seconds in 23.8 s:
        // 25. The "pong" objects have no DeathTimer, so they stay.
        size_t most;
    };
    const auto self = [this](const std::string& name) { return Path(name); };
    const Case cases[] = {
        {"episode naming itself, duration 0", {{"e0", EpisodeText(Repeated(self("e0"), 0.0f, 5))}}, "e0", 20, 1},
        {"episode naming itself, 1-s durations", {{"e1", EpisodeText(Repeated(self("e1"), 1.0f, 40))}}, "e1", 2800, 1},
        {"two episodes naming each other, 1-s durations",
         {{"ping", EpisodeText(Repeated(self("pong"), 1.0f, 40))},
          {"pong", EpisodeText(Repeated(self("ping"), 1.0f, 40))}},
         "ping",
         2800,
         25},  // ping plays one pong a second, as its list says; no pong plays ping again
        {"spawner whose archetype is its own file, rate 0", {{"s0", SpawnerText(self("s0"), 0.0f)}}, "s0", 20, 1},
        {"spawner whose archetype is its own file, 1-s rate", {{"s1", SpawnerText(self("s1"), 1.0f)}}, "s1", 2800, 1},
        {"spawner whose archetype is its own segment file",
         {{"episode", EpisodeText({{self("segment"), 100.0f}})}, {"segment", SpawnerText(self("segment"), 0.0f)}},
         "episode",
         20,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All files of a case must exist before the load, since the first may name the second at
        // once.
        for (const auto& [name, text] : c.files)
            WriteTestFile(Path(name), text);
        testing::internal::CaptureStdout();
        const bool loaded = !LoadLevel(Path(c.loaded).c_str()).empty();
        // The load's output is dropped, so the message checked below has to come from a later
        // attempt. The capture also ends before the assertion can leave the test and before Run
        // starts its own.
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded);
        const auto [most, printed] = Run(c.frames);
        EXPECT_LE(most, c.most);
        EXPECT_NE(printed.find(MissingLevelLine), std::string::npos) << "the refused load says so";
        // The limit counts every listed object, so leftovers would be charged to the next case.
        KillAllObjects();
        TextFileCache::Clear();
    }
}
