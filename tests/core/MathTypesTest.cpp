// Math types: rotations, products, inverse, glm layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "core/MathTypes.h"

namespace {

// Takes the elements row by row, so the element at row r and column c lands in m[3 * r + c]; f,
// the sixth argument, is row 1, column 2.
Matrix33 Make(float a, float b, float c, float d, float e, float f, float g, float h, float i)
{
    Matrix33 out;
    const float values[9] = {a, b, c, d, e, f, g, h, i};
    for (int n = 0; n < 9; ++n) {
        out.m[n] = values[n];
    }
    return out;
}

// The tolerance is absolute and applies to each element by itself. The printed index n stands for
// row n / 3, column n % 3.
void ExpectNear(const Matrix33& actual, const Matrix33& expected, float tolerance)
{
    for (int n = 0; n < 9; ++n) {
        EXPECT_NEAR(actual.m[n], expected.m[n], tolerance) << "element " << n;
    }
}

TEST(Quaternion, DefaultIsIdentityAndGivesIdentityMatrix)
{
    const Quaternion q;
    EXPECT_EQ(q, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(q.ToMatrix(), IdentityMatrix33);
}

struct QuaternionCase {
    Quaternion q;
    Matrix33 expected;
};

TEST(Quaternion, RotationMatrixTable)
{
    // Cosine and sine of 45 degrees: a quaternion holds half the angle, so this pair gives a turn
    // of 90 degrees.
    const float h = 0.70710677f;
    // Quaternions are listed as r, i, j, k. For {1, 1, 0, 0} the diagonal gives 1 - 2 * 1 = -1 and
    // the r * i terms give -2 and 2. For {2, 0, 0, 0} each term contains i, j or k, so r alone
    // changes nothing.
    const QuaternionCase cases[] = {
        {{0, 1, 0, 0}, Make(1, 0, 0, 0, -1, 0, 0, 0, -1)},  // half turn about x
        {{0, 0, 1, 0}, Make(-1, 0, 0, 0, 1, 0, 0, 0, -1)},  // half turn about y
        {{0, 0, 0, 1}, Make(-1, 0, 0, 0, -1, 0, 0, 0, 1)},  // half turn about z
        {{h, 0, 0, h}, Make(0, -1, 0, 1, 0, 0, 0, 0, 1)},   // quarter turn about z: x -> y
        {{h, h, 0, 0}, Make(1, 0, 0, 0, 0, -1, 0, 1, 0)},   // quarter turn about x: y -> z
        // Not normalised: used as it stands.
        {{2, 0, 0, 0}, IdentityMatrix33},
        {{1, 1, 0, 0}, Make(1, 0, 0, 0, -1, -2, 0, 2, -1)},
    };
    for (const QuaternionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.r << " " << c.q.i << " " << c.q.j << " " << c.q.k);
        ExpectNear(c.q.ToMatrix(), c.expected, 1e-6f);
    }
}

TEST(Quaternion, MatchesGlmForUnitQuaternions)
{
    const Quaternion samples[] = {{0.5f, 0.5f, 0.5f, 0.5f}, {0.9f, 0.1f, -0.3f, 0.2f}, {0.1f, -0.7f, 0.4f, 0.3f}};
    for (Quaternion q : samples) {
        // The second sample has the squared length 0.81 + 0.01 + 0.09 + 0.04 = 0.95, so it has to
        // be divided by its length to become a unit quaternion.
        const float len = std::sqrt(q.r * q.r + q.i * q.i + q.j * q.j + q.k * q.k);
        q = {q.r / len, q.i / len, q.j / len, q.k / len};
        // This glm constructor takes w first, which matches r.
        const glm::mat3 g = glm::mat3_cast(glm::quat(q.r, q.i, q.j, q.k));
        const Matrix33 m = q.ToMatrix();
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // glm indexes by column and then row, while m is stored row by row, so the two
                // indices swap.
                EXPECT_NEAR(m.m[3 * row + col], g[col][row], 1e-6f);
            }
        }
    }
}

TEST(Quaternion, ExactSinglePrecisionForm)
{
    // The rebuild is single precision in the written order: 1 - 2j² - 2k².
    const Quaternion q(0.70710677f, 0, 0, 0.70710677f);
    const float k = 0.70710677f;
    // The same operations in the same order give the same float. Regrouping the terms or computing
    // in double could change the last bit and fail this line.
    EXPECT_EQ(q.ToMatrix().m[0], 1.0f - 2.0f * k * k);
    // The square of the rounded constant is not exactly one half, so a tiny remainder stays.
    EXPECT_NE(q.ToMatrix().m[0], 0.0f);
}

