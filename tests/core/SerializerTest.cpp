// Text serializer: written lines, line classification, typed reads, the file cache.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>

#include "core/Serializer.h"
#include "support/TempDirHelper.h"

namespace {

// Each test gets its own folder and starts with an empty text cache. Files in the folder exercise
// the disk path, while ReaderOver puts text straight into the cache.
struct SerializerFixture : ::testing::Test {
    void SetUp() override
    {
        TextFileCache::Clear();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // with an empty folder path.
        ASSERT_FALSE(dir.Path().empty());
    }
    void TearDown() override { TextFileCache::Clear(); }

    // A reader over the given text as if it were the file's, opening line included.
    Reader ReaderOver(const std::string& text)
    {
        // The counter gives each text its own name, text0, text1 and so on, so several readers in
        // one test do not share a cache entry.
        const std::string name = dir.File("text" + std::to_string(counter++));
        // Nothing is written to disk. Open succeeds only because it finds the stored text under
        // this name.
        TextFileCache::Store(name, text);
        Reader reader;
        EXPECT_TRUE(reader.Open(name));
        return reader;
    }

    TestTempDir dir;
    int counter = 0;
};

TEST_F(SerializerFixture, WriterLinesAndDepth)
{
    const std::string file = dir.File("out");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    // Open has already written the file's "{", so the first line gets one tab.
    EXPECT_EQ(writer.GetDepth(), 1);
    writer.BeginObject(12);
    writer.WriteString("Name", "octopus one");
    writer.WriteBool("Core", true);
    writer.BeginComponent("Transform");
    writer.WriteFloat("x_", 0.5f);
    writer.WriteInt("count", -3);
    // Above INT_MAX, so it would come out wrong if it went through a signed int.
    writer.WriteUnsigned("collision group", 4000000000u);
    writer.WriteBool("ghost", false);
    writer.WriteText("shader name", "basic");
    // A null text is written like an empty one: key, colon and blank stay, which keeps the line in
    // its place for readers that go by position.
    writer.WriteText("texture path", nullptr);
    // An empty key leaves ": 1", the form the matrix elements use.
    writer.WriteFloat("", 1.0f);
    // The depth drops before the brace is written, so the brace lines up with its header.
    writer.EndBlock();
    writer.EndBlock();
    writer.Close();

    EXPECT_EQ(ReadTestFile(file), "{\n"
                                  "\t12: {\n"
                                  "\t\tName: octopus one\n"
                                  "\t\tCore: true\n"
                                  "\t\tComponent: \"Transform\" {\n"
                                  "\t\t\tx_: 0.5\n"
                                  "\t\t\tcount: -3\n"
                                  "\t\t\tcollision group: 4000000000\n"
                                  "\t\t\tghost: false\n"
                                  "\t\t\tshader name: basic\n"
                                  "\t\t\ttexture path: \n"
                                  "\t\t\t: 1\n"
                                  "\t\t}\n"
                                  "\t}\n"
                                  "}\n");
}

TEST_F(SerializerFixture, CloseWritesFinalBraceWhateverTheDepth)
{
    const std::string file = dir.File("deep");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    writer.BeginObject(1);
    writer.BeginComponent("A");
    // Two blocks are still open. Close adds only the file's own brace at column zero, so each
    // Begin call needs its own EndBlock from the caller.
    writer.Close();
    EXPECT_EQ(ReadTestFile(file), "{\n\t1: {\n\t\tComponent: \"A\" {\n}\n");
}

TEST_F(SerializerFixture, EndBlockNeverGoesBelowDepthZero)
{
    const std::string file = dir.File("shallow");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    // Takes the depth from 1 to 0. The second call also writes a brace but leaves the depth at 0,
    // so the value after it has no tab. Close then adds the third brace.
    writer.EndBlock();
    writer.EndBlock();
    writer.WriteInt("a", 1);
    writer.Close();
    EXPECT_EQ(ReadTestFile(file), "{\n}\n}\na: 1\n}\n");
}

TEST_F(SerializerFixture, WriterReplacesTheOldFileOnlyWhenClosedWhole)
{
    const std::string file = dir.File("level");
    WriteTestFile(file, "old");
    {
        // The inner scope makes the destructor run without a Close, which must throw the
        // unfinished text away.
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        writer.WriteInt("n", 1);
        // Until Close the old text stays under the name.
        EXPECT_EQ(ReadTestFile(file), "old");
    }
    // Dropped without Close: nothing replaced, no temporary file left.
    EXPECT_EQ(ReadTestFile(file), "old");
    EXPECT_FALSE(std::filesystem::exists(file + ".saving"));

    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    writer.WriteInt("n", 2);
    // True means that the whole text now stands under the real name.
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadTestFile(file), "{\n\tn: 2\n}\n");
    EXPECT_FALSE(std::filesystem::exists(file + ".saving"));
    // Closing twice: nothing more to write.
    EXPECT_FALSE(writer.Close());
}

