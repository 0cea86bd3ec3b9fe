#include "platform/Source/Utilities/Math.h"

#include <cmath>

namespace Talon
{

bool vec2::EqualsWithin(const vec2& other, float tolerance) const
{
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
}

vec3 vec3::TransformByMatrix(const vec3& v, const matrix4& m)
{
    const float* e = m.m;
    return vec3{v.x * e[0] + v.y * e[4] + v.z * e[8] + e[12], v.x * e[1] + v.y * e[5] + v.z * e[9] + e[13],
                v.x * e[2] + v.y * e[6] + v.z * e[10] + e[14]};
}

vec3 vec3::TransformNormal(const vec3& v, const matrix4& m)
{
    const float* e = m.m;
    return vec3{v.x * e[0] + v.y * e[4] + v.z * e[8], v.x * e[1] + v.y * e[5] + v.z * e[9],
                v.x * e[2] + v.y * e[6] + v.z * e[10]};
}

matrix4 matrix4::Translation(const vec3& t)
{
    matrix4 result = Identity;
    result.m[12] = t.x;
    result.m[13] = t.y;
    result.m[14] = t.z;
    return result;
}

matrix4 matrix4::Scaling(const vec3& s)
{
    matrix4 result = Zero;
    result.m[0] = s.x;
    result.m[5] = s.y;
    result.m[10] = s.z;
    result.m[15] = 1.0f;
    return result;
}

matrix4 matrix4::RotationZ(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return matrix4{c, s, 0.0f, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

matrix4& matrix4::Multiply(const matrix4& a, matrix4& out, const matrix4& b)
{
    // Built in a local so that a caller passing one of the operands as out still gets a x b.
    matrix4 product;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a.m[4 * i + k] * b.m[4 * k + j];
            }
            product.m[4 * i + j] = sum;
        }
    }
    out = product;
    return out;
}

matrix4& matrix4::Inverse(matrix4& out, float* determinant, const matrix4& m)
{
    const float* e = m.m;

    // 2x2 sub-determinants of rows 0-1 (s) and rows 2-3 (c); the determinant is their Laplace pairing.
    const float s0 = e[0] * e[5] - e[4] * e[1];
    const float s1 = e[0] * e[6] - e[4] * e[2];
    const float s2 = e[0] * e[7] - e[4] * e[3];
    const float s3 = e[1] * e[6] - e[5] * e[2];
    const float s4 = e[1] * e[7] - e[5] * e[3];
    const float s5 = e[2] * e[7] - e[6] * e[3];

    const float c5 = e[10] * e[15] - e[14] * e[11];
    const float c4 = e[9] * e[15] - e[13] * e[11];
    const float c3 = e[9] * e[14] - e[13] * e[10];
    const float c2 = e[8] * e[15] - e[12] * e[11];
    const float c1 = e[8] * e[14] - e[12] * e[10];
    const float c0 = e[8] * e[13] - e[12] * e[9];

    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (determinant != nullptr)
    {
        *determinant = det;
    }
    if (det == 0.0f)
    {
        out = Zero;
        return out;
    }

    const float inv = 1.0f / det;
    matrix4 r;
    r.m[0] = (e[5] * c5 - e[6] * c4 + e[7] * c3) * inv;
    r.m[1] = (-e[1] * c5 + e[2] * c4 - e[3] * c3) * inv;
    r.m[2] = (e[13] * s5 - e[14] * s4 + e[15] * s3) * inv;
    r.m[3] = (-e[9] * s5 + e[10] * s4 - e[11] * s3) * inv;

    r.m[4] = (-e[4] * c5 + e[6] * c2 - e[7] * c1) * inv;
    r.m[5] = (e[0] * c5 - e[2] * c2 + e[3] * c1) * inv;
    r.m[6] = (-e[12] * s5 + e[14] * s2 - e[15] * s1) * inv;
    r.m[7] = (e[8] * s5 - e[10] * s2 + e[11] * s1) * inv;

    r.m[8] = (e[4] * c4 - e[5] * c2 + e[7] * c0) * inv;
    r.m[9] = (-e[0] * c4 + e[1] * c2 - e[3] * c0) * inv;
    r.m[10] = (e[12] * s4 - e[13] * s2 + e[15] * s0) * inv;
    r.m[11] = (-e[8] * s4 + e[9] * s2 - e[11] * s0) * inv;

    r.m[12] = (-e[4] * c3 + e[5] * c1 - e[6] * c0) * inv;
    r.m[13] = (e[0] * c3 - e[1] * c1 + e[2] * c0) * inv;
    r.m[14] = (-e[12] * s3 + e[13] * s1 - e[14] * s0) * inv;
    r.m[15] = (e[8] * s3 - e[9] * s1 + e[10] * s0) * inv;

    out = r;
    return out;
}

float Sign(float x)
{
    if (x < 0.0f)
    {
        return -1.0f;
    }
    if (x > 0.0f)
    {
        return 1.0f;
    }
    return 0.0f;
}

float Sin(float x)
{
    return static_cast<float>(std::sin(static_cast<double>(x)));
}

float Cos(float x)
{
    return static_cast<float>(std::cos(static_cast<double>(x)));
}

bool SegmentsIntersect(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& r_t, float& r_u)
{
    const vec2 r{p2.x - p1.x, p2.y - p1.y};
    const vec2 s{q2.x - q1.x, q2.y - q1.y};
    const float d = s.y * r.x - s.x * r.y;
    if (d == 0.0f)
    {
        return false;
    }

    const vec2 w{p1.x - q1.x, p1.y - q1.y};
    r_t = (s.x * w.y - s.y * w.x) / d;
    r_u = (r.x * w.y - r.y * w.x) / d;
    return r_t >= 0.0f && r_t <= 1.0f && r_u >= 0.0f && r_u <= 1.0f;
}

} // namespace Talon