TEST(Matrix33, RotationZTable)
{
    struct Case {
        float degrees;
        float cosine;
        float sine;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},
        {90.0f, 0.0f, 1.0f},
        {180.0f, -1.0f, 0.0f},
        {-90.0f, 0.0f, -1.0f},
        {45.0f, 0.70710677f, 0.70710677f},
        {30.0f, 0.8660254f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Filled with nines because RotationZ must write all nine elements, not just the four that
        // depend on the angle.
        Matrix33 m = Make(9, 9, 9, 9, 9, 9, 9, 9, 9);
        Matrix33::RotationZ(m, c.degrees);
        // For 30 degrees the first row is 0.866, -0.5, 0 and the second 0.5, 0.866, 0, which turns
        // x towards y.
        ExpectNear(m, Make(c.cosine, -c.sine, 0, c.sine, c.cosine, 0, 0, 0, 1), 1e-6f);
        // Everything outside the 2×2 block is exactly the identity.
        EXPECT_EQ(m.m[2], 0.0f);
        EXPECT_EQ(m.m[5], 0.0f);
        EXPECT_EQ(m.m[6], 0.0f);
        EXPECT_EQ(m.m[7], 0.0f);
        EXPECT_EQ(m.m[8], 1.0f);
    }
}

TEST(Matrix33, RotationZNinetyIsNotExactlyZero)
{
    Matrix33 m;
    Matrix33::RotationZ(m, 90.0f);
    // Repeats the conversion to radians in single precision. The rounded angle is not exactly a
    // quarter turn, so the cosine is about -4e-8, while the sine still rounds to exactly 1.
    EXPECT_EQ(m.m[0], std::cos(90.0f * 3.1415927f / 180.0f));
    EXPECT_NE(m.m[0], 0.0f);
    EXPECT_EQ(m.m[1], -1.0f);
    EXPECT_EQ(m.m[3], 1.0f);
}