// A save killed half-way leaves "<name>.saving": the next save of the name
// replaces it, and start-up clears what is left of any other.
TEST_F(SerializerFixture, UnfinishedSavesGo)
{
    const std::string level = dir.File("level");
    // The leftover is longer than the four characters saved next, so anything not cut off would
    // show behind them.
    WriteTestFile(level + ".saving", "{\n\tcut sh");
    Writer writer;
    ASSERT_TRUE(writer.Open(level));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadTestFile(level), "{\n}\n");
    EXPECT_FALSE(std::filesystem::exists(level + ".saving"));

    WriteTestFile(dir.File("other.saving"), "{\n");
    WriteTestFile(dir.File(".saving"), "kept: no level has an empty name");
    // Without the dot this is not a name with the ".saving" ending.
    WriteTestFile(dir.File("saving"), "kept");
    // The ending alone is not enough: a folder that carries it must stay.
    std::filesystem::create_directory(dir.File("folder.saving"));
    std::filesystem::create_directory(dir.File("sub"));
    WriteTestFile(dir.File("sub/deeper.saving"), "kept: only the folder itself is cleared");
    // Only other.saving meets all the conditions: a regular file, directly in this folder, with a
    // name in front of the ending.
    RemoveUnfinishedSaves(dir.Path());
    EXPECT_FALSE(std::filesystem::exists(dir.File("other.saving")));
    for (const char* kept : {".saving", "saving", "folder.saving", "sub/deeper.saving", "level"})
        EXPECT_TRUE(std::filesystem::exists(dir.File(kept))) << kept;
    // A folder that does not exist must be passed over without an error.
    RemoveUnfinishedSaves(dir.File("no-such-folder"));
}

