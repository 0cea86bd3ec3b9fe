#include "platform/Source/Utilities/Math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>

namespace Talon
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

std::string Describe(const matrix4& m)
{
    std::string text;
    for (int i = 0; i < 16; ++i)
    {
        text += std::to_string(m.m[i]) + (i % 4 == 3 ? "\n" : " ");
    }
    return text;
}

testing::AssertionResult MatricesNear(const matrix4& actual, const matrix4& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        if (!(std::fabs(actual.m[i] - expected.m[i]) <= tolerance))
        {
            return testing::AssertionFailure() << "element " << i << " differs:\n"
                                               << Describe(actual) << "expected\n"
                                               << Describe(expected);
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult VectorsNear(const vec3& actual, const vec3& expected, float tolerance = 1e-6f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

matrix4 Product(const matrix4& a, const matrix4& b)
{
    matrix4 out;
    return matrix4::Multiply(a, out, b);
}

// An integer matrix whose inverse and determinant were worked out with exact fractions.
const matrix4 kGeneral{2, 1, 0, 3, 1, 3, 2, 0, 0, 1, 4, 1, 1, 0, 2, 5};
const matrix4 kGeneralInverse{1.375f, -0.75f, 0.875f, -1.0f,  -0.625f, 0.75f, -0.625f, 0.5f,
                              0.25f,  -0.25f, 0.5f,   -0.25f, -0.375f, 0.25f, -0.375f, 0.5f};
constexpr float kGeneralDeterminant = 32.0f;

// ---- Builders ----------------------------------------------------------------------------------

TEST(Matrix4, BuildersFillEveryElement)
{
    EXPECT_TRUE(MatricesNear(matrix4::Translation({1, 2, 3}),
                             matrix4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}, 0.0f));
    EXPECT_TRUE(MatricesNear(matrix4::Scaling({2, 3, 4}),
                             matrix4{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}, 0.0f));
    EXPECT_TRUE(MatricesNear(matrix4::RotationZ(0.0f), matrix4::Identity, 0.0f));

    const float c = std::cos(0.3f);
    const float s = std::sin(0.3f);
    EXPECT_TRUE(MatricesNear(matrix4::RotationZ(0.3f),
                             matrix4{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-7f));
}

TEST(Matrix4, PositiveRotationTurnsXTowardsY)
{
    const vec3 turned = vec3::TransformByMatrix({1, 0, 0}, matrix4::RotationZ(kPi / 2));
    EXPECT_TRUE(VectorsNear(turned, {0, 1, 0}));
    const vec3 turnedY = vec3::TransformByMatrix({0, 2, 0}, matrix4::RotationZ(kPi / 2));
    EXPECT_TRUE(VectorsNear(turnedY, {-2, 0, 0}));
}

// ---- Multiply ----------------------------------------------------------------------------------

TEST(Matrix4, MultiplyIsRowTimesColumn)
{
    const matrix4 b{1, 0, 2, 0, 0, 1, 0, 3, 4, 0, 1, 0, 0, 2, 0, 1};
    const matrix4 expected{2, 7, 4, 6, 9, 3, 4, 9, 16, 3, 4, 4, 9, 10, 4, 5};
    matrix4 out;
    const matrix4& returned = matrix4::Multiply(kGeneral, out, b);
    EXPECT_EQ(&returned, &out);
    EXPECT_TRUE(MatricesNear(out, expected, 0.0f));
}

TEST(Matrix4, ProductAppliesTheLeftMatrixFirst)
{
    const matrix4 moveThenScale = Product(matrix4::Translation({1, 2, 0}), matrix4::Scaling({2, 3, 1}));
    EXPECT_TRUE(VectorsNear(vec3::TransformByMatrix({0, 0, 0}, moveThenScale), {2, 6, 0}));

    const matrix4 scaleThenMove = Product(matrix4::Scaling({2, 3, 1}), matrix4::Translation({1, 2, 0}));
    EXPECT_TRUE(VectorsNear(vec3::TransformByMatrix({0, 0, 0}, scaleThenMove), {1, 2, 0}));
}

TEST(Matrix4, MultiplyIntoOneOfItsOperandsStillGivesTheProduct)
{
    const matrix4 b = matrix4::RotationZ(0.7f);
    const matrix4 expected = Product(kGeneral, b);

    matrix4 left = kGeneral;
    matrix4::Multiply(left, left, b);
    EXPECT_TRUE(MatricesNear(left, expected, 0.0f));

    matrix4 right = b;
    matrix4::Multiply(kGeneral, right, right);
    EXPECT_TRUE(MatricesNear(right, expected, 0.0f));
}

TEST(Matrix4, OppositeRotationsCancel)
{
    for (float angle : {0.1f, 1.0f, kPi / 3, -2.5f, 10.0f})
    {
        EXPECT_TRUE(MatricesNear(Product(matrix4::RotationZ(angle), matrix4::RotationZ(-angle)),
                                 matrix4::Identity, 1e-6f))
            << angle;
    }
}

// ---- Inverse -----------------------------------------------------------------------------------

TEST(Matrix4, InverseMatchesAnExactlyComputedInverse)
{
    matrix4 out;
    float determinant = 0.0f;
    const matrix4& returned = matrix4::Inverse(out, &determinant, kGeneral);
    EXPECT_EQ(&returned, &out);
    EXPECT_EQ(determinant, kGeneralDeterminant);
    EXPECT_TRUE(MatricesNear(out, kGeneralInverse, 1e-6f));
}

TEST(Matrix4, InverseOfAnAffineTransformUndoesIt)
{
    const matrix4 m{2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1};
    const matrix4 expected{0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1};
    matrix4 out;
    float determinant = 0.0f;
    matrix4::Inverse(out, &determinant, m);
    EXPECT_EQ(determinant, 64.0f);
    EXPECT_TRUE(MatricesNear(out, expected, 0.0f));
}

TEST(Matrix4, InverseTimesMatrixIsIdentityForATableOfMatrices)
{
    const matrix4 world =
        Product(Product(Product(Product(matrix4::Translation({-3, 5, 0}), matrix4::Scaling({2, 0.5f, 1})),
                                matrix4::RotationZ(0.8f)),
                        matrix4::Translation({10, -4, 0})),
                matrix4::RotationZ(-0.3f));
    const matrix4 table[] = {
        matrix4::Identity,
        kGeneral,
        matrix4::Translation({100, -250, 7}),
        matrix4::Scaling({0.25f, 4, 16}),
        matrix4::RotationZ(2.0f),
        world,
        matrix4{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
        matrix4{4, 7, 2, 3, 0, 5, 1, 9, 3, 8, 6, 1, 2, 2, 7, 5},
    };
    for (const matrix4& m : table)
    {
        matrix4 inverse;
        float determinant = 0.0f;
        matrix4::Inverse(inverse, &determinant, m);
        EXPECT_NE(determinant, 0.0f);
        EXPECT_TRUE(MatricesNear(Product(m, inverse), matrix4::Identity, 1e-5f)) << Describe(m);
        EXPECT_TRUE(MatricesNear(Product(inverse, m), matrix4::Identity, 1e-5f)) << Describe(m);
    }
}

TEST(Matrix4, InverseOfTheIdentityIsTheIdentity)
{
    matrix4 out;
    matrix4::Inverse(out, nullptr, matrix4::Identity);
    EXPECT_TRUE(MatricesNear(out, matrix4::Identity, 0.0f));
}

TEST(Matrix4, InverseOfASingularMatrixIsZeroAndReportsTheZeroDeterminant)
{
    const matrix4 singular[] = {
        matrix4::Zero,
        matrix4{1, 2, 3, 4, 2, 4, 6, 8, 5, 6, 7, 8, 9, 1, 2, 3},
        matrix4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 6, 0, 1},
        matrix4::Scaling({1, 0, 1}),
    };
    for (const matrix4& m : singular)
    {
        matrix4 out = kGeneral;
        float determinant = 123.0f;
        matrix4::Inverse(out, &determinant, m);
        EXPECT_EQ(determinant, 0.0f);
        EXPECT_TRUE(MatricesNear(out, matrix4::Zero, 0.0f)) << Describe(m);
    }
}

TEST(Matrix4, InverseOfATinyButNonZeroDeterminantIsComputed)
{
    matrix4 out;
    float determinant = 0.0f;
    matrix4::Inverse(out, &determinant, matrix4::Scaling({1e-3f, 1e-3f, 1e-3f}));
    EXPECT_NEAR(determinant, 1e-9f, 1e-14f);
    EXPECT_TRUE(MatricesNear(out, matrix4::Scaling({1000, 1000, 1000}), 1e-2f));
}

TEST(Matrix4, InverseInPlaceGivesTheSameResult)
{
    matrix4 m = kGeneral;
    matrix4::Inverse(m, nullptr, m);
    EXPECT_TRUE(MatricesNear(m, kGeneralInverse, 1e-6f));
}

// ---- Vectors -----------------------------------------------------------------------------------

TEST(Vec3, TransformOfTheOriginIsTheTranslationRow)
{
    EXPECT_TRUE(VectorsNear(vec3::TransformByMatrix({0, 0, 0}, kGeneral), {1, 0, 2}));
}

TEST(Vec3, TransformNormalIgnoresTheTranslationRow)
{
    const matrix4 moved = Product(matrix4::RotationZ(0.4f), matrix4::Translation({50, 60, 70}));
    const vec3 direction{3, -4, 2};
    EXPECT_TRUE(VectorsNear(vec3::TransformNormal(direction, moved),
                            vec3::TransformNormal(direction, matrix4::RotationZ(0.4f))));
    EXPECT_TRUE(VectorsNear(vec3::TransformNormal(direction, kGeneral), {2, -7, 0}));
    EXPECT_TRUE(VectorsNear(vec3::TransformByMatrix(direction, kGeneral), {3, -7, 2}));
}

TEST(Vec3, WorldToLocalThroughTheInverseRoundTrips)
{
    const matrix4 world = Product(Product(matrix4::Scaling({2, 3, 1}), matrix4::RotationZ(1.1f)),
                                  matrix4::Translation({40, -20, 0}));
    matrix4 toLocal;
    matrix4::Inverse(toLocal, nullptr, world);
    const vec3 local{5, 7, 0};
    EXPECT_TRUE(
        VectorsNear(vec3::TransformByMatrix(vec3::TransformByMatrix(local, world), toLocal), local, 1e-4f));
    EXPECT_TRUE(
        VectorsNear(vec3::TransformNormal(vec3::TransformNormal(local, world), toLocal), local, 1e-5f));
}

TEST(Vec3, NegatesAndAddsComponentWise)
{
    const vec3 a{1, -2, 3};
    const vec3 b{0.5f, 4, -6};
    EXPECT_TRUE(VectorsNear(-a, {-1, 2, -3}, 0.0f));
    EXPECT_TRUE(VectorsNear(a + b, {1.5f, 2, -3}, 0.0f));
}

TEST(Vec2, AddsSubtractsAndSets)
{
    vec2 v{1, 2};
    v += vec2{3, 4};
    EXPECT_EQ(v.x, 4);
    EXPECT_EQ(v.y, 6);
    v -= vec2{0.5f, 10};
    EXPECT_EQ(v.x, 3.5f);
    EXPECT_EQ(v.y, -4);
    v.Set(7, 8);
    EXPECT_EQ(v.x, 7);
    EXPECT_EQ(v.y, 8);
    EXPECT_EQ(vec2::Zero.x, 0);
    EXPECT_EQ(vec2::Zero.y, 0);
}

TEST(Vec2, EqualsWithinIncludesTheTolerance)
{
    const vec2 base{1, 1};
    EXPECT_TRUE(base.EqualsWithin({1.5f, 0.5f}, 0.5f));
    EXPECT_TRUE(base.EqualsWithin(base, 0.0f));
    EXPECT_FALSE(base.EqualsWithin({1.5f, 1}, 0.25f));
    EXPECT_FALSE(base.EqualsWithin({1, 0.5f}, 0.25f));
    EXPECT_FALSE(base.EqualsWithin({std::nanf(""), 1}, 1.0f));
}

// ---- Scalars and colours -----------------------------------------------------------------------

TEST(Sign, IsZeroForBothZerosAndNaN)
{
    struct Case
    {
        float x;
        float sign;
    };
    const Case cases[] = {
        {-2.5f, -1},
        {3, 1},
        {0.0f, 0},
        {-0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::denorm_min(), 1},
        {-std::numeric_limits<float>::infinity(), -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(c.x), c.sign) << c.x;
    }
}

TEST(SinCos, AreTheDoubleResultsRoundedToFloat)
{
    for (float x : {0.0f, 0.5f, kPi / 6, 1.0f, -3.0f, 1000.0f})
    {
        EXPECT_EQ(Sin(x), static_cast<float>(std::sin(static_cast<double>(x)))) << x;
        EXPECT_EQ(Cos(x), static_cast<float>(std::cos(static_cast<double>(x)))) << x;
    }
    EXPECT_FLOAT_EQ(Sin(kPi / 6), 0.5f);
    EXPECT_EQ(Cos(0.0f), 1.0f);
}

TEST(Color, ProductTintsComponentWiseAndEqualityIsExact)
{
    const color parent{0.5f, 1, 0.25f, 0.5f};
    const color child{0.5f, 0.5f, 1, 1};
    EXPECT_EQ(parent * child, (color{0.25f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(color::White * child, child);
    EXPECT_FALSE(child == (color{0.5f, 0.5f, 1, std::nextafter(1.0f, 0.0f)}));
    EXPECT_EQ(color::White, (color{1, 1, 1, 1}));
}

// ---- Segments ----------------------------------------------------------------------------------

TEST(SegmentsIntersect, ReportsCrossingSegmentsAndTheirParameters)
{
    float t = -1;
    float u = -1;
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {4, 4}, {0, 4}, {4, 0}, t, u));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(u, 0.5f);

    EXPECT_TRUE(SegmentsIntersect({0, 0}, {4, 0}, {1, -1}, {1, 3}, t, u));
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_FLOAT_EQ(u, 0.25f);
}

TEST(SegmentsIntersect, CountsEndPointsAsInside)
{
    float t = -1;
    float u = -1;
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {1, 0}, {1, 0}, {1, 1}, t, u));
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(u, 0.0f);

    EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {1, 5}, t, u));
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(u, 0.0f);
}

TEST(SegmentsIntersect, WritesParametersEvenWhenTheLinesMeetOutsideTheSegments)
{
    float t = -1;
    float u = -1;
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 0}, {2, -1}, {2, 1}, t, u));
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_FLOAT_EQ(u, 0.5f);
}

TEST(SegmentsIntersect, ParallelAndCollinearSegmentsAreFalseAndLeaveTheOutputs)
{
    struct Case
    {
        vec2 p1, p2, q1, q2;
    };
    const Case cases[] = {
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}},
        {{0, 0}, {2, 2}, {1, 1}, {-1, -1}},
        {{0, 0}, {0, 0}, {1, 1}, {2, 3}},
    };
    for (const Case& c : cases)
    {
        float t = 42;
        float u = 43;
        EXPECT_FALSE(SegmentsIntersect(c.p1, c.p2, c.q1, c.q2, t, u));
        EXPECT_EQ(t, 42);
        EXPECT_EQ(u, 43);
    }
}

} // namespace
} // namespace Talon
