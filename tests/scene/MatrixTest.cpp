/*
 * Checks the 4x4 Matrix against hand-worked numbers. It covers column-major storage, where element
 * i is row i % 4 and column i / 4, and the order of the product and its use of every row. It also
 * covers the axis rotations, what each setter does to the other elements, point transformation and
 * the printed text. The helpers build translation and uniform scale matrices from the identity,
 * and compare vectors within 1e-12 or matrices exactly, element by element.
 */
#include "scene/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

Matrix translation(double x, double y, double z)
{
    Matrix m;
    m.setTranslation(x, y, z);
    return m;
}

Matrix scale(double s)
{
    Matrix m;
    m.setScale(s, s, s);
    return m;
}

void expectNear(const Vector3d& actual, const Vector3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

void expectEqual(const Matrix& actual, const Matrix& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual.m[i], expected.m[i]) << "element " << i;
}

} // namespace

TEST(MatrixTest, ConstructorsStoreColumnMajor)
{
    const Matrix identity;
    // The diagonal elements 0, 5, 10 and 15 are the only ones with i % 5 == 0.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(identity.m[i], (i % 5 == 0) ? 1.0 : 0.0);

    double values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = i + 1;
    const Matrix fromArray(values);
    const Matrix fromArguments(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(fromArray.m[i], values[i]);
        EXPECT_EQ(fromArguments.m[i], values[i]);
    }
    // The first four arguments are the first column: row 1, column 0 is element 1.
    EXPECT_EQ(fromArguments.transformPoint(Vector3d(1, 0, 0)).y, 2.0 + 0.0 + 14.0);
}

TEST(MatrixTest, IdentityIsNeutralOnBothSides)
{
    const Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    expectEqual(Matrix() * m, m);
    expectEqual(m * Matrix(), m);
}

TEST(MatrixTest, ProductAppliesTheRightOperandFirst)
{
    const Matrix t = translation(1, 2, 3);
    const Matrix s = scale(2);
    // With t * s the point is scaled first, to (2, 2, 2), then moved by (1, 2, 3). With s * t it
    // is moved first, to (2, 3, 4), then doubled.
    expectNear((t * s).transformPoint(Vector3d(1, 1, 1)), Vector3d(3, 4, 5));
    expectNear((s * t).transformPoint(Vector3d(1, 1, 1)), Vector3d(4, 6, 8));

    Matrix compound = t;
    compound *= s;
    expectEqual(compound, t * s);
}

TEST(MatrixTest, ProductUsesTheFourthRow)
{
    Matrix a;
    a.m[3] = 2.0; // row 3, column 0
    Matrix b;
    b.setTranslation(0, 0, 0);
    b.m[0] = 5.0;
    // Row 3, column 0 of c is row 3 of a times column 0 of b, which is 2 * 5 = 10. A product that
    // skipped the fourth row would leave 0.
    const Matrix c = a * b;
    EXPECT_EQ(c.m[3], 10.0);
}

TEST(MatrixTest, QuarterTurnsAreCounterClockwise)
{
    struct Case {
        const char* axis;
        // Pointer to the rotation setter under test, called on a fresh identity matrix.
        void (Matrix::*set)(double);
        Vector3d from;
        Vector3d to;
    };
    // Each case turns one unit axis onto the next by the right-hand rule: y to z about x, z to x
    // about y, x to y about z.
    const Case cases[] = {
        {"x", &Matrix::setRotationX, Vector3d(0, 1, 0), Vector3d(0, 0, 1)},
        {"y", &Matrix::setRotationY, Vector3d(0, 0, 1), Vector3d(1, 0, 0)},
        {"z", &Matrix::setRotationZ, Vector3d(1, 0, 0), Vector3d(0, 1, 0)},
    };
    for (const Case& c : cases) {
        // Labels any failure with the axis being tested.
        SCOPED_TRACE(c.axis);
        Matrix m;
        (m.*c.set)(kQuarterTurn);
        expectNear(m.transformPoint(c.from), c.to);
    }
}

TEST(MatrixTest, RotationSettersResetAndScaleKeepsTheRest)
{
    Matrix m = translation(4, 5, 6);
    m.setRotationZ(0.5);
    // Setting a rotation replaces the whole matrix, so the earlier translation (4, 5, 6) is gone.
    EXPECT_EQ(m.getTranslation(), Vector3d(0, 0, 0));

    Matrix r;
    r.setRotationY(0.5);
    const Matrix before = r;
    r.setScale(2, 3, 4);
    // setScale writes only the diagonal elements 0, 5 and 10 and leaves the rotation terms as they
    // were.
    for (int i = 0; i < 16; ++i) {
        if (i == 0 || i == 5 || i == 10)
            continue;
        EXPECT_EQ(r.m[i], before.m[i]) << "element " << i;
    }
    EXPECT_EQ(r.m[0], 2.0);
    EXPECT_EQ(r.m[5], 3.0);
    EXPECT_EQ(r.m[10], 4.0);
}

TEST(MatrixTest, TransformPointIgnoresTheFourthRow)
{
    Matrix m = translation(1, 2, 3);
    const Vector3d plain = m.transformPoint(Vector3d(1, 0, 0));
    // Elements 3 and 15 are in the fourth row. The result does not change, so the point is not
    // divided by w.
    m.m[3] = 5.0;
    m.m[15] = 7.0;
    EXPECT_EQ(m.transformPoint(Vector3d(1, 0, 0)), plain);
    // (1, 0, 0) plus the translation column (1, 2, 3).
    EXPECT_EQ(plain, Vector3d(2, 2, 3));
}

TEST(MatrixTest, PrintWritesTitleAndColumns)
{
    testing::internal::CaptureStdout();
    translation(1, 2, 3).print();
    const std::string text = testing::internal::GetCapturedStdout();
    // The title line comes first, then one line per column with two decimals, with the translation
    // in the last line. Every line after the first starts with a space.
    EXPECT_EQ(text,
              "I'm a Matrix\n1.00, 0.00, 0.00, 0.00\n 0.00, 1.00, 0.00, 0.00\n"
              " 0.00, 0.00, 1.00, 0.00\n 1.00, 2.00, 3.00, 1.00\n");
}