TEST(Matrix33, MultiplyIsRowByColumn)
{
    const Matrix33 a = Make(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix33 b = Make(9, 8, 7, 6, 5, 4, 3, 2, 1);
    Matrix33 result;
    a.Multiply(b, result);
    // The first element is 1 * 9 + 2 * 6 + 3 * 3 = 30.
    EXPECT_EQ(result, Make(30, 24, 18, 84, 69, 54, 138, 114, 90));

    // Result may be one of the operands.
    Matrix33 alias = a;
    // Writing straight into the result would replace the 1 in m[0] by 30 before the rest of the
    // row is computed. The product must therefore be finished before it is stored, for the left
    // operand here and the right one below.
    alias.Multiply(b, alias);
    EXPECT_EQ(alias, result);
    Matrix33 other = b;
    a.Multiply(other, other);
    EXPECT_EQ(other, result);
}

TEST(Matrix33, MultiplyVectorAndScaled)
{
    const Matrix33 a = Make(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The first row gives 1 * 1 + 3 * -1 = -2, and the other rows 4 - 6 and 7 - 9.
    EXPECT_EQ(a.MultiplyVector({1, 0, -1}), Vec3(-2, -2, -2));
    EXPECT_EQ(a.Scaled(2.0f), Make(2, 4, 6, 8, 10, 12, 14, 16, 18));
    EXPECT_EQ(a.m[0], 1.0f);  // the original is unchanged
}

TEST(Matrix33, InverseTable)
{
    struct Case {
        const char* name;
        Matrix33 input;
    };
    const Case cases[] = {
        {"identity", IdentityMatrix33},
        {"diagonal", Make(2, 0, 0, 0, 4, 0, 0, 0, 8)},
        {"general", Make(2, -1, 0, -1, 2, -1, 0, -1, 2)},
        {"rotation", Make(0, -1, 0, 1, 0, 0, 0, 0, 1)},
        {"upper", Make(1, 2, 3, 0, 1, 4, 5, 6, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix33 inverse = Make(7, 7, 7, 7, 7, 7, 7, 7, 7);
        ASSERT_TRUE(c.input.Inverse(inverse));
        Matrix33 product;
        // Multiplying back checks the inverse without listing expected elements. The determinants
        // of "general" and "upper" are 4 and 1.
        c.input.Multiply(inverse, product);
        ExpectNear(product, IdentityMatrix33, 1e-5f);
    }
    Matrix33 inverse;
    ASSERT_TRUE(Make(2, 0, 0, 0, 4, 0, 0, 0, 8).Inverse(inverse));
    // Halves, quarters and eighths are exact in binary, so no tolerance is needed.
    EXPECT_EQ(inverse, Make(0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f));
}

TEST(Matrix33, InverseOfZeroDeterminantLeavesResultUntouched)
{
    // The small integers keep the arithmetic exact, so the determinant is a true zero: the third
    // matrix gives -3 + 12 - 9 = 0.
    const Matrix33 singular[] = {
        Make(0, 0, 0, 0, 0, 0, 0, 0, 0), Make(1, 2, 3, 2, 4, 6, 7, 8, 9),  // two rows in proportion
        Make(1, 2, 3, 4, 5, 6, 7, 8, 9),                                   // rows in arithmetic progression
        Make(1, 0, 0, 0, 1, 0, 0, 0, 0),                                   // flattened z
    };
    for (const Matrix33& m : singular) {
        Matrix33 result = Make(7, 7, 7, 7, 7, 7, 7, 7, 7);
        EXPECT_FALSE(m.Inverse(result));
        // On failure the output keeps its old contents, so a caller has to look at the return
        // value to know whether it holds an inverse.
        EXPECT_EQ(result, Make(7, 7, 7, 7, 7, 7, 7, 7, 7));
    }
}

TEST(Matrix33, InverseInPlace)
{
    Matrix33 m = Make(2, 0, 0, 0, 4, 0, 0, 0, 8);
    // Input and output are the same object, so no element may be written while others still depend
    // on the old ones.
    ASSERT_TRUE(m.Inverse(m));
    EXPECT_EQ(m, Make(0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f));
}

TEST(Matrix33, NotANumberDeterminantPassesAndGivesNotANumbers)
{
    Matrix33 m;
    m.m[4] = std::numeric_limits<float>::quiet_NaN();
    Matrix33 result;
    // NaN compares unequal to zero, so the zero check lets it through, and scaling by it turns all
    // nine elements into NaN.
    EXPECT_TRUE(m.Inverse(result));
    for (float value : result.m) {
        EXPECT_TRUE(std::isnan(value));
    }
}

TEST(Matrix34, DefaultIsIdentityWithZeroTranslation)
{
    const Matrix34 m;
    EXPECT_EQ(m.rotation, IdentityMatrix33);
    EXPECT_EQ(m.translation, Vec3(0, 0, 0));
    EXPECT_EQ(m.TransformPoint({1, 2, 3}), Vec3(1, 2, 3));
}

TEST(Matrix34, TransformPointRotatesThenTranslates)
{
    Matrix34 m;
    m.rotation = Make(0, -1, 0, 1, 0, 0, 0, 0, 1);
    m.translation = {10, 20, 30};
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the translation is added after that. The
    // other order would give (-20, 11, 30).
    EXPECT_EQ(m.TransformPoint({1, 0, 0}), Vec3(10, 21, 30));
    EXPECT_EQ(m.TransformPoint({0, 2, 5}), Vec3(8, 20, 35));
}

TEST(Matrix34, GlmLayoutHoldsRowsAndTranslationPerColumn)
{
    Matrix34 m;
    m.rotation = Make(1, 2, 3, 4, 5, 6, 7, 8, 9);
    m.translation = {10, 11, 12};
    // A mat3x4 has three columns of four. Column c takes row c of the rotation and then component
    // c of the translation, so g[1] is 4, 5, 6, 11.
    const glm::mat3x4 g = m.ToGlm();
    for (int c = 0; c < 3; ++c) {
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(g[c][n], m.rotation.m[3 * c + n]);
        }
    }
    EXPECT_EQ(g[0][3], 10.0f);
    EXPECT_EQ(g[1][3], 11.0f);
    EXPECT_EQ(g[2][3], 12.0f);
    // FromGlm must undo exactly this layout.
    EXPECT_EQ(Matrix34::FromGlm(g), m);
}

TEST(Vec3, Arithmetic)
{
    const Vec3 a(1, 2, 3);
    const Vec3 b(4, 5, 6);
    EXPECT_EQ(a + b, Vec3(5, 7, 9));
    EXPECT_EQ(b - a, Vec3(3, 3, 3));
    EXPECT_EQ(a * 2.0f, Vec3(2, 4, 6));
    EXPECT_EQ(-a, Vec3(-1, -2, -3));
    EXPECT_EQ(a.Dot(b), 32.0f);
    // x cross y gives z, so the axes are right-handed.
    EXPECT_EQ(Vec3(1, 0, 0).Cross(Vec3(0, 1, 0)), Vec3(0, 0, 1));
    EXPECT_EQ(Vec3(3, 4, 0).Length(), 5.0f);
}

}  // namespace