TEST_F(SerializerFixture, WriterCloseReportsAFullDevice)
{
    Writer writer;
    // On Linux this device accepts being opened but fails writes as if the disk were full.
    ASSERT_TRUE(writer.Open("/dev/full"));
    // About 80,000 characters, more than usual stream buffers hold, so writes can fail long before
    // Close. Close must still report an error that happened earlier.
    for (int i = 0; i < 2000; ++i)
        writer.WriteString("line", "text that never reaches the disk");
    EXPECT_FALSE(writer.Close());
    // The name must still be the device and not an ordinary file put in its place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(SerializerFixture, WriterOpenRefusesAFolder)
{
    Writer writer;
    // The refusal comes at Open, before anything is written, and the folder stays as it was.
    EXPECT_FALSE(writer.Open(dir.Path()));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
}

TEST_F(SerializerFixture, WriterOpenFailsWithoutWriting)
{
    Writer writer;
    // The parent folder does not exist, and Open does not create it.
    EXPECT_FALSE(writer.Open(dir.File("no-such-dir/level")));
    EXPECT_FALSE(writer.IsOpen());
    writer.WriteInt("a", 1);  // harmless on a closed writer
    writer.Close();
}

TEST(FloatFormat, PercentGTable)
{
    struct Case {
        float value;
        const char* text;
    };
    // The text has six significant digits, as with printf's %g. Exponents from -4 to 5 print
    // plainly, so 0.0001 and 123456 stay as they are, while 0.00001 becomes 1e-05 and 1000000
    // becomes 1e+06. Trailing zeros are dropped, and negative zero keeps its sign.
    const Case cases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {0.5f, "0.5"},
        {0.33333334f, "0.333333"},
        {0.0085f, "0.0085"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {123456.0f, "123456"},
        {1234567.0f, "1.23457e+06"},
        {1000000.0f, "1e+06"},
        {3.1415927f, "3.14159"},
        {-0.0f, "-0"},
        {FLT_MAX, "3.40282e+38"},
        {INFINITY, "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Writer::FormatFloat(c.value), c.text) << c.value;
    }
}

// An expected text of "untouched" means that ReadLine must leave that argument alone, which is
// different from setting it to an empty string.
struct LineCase {
    const char* name;
    std::string lines;  // the lines after the opening line
    LineKind kind;
    const char* first;
    const char* second;
};

TEST_F(SerializerFixture, ReadLineClassification)
{
    const char* untouched = "untouched";
    // A "{" at the end makes a line a header even when it looks like a value, as in "name: open
    // {". Other lines split at the first colon, so "a: b: c" gives "a" and "b: c". A component
    // header without a quoted type still counts as one, with an empty type.
    const LineCase cases[] = {
        {"value", "\t\tx_: 1.5\n", ValueLine, "x_", "1.5"},
        {"empty key", "\t\t: 0.5\n", ValueLine, "", "0.5"},
        {"component header", "\tComponent: \"Vec3\" {\n", ComponentHeaderLine, "Vec3", untouched},
        {"object header", "\t12: {\n", ObjectHeaderLine, "12", untouched},
        {"closing", "\t\t}\n", ClosingLine, untouched, untouched},
        {"final closing", "}\n", ClosingLine, untouched, untouched},
        {"end of text", "", EndOfText, untouched, untouched},
        {"sentinel", "\tSentinelSegment: NoMoreSegments\n", ValueLine, "SentinelSegment", "NoMoreSegments"},
        {"value with colons", "a: b: c\n", ValueLine, "a", "b: c"},
        {"value ending in brace", "name: open {\n", ObjectHeaderLine, "name", untouched},
        {"blanks stay", "  x: 1\n", ValueLine, "  x", "1"},
        {"leading quote", "\"quoted: x\n", ValueLine, "quoted", "x"},
        {"last line without line feed", "\tk: v", ValueLine, "k", "v"},
        // Malformed input must not crash or lose the file.
        {"nothing after colon", "key:\n", ValueLine, "key", ""},
        {"no blank after colon", "key:5\n", ValueLine, "key", "5"},
        {"no colon", "no colon here\n", ValueLine, "no colon here", ""},
        {"lone quote", "\"\n", ValueLine, "", ""},
        {"header without quotes", "Component: Vec3 {\n", ComponentHeaderLine, "", untouched},
        {"header with one quote", "Component: \"Vec3 {\n", ComponentHeaderLine, "", untouched},
        {"header without type", "Component:{\n", ComponentHeaderLine, "", untouched},
        {"header without blank", "Component:\"Vec3\" {\n", ComponentHeaderLine, "Vec3", untouched},
        {"empty type", "Component: \"\" {\n", ComponentHeaderLine, "", untouched},
        {"crlf value", "x_: 2\r\n", ValueLine, "x_", "2"},
        {"crlf header", "\tComponent: \"Sprite\" {\r\n", ComponentHeaderLine, "Sprite", untouched},
        {"crlf closing", "\t}\r\n", ClosingLine, untouched, untouched},
        {"empty lines skipped", "\n\n\tx: 1\n", ValueLine, "x", "1"},
        {"tab-only lines skipped", "\t\t\n\t\r\n\tx: 1\n", ValueLine, "x", "1"},
        {"only empty lines", "\n\t\n\r\n", EndOfText, untouched, untouched},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Open drops the first line with content, so each case needs an opening line in front of
        // its own text.
        Reader reader = ReaderOver("{\n" + c.lines);
        // Set again for each case, so that a result of the previous case cannot pass for this one.
        std::string first = untouched;
        std::string second = untouched;
        EXPECT_EQ(reader.ReadLine(first, second), c.kind);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(SerializerFixture, OpenDropsTheFirstLineWhateverItHolds)
{
    Reader reader = ReaderOver("not an opening line\nk: v\n");
    EXPECT_EQ(reader.ReadString(), "v");

    // Leading empty lines do not make the opening brace count as a line.
    Reader padded = ReaderOver("\r\n\n{\n}\n");
    std::string first, second;
    EXPECT_EQ(padded.ReadLine(first, second), ClosingLine);
}

TEST_F(SerializerFixture, TypedReadsTable)
{
    // 1e50 is too large for a float and 1e999 even for a double; both are clamped to FLT_MAX with
    // the sign kept. Parsing stops at the first character that does not fit, so "2.5xyz" gives 2.5
    // and "abc" gives 0.
    Reader floats = ReaderOver("{\n: 2.5\n: 1e50\n: -1e50\n: 1e999\n: abc\n:\n: 2.5xyz\n: -0.25\n: inf\n");
    EXPECT_EQ(floats.ReadFloat(), 2.5f);
    EXPECT_EQ(floats.ReadFloat(), FLT_MAX);
    EXPECT_EQ(floats.ReadFloat(), -FLT_MAX);
    EXPECT_EQ(floats.ReadFloat(), FLT_MAX);
    EXPECT_EQ(floats.ReadFloat(), 0.0f);
    EXPECT_EQ(floats.ReadFloat(), 0.0f);
    EXPECT_EQ(floats.ReadFloat(), 2.5f);
    EXPECT_EQ(floats.ReadFloat(), -0.25f);
    // Reading an infinite number prints a line, which is captured to keep it out of the test
    // output. GetCapturedStdout also ends the capture, so it must be called even though its text
    // is not used.
    testing::internal::CaptureStdout();
    EXPECT_EQ(floats.ReadFloat(), 0.0f) << "an infinite number gives the field's default";
    testing::internal::GetCapturedStdout();

    // Values outside the range of int are clamped, so 4000000000 reads as INT_MAX. "3.7" stops at
    // the dot and gives 3, and a value without digits gives 0.
    Reader ints = ReaderOver("{\n: 42\n: -7\n: 99999999999\n: -99999999999\n: 3.7\n: \n: x1\n: 4000000000\n");
    EXPECT_EQ(ints.ReadInt(), 42);
    EXPECT_EQ(ints.ReadInt(), -7);
    EXPECT_EQ(ints.ReadInt(), INT_MAX);
    EXPECT_EQ(ints.ReadInt(), INT_MIN);
    EXPECT_EQ(ints.ReadInt(), 3);
    EXPECT_EQ(ints.ReadInt(), 0);
    EXPECT_EQ(ints.ReadInt(), 0);
    EXPECT_EQ(ints.ReadInt(), INT_MAX);

    // "true", "True" and "t" count as true. Anything else here is false, including "1" and "yes".
    Reader bools = ReaderOver("{\n: true\n: True\n: t\n: false\n: 1\n: yes\n:\n");
    const bool expected[] = {true, true, true, false, false, false, false};
    for (bool value : expected) {
        EXPECT_EQ(bools.ReadBool(), value);
    }
}

TEST_F(SerializerFixture, NonFiniteNumbersGiveTheFieldDefaultWithOneLineEach)
{
    const std::string name = dir.File("hostile");
    // The six lines match the six reads below by position. The keys matter only for the messages.
    TextFileCache::Store(name, "{\ndamping: nan\nx_: inf\ny_: -inf\nsize: -NAN\nmass: 1e308\nz_: 2\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(name));
    testing::internal::CaptureStdout();
    EXPECT_EQ(reader.ReadFloat(0.998f), 0.998f);
    EXPECT_EQ(reader.ReadFloat(), 0.0f);
    EXPECT_EQ(reader.ReadFloat(-3.0f), -3.0f);
    // The default is not finite either, so 0 takes its place and no infinity gets through.
    EXPECT_EQ(reader.ReadFloat(INFINITY), 0.0f) << "never a non-finite default";
    EXPECT_EQ(reader.ReadFloat(1.0f), FLT_MAX) << "too large for a float is clamped, not replaced";
    EXPECT_EQ(reader.ReadFloat(1.0f), 2.0f);
    // Four messages for six reads: the clamped 1e308 and the plain 2 print nothing. Each message
    // names the file, the key and the value used instead.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), name + ": \"damping\" is not a finite number; 0.998 used\n" +
                                                          name + ": \"x_\" is not a finite number; 0 used\n" + name +
                                                          ": \"y_\" is not a finite number; -3 used\n" + name +
                                                          ": \"size\" is not a finite number; 0 used\n");
}

TEST_F(SerializerFixture, TypedReadOnNonValueLineGivesDefaultAndConsumesIt)
{
    // Each typed read takes exactly one line and does not search for the next value, so one read
    // too many or too few shifts all the reads after it.
    Reader reader = ReaderOver("{\n\t1: {\n\tComponent: \"A\" {\n\t}\n\tk: last\n");
    EXPECT_EQ(reader.ReadFloat(), 0.0f);     // object header
    EXPECT_EQ(reader.ReadInt(), 0);          // component header
    EXPECT_EQ(reader.ReadBool(), false);     // closing line
    EXPECT_EQ(reader.ReadString(), "last");  // the value line is next
    EXPECT_EQ(reader.ReadString(), "");      // end of text
    // Reading on past the end keeps giving defaults.
    EXPECT_EQ(reader.ReadFloat(), 0.0f);
}

TEST_F(SerializerFixture, RoundTripThroughAFile)
{
    const std::string file = dir.File("roundtrip");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    writer.BeginObject(7);
    writer.WriteString("Name", "player1");
    writer.BeginComponent("Sprite");
    writer.WriteFloat("r", 0.33333334f);
    // Written as 1e+20, which reads back as the same float.
    writer.WriteFloat("big", 1.0e20f);
    writer.WriteInt("mesh type", -12);
    // Written as unsigned but read with ReadInt below, which works because 14 lies within the
    // range of int.
    writer.WriteUnsigned("group", 14);
    writer.WriteBool("visibility", true);
    // The blank and colon inside the value survive because a line is split at its first colon
    // only.
    writer.WriteString("texture path", "Texture/a: b.png");
    writer.WriteString("empty", "");
    writer.EndBlock();
    writer.EndBlock();
    writer.Close();

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    ASSERT_EQ(reader.ReadLine(first, second), ObjectHeaderLine);
    EXPECT_EQ(first, "7");
    EXPECT_EQ(reader.ReadString(), "player1");
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    EXPECT_EQ(first, "Sprite");
    EXPECT_EQ(reader.ReadFloat(), 0.333333f);  // six significant digits survive
    EXPECT_EQ(reader.ReadFloat(), 1.0e20f);
    EXPECT_EQ(reader.ReadInt(), -12);
    EXPECT_EQ(reader.ReadInt(), 14);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), "Texture/a: b.png");
    // An empty value still has its own line, so it uses up one read like any other.
    EXPECT_EQ(reader.ReadString(), "");
    // Three closing lines follow: the component's, the object's and the one Close added.
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
}

TEST_F(SerializerFixture, CrlfFileReadsLikeLineFeedFile)
{
    const std::string file = dir.File("crlf");
    // The carriage return in front of each line feed must go, or the name would read as "crab\r"
    // and the closing lines would not be recognised.
    WriteTestFile(file, "{\r\n\t3: {\r\n\t\tName: crab\r\n\t\tCore: true\r\n\t}\r\n}\r\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    ASSERT_EQ(reader.ReadLine(first, second), ObjectHeaderLine);
    EXPECT_EQ(first, "3");
    EXPECT_EQ(reader.ReadString(), "crab");
    // Read as a string on purpose: a stray carriage return would show here, while ReadBool could
    // hide it.
    EXPECT_EQ(reader.ReadString(), "true");
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
}

TEST_F(SerializerFixture, MissingFileFailsAndIsNotCached)
{
    const std::string file = dir.File("later");
    Reader reader;
    // A failed Open leaves the reader empty, and reading from it behaves like reading at the end
    // of a text.
    EXPECT_FALSE(reader.Open(file));
    EXPECT_TRUE(reader.IsEmpty());
    EXPECT_TRUE(reader.AtEnd());
    std::string first = "x", second = "y";
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
    EXPECT_EQ(first, "x");
    // Remembering the failure would hide a file that is created later under the same name.
    EXPECT_EQ(TextFileCache::Find(file), nullptr);

    WriteTestFile(file, "{\nk: now here\n}\n");
    // The same reader can be opened again after a failure.
    ASSERT_TRUE(reader.Open(file));
    EXPECT_FALSE(reader.IsEmpty());
    EXPECT_EQ(reader.ReadString(), "now here");
}

TEST_F(SerializerFixture, EmptyFileOpensEmpty)
{
    const std::string file = dir.File("empty");
    WriteTestFile(file, "");
    Reader reader;
    // An empty file counts as opened, unlike one that does not exist. IsEmpty is true in both
    // cases, so only the result of Open tells them apart.
    EXPECT_TRUE(reader.Open(file));
    EXPECT_TRUE(reader.IsEmpty());
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(SerializerFixture, DirectoryIsNotAReadableFile)
{
    Reader reader;
    // Some systems let a folder be opened as a stream and fail only at the first read, so a
    // successful open alone does not prove that there is a text.
    EXPECT_FALSE(reader.Open(dir.Path()));
    EXPECT_EQ(TextFileCache::Find(dir.Path()), nullptr);
    EXPECT_TRUE(reader.IsEmpty());
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(SerializerFixture, CacheKeepsFirstTextOfAName)
{
    const std::string file = dir.File("cached");
    WriteTestFile(file, "{\nk: first\n}\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.ReadString(), "first");

    // A change on disk behind the serializer's back is not seen.
    WriteTestFile(file, "{\nk: second\n}\n");
    // Opening the reader again starts from the top of the cached text, so the same line is read
    // once more.
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.ReadString(), "first");

    // Names are compared exactly: another spelling of the path reads the disk.
    Reader other;
    // The same file under another spelling has no cache entry yet, so the new text comes from
    // disk.
    ASSERT_TRUE(other.Open(dir.Path() + "/./cached"));
    EXPECT_EQ(other.ReadString(), "second");
}

TEST_F(SerializerFixture, WritingAFileRefreshesItsCacheEntry)
{
    const std::string file = dir.File("level");
    WriteTestFile(file, "{\nk: old\n}\n");
    Reader before;
    ASSERT_TRUE(before.Open(file));
    // Makes sure the old text is cached; otherwise the read after the save would prove nothing
    // about refreshing the entry.
    ASSERT_NE(TextFileCache::Find(file), nullptr);

    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    writer.WriteString("k", "new");
    // From here on the old cache entry may no longer be used, so the next Open has to deliver the
    // saved text.
    writer.Close();

    Reader after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.ReadString(), "new");
    // A reader opened before the save keeps reading the text it was given.
    EXPECT_EQ(before.ReadString(), "old");
}

TEST_F(SerializerFixture, ReadDuringWriteDoesNotLeaveAHalfFileCached)
{
    const std::string file = dir.File("half");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    writer.WriteString("a", "1");
    Reader during;
    // The result is not checked, because nothing stands under this name before Close. What counts
    // is that this attempt leaves nothing in the cache that the later Open would pick up.
    during.Open(file);  // sees whatever is on disk so far
    writer.WriteString("b", "2");
    writer.Close();

    Reader after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.ReadString(), "1");
    // The second value was written after the early read, so finding it shows that the whole text
    // was loaded.
    EXPECT_EQ(after.ReadString(), "2");
}

TEST_F(SerializerFixture, ReadersAreIndependentAndNest)
{
    const std::string outer = dir.File("outer");
    const std::string inner = dir.File("inner");
    WriteTestFile(outer, "{\na: 1\nb: 2\nc: 3\n}\n");
    WriteTestFile(inner, "{\nx: 10\ny: 20\n}\n");

    Reader first;
    ASSERT_TRUE(first.Open(outer));
    EXPECT_EQ(first.ReadInt(), 1);
    {
        Reader nested;  // a load inside a load
        ASSERT_TRUE(nested.Open(inner));
        EXPECT_EQ(nested.ReadInt(), 10);
        // Opens a text that another reader is part-way through. It starts at the first line,
        // because the position belongs to the reader and not to the cached text.
        Reader sameFile;
        ASSERT_TRUE(sameFile.Open(outer));
        EXPECT_EQ(sameFile.ReadInt(), 1);
        // The reads of the other two have not moved this reader, which goes on with its second
        // line.
        EXPECT_EQ(first.ReadInt(), 2);
        EXPECT_EQ(nested.ReadInt(), 20);
        EXPECT_EQ(sameFile.ReadInt(), 2);
    }
    EXPECT_EQ(first.ReadInt(), 3);
}

TEST_F(SerializerFixture, SavedCountStopsAtEndOfText)
{
    // A count promising far more entries than the file holds.
    Reader reader = ReaderOver("{\ncount: 2000000000\n: 5\n: 6\n\n\t\n");
    const int count = reader.ReadInt();
    int read = 0;
    // ReadInt gives 0 at the end of the text without reporting failure, so the count alone would
    // keep this loop going two billion times. Checking AtEnd before each read stops it after the 5
    // and the 6.
    for (int n = 0; n < count && !reader.AtEnd(); ++n) {
        reader.ReadInt();
        ++read;
    }
    EXPECT_EQ(read, 2);
}

}  // namespace
