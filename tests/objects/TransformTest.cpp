// Transform: matrix rebuild, model matrix and its saved block.
#include <string>

#include "ObjectTestHelpers.h"
#include "objects/Transform.h"
#include "tests/support/TempDirHelper.h"

TEST(TransformTest, ModelMatrixAfterUpdate)
{
    struct Case {
        Vec3 position;
        Quaternion orientation;
        Vec3 scale;
        float expected[16];
    };
    // Expected values are row by row, so the translation sits at elements 3, 7 and 11. In the half
    // turn, 1 - 2k² = -1, and with scale 2 the first element is -2. The quaternion (2, 0, 0, 0)
    // still gives the identity, because r appears only in products with i, j or k, which are zero
    // here.
    const Case cases[] = {
        {{2, 3, 4}, {1, 0, 0, 0}, {1, 1, 1}, {1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 4, 0, 0, 0, 1}},
        {{0, 0, 0}, {1, 0, 0, 0}, {2, 5, 1}, {2, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // A half turn about z (r = 0, k = 1): x and y flip; the scale acts first.
        {{1, 0, 0}, {0, 0, 0, 1}, {2, 3, 1}, {-2, 0, 0, 1, 0, -3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // Not normalised: used as it stands.
        {{0, 0, 0}, {2, 0, 0, 0}, {1, 1, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Transform transform(c.position, c.scale, 0.0f);
        // The orientation has to be set before Update, since that is the call that builds the
        // matrix.
        transform.orientation = c.orientation;
        transform.Update(0.0085f);
        float model[16];
        transform.GetModelMatrix(model);
        for (int n = 0; n < 16; ++n) {
            EXPECT_FLOAT_EQ(model[n], c.expected[n]) << "element " << n;
        }
    }
}

TEST(TransformTest, MatrixFollowsThePositionOnlyAfterUpdate)
{
    Transform transform(Vec3(2, 3, 4), Vec3(1, 1, 1), 0.0f);
    EXPECT_EQ(transform.orientation, Quaternion(1, 0, 0, 0));
    transform.Update(0.0f);
    // SetPosition changes the position alone; the matrix still holds 2, 3, 4 until the next
    // Update.
    transform.SetPosition(Vec3(7, 8, 9));
    float model[16];
    transform.GetModelMatrix(model);
    EXPECT_EQ(model[3], 2.0f);
    EXPECT_EQ(model[7], 3.0f);
    EXPECT_EQ(model[11], 4.0f);
    transform.Update(0.0f);
    // GetModelMatrix copies into the caller's array, so the array has to be filled again to see
    // the new matrix.
    transform.GetModelMatrix(model);
    EXPECT_EQ(model[11], 9.0f);
    EXPECT_EQ(*transform.GetPosition(), Vec3(7, 8, 9));
}

TEST(TransformTest, SavedBlockReadsBackAndLeavesItsClosingLine)
{
    TestTempDir dir;
    const std::string file = dir.File("transform");
    // These values and the quaternion below are exact in binary, so they can pass through text and
    // still compare equal.
    Transform saved(Vec3(1.5f, -2, 19), Vec3(0.5f, 0.5f, 0), 0.0f);
    saved.orientation = Quaternion(0.5f, -0.5f, 0.5f, 0.5f);
    saved.Update(0.0f);
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        saved.Serialize(writer);
        writer.Close();
    }
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    EXPECT_EQ(first, "Transform");
    Transform loaded;
    loaded.Deserialize(reader);
    EXPECT_EQ(loaded.position, saved.position);
    EXPECT_EQ(loaded.orientation, saved.orientation);
    // No Update is called on the loaded Transform, so Deserialize alone must leave it with the
    // right matrix.
    EXPECT_EQ(loaded.matrix, saved.matrix);
    EXPECT_EQ(loaded.graphicsScale, saved.graphicsScale);
    // Unlike ScriptBox, a Transform leaves its closing line unread, and the caller has to consume
    // it before going on.
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);  // the Transform's own
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);  // the file's
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
}

TEST(TransformTest, WriteXYZWritesThreeBareLines)
{
    TestTempDir dir;
    const std::string file = dir.File("xyz");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    // The three lines get no header or block of their own, and numbers are written without
    // trailing zeros.
    WriteXYZ(writer, 1, 0.5f, -3);
    writer.Close();
    EXPECT_EQ(ReadTestFile(file), "{\n\tx: 1\n\ty: 0.5\n\tz: -3\n}\n");
}
