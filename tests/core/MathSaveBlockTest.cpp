// Saved blocks of the math types: exact lines and reading back by position.
#include <gtest/gtest.h>

#include "core/MathTypes.h"
#include "core/Serializer.h"
#include "support/TempDirHelper.h"

namespace {

// The text cache is keyed by file name and outlives a test, so it is cleared on both sides.
// GoogleTest builds a new fixture for each test, which gives each its own dir.
struct MathSaveFixture : ::testing::Test {
    void SetUp() override { TextFileCache::Clear(); }
    void TearDown() override { TextFileCache::Clear(); }

    TestTempDir dir;
};

// Chosen to strain the text format: 0.33333334 needs more than six digits, and 1e-7 is written
// with an exponent. The non-zero elements also show whether a read overwrites old values.
Matrix34 SampleMatrix()
{
    Matrix34 m;
    Matrix33::RotationZ(m.rotation, 30.0f);
    m.rotation.m[8] = 0.33333334f;
    m.translation = {2.0f, -3.5f, 1e-7f};
    return m;
}

TEST_F(MathSaveFixture, Matrix34BlockLines)
{
    const std::string file = dir.File("m34");
    Matrix34 m;
    // Only m[1] differs from the identity, so -0.5 on the second line proves that the elements are
    // written row by row.
    m.rotation.m[1] = -0.5f;
    m.translation = {2, 3, 4};
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    m.Serialize(writer);
    // The text appears under the file's name only at Close, so the file has to be read after it.
    writer.Close();
    EXPECT_EQ(ReadTestFile(file), "{\n"
                                  "\tComponent: \"Matrix34\" {\n"
                                  "\t\t: 1\n\t\t: -0.5\n\t\t: 0\n"
                                  "\t\t: 0\n\t\t: 1\n\t\t: 0\n"
                                  "\t\t: 0\n\t\t: 0\n\t\t: 1\n"
                                  "\t\tComponent: \"Vec3\" {\n"
                                  "\t\t\tx_: 2\n\t\t\ty_: 3\n\t\t\tz_: 4\n"
                                  "\t\t}\n"
                                  "\t}\n"
                                  "}\n");
}

// The header cannot tell the two types apart, so blocks must be read in the order they were
// written.
TEST_F(MathSaveFixture, QuaternionAndVec3BothHeadedVec3)
{
    const std::string file = dir.File("qv");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    Quaternion(0.5f, -0.5f, 0.25f, 1).Serialize(writer);
    Vec3(7, 8, 9).Serialize(writer);
    writer.Close();
    EXPECT_EQ(ReadTestFile(file), "{\n"
                                  "\tComponent: \"Vec3\" {\n"
                                  "\t\tr_: 0.5\n\t\ti_: -0.5\n\t\tj_: 0.25\n\t\tk_: 1\n"
                                  "\t}\n"
                                  "\tComponent: \"Vec3\" {\n"
                                  "\t\tx_: 7\n\t\ty_: 8\n\t\tz_: 9\n"
                                  "\t}\n"
                                  "}\n");

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    // Starts from values that are not in the file, so a member left unread would show.
    Quaternion q(9, 9, 9, 9);
    Vec3 v;
    // Takes the header, four values and closing line, which leaves the reader at the header of the
    // next block.
    q.Deserialize(reader);
    v.Deserialize(reader);
    EXPECT_EQ(q, Quaternion(0.5f, -0.5f, 0.25f, 1));
    EXPECT_EQ(v, Vec3(7, 8, 9));
    EXPECT_FALSE(reader.AtEnd());  // the file's closing line is left
}

TEST_F(MathSaveFixture, TransformSequenceRoundTripAtDepth)
{
    // The four blocks a Transform saves, nested one level inside its own block.
    const Vec3 position(2, 3, 4);
    const Quaternion orientation(0.70710677f, 0, 0, 0.70710677f);
    const Matrix34 matrix = SampleMatrix();
    const Vec3 scale(1.5f, 2, 0);

    const std::string file = dir.File("transform");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    writer.BeginObject(1);
    writer.BeginComponent("Transform");
    position.Serialize(writer);
    orientation.Serialize(writer);
    matrix.Serialize(writer);
    scale.Serialize(writer);
    // These two calls end the component and the object, and Close adds the file's own brace. That
    // makes the three closing lines read at the end.
    writer.EndBlock();
    writer.EndBlock();
    writer.Close();

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    // The math types read only their own blocks, so the test takes the two outer headers itself.
    ASSERT_EQ(reader.ReadLine(first, second), ObjectHeaderLine);
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    ASSERT_EQ(first, "Transform");
    Vec3 readPosition, readScale;
    Quaternion readOrientation;
    Matrix34 readMatrix;
    readPosition.Deserialize(reader);
    readOrientation.Deserialize(reader);
    readMatrix.Deserialize(reader);
    readScale.Deserialize(reader);

    EXPECT_EQ(readPosition, position);
    EXPECT_EQ(readScale, scale);
    // The file holds 0.707107, not 0.70710677, so the comparison is with the rounded number.
    EXPECT_FLOAT_EQ(readOrientation.r, 0.707107f);
    EXPECT_FLOAT_EQ(readOrientation.k, 0.707107f);
    EXPECT_EQ(readMatrix.rotation.m[8], 0.333333f);  // six significant digits
    // Six digits leave an error below 1e-6 for elements no larger than 1: 0.8660254 comes back as
    // 0.866025, about 4e-7 off.
    for (int n = 0; n < 9; ++n) {
        EXPECT_NEAR(readMatrix.rotation.m[n], matrix.rotation.m[n], 1e-6f) << n;
    }
    // Exact, because 2, -3.5 and 1e-07 each fit in six digits.
    EXPECT_EQ(readMatrix.translation, matrix.translation);
    // The reader stops right before the Transform's own closing line.
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
}

TEST_F(MathSaveFixture, Matrix33BlockRoundTrip)
{
    Matrix33 m;
    for (int n = 0; n < 9; ++n) {
        // Gives -3, -1.75, -0.5 and so on up to 7. None is zero and each survives the text
        // unchanged, so the result can be compared exactly.
        m.m[n] = static_cast<float>(n) * 1.25f - 3.0f;
    }
    const std::string file = dir.File("m33");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    m.Serialize(writer);
    writer.Close();

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    // All zeros instead of the default identity, so an element that was skipped cannot match by
    // chance.
    Matrix33 back = Matrix33().Scaled(0.0f);
    back.Deserialize(reader);
    EXPECT_EQ(back, m);
    std::string first, second;
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);  // the file's
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
}

TEST_F(MathSaveFixture, TruncatedBlockReadsZerosWithoutCrashing)
{
    const std::string file = dir.File("cut");
    // Cut after two of nine elements, with no Vec3 block and no closing lines.
    WriteTestFile(file, "{\n\tComponent: \"Matrix34\" {\n\t\t: 2\n\t\t: 3\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    // Old values such as 0.5 in m[3] must be replaced by zero, not kept, when the text runs out.
    Matrix34 m = SampleMatrix();
    m.Deserialize(reader);
    EXPECT_EQ(m.rotation.m[0], 2.0f);
    EXPECT_EQ(m.rotation.m[1], 3.0f);
    for (int n = 2; n < 9; ++n) {
        EXPECT_EQ(m.rotation.m[n], 0.0f);
    }
    EXPECT_EQ(m.translation, Vec3(0, 0, 0));
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
