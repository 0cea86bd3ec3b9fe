#pragma once

// The plain value types the engine places things with. Conventions every caller relies on:
// single-precision floats, row vectors multiplied on the left ((x, y, z, 1) x M), matrices stored
// row by row (row i, column j at index 4 * i + j), angles in radians, and A x B applying A first.

namespace Talon
{

struct vec2
{
    float x = 0.0f;
    float y = 0.0f;

    /// The shared (0, 0); transform code returns it by reference for an object without a parent.
    static const vec2 Zero;

    vec2& operator+=(const vec2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }

    vec2& operator-=(const vec2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }

    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }

    /// True when both components differ by no more than the tolerance.
    bool EqualsWithin(const vec2& other, float tolerance) const;
};

inline constexpr vec2 vec2::Zero{0.0f, 0.0f};

struct matrix4;

struct vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    vec3 operator-() const { return vec3{-x, -y, -z}; }
    vec3 operator+(const vec3& other) const { return vec3{x + other.x, y + other.y, z + other.z}; }

    /// (v.x, v.y, v.z, 1) x m, keeping the first three components (no division by the fourth).
    static vec3 TransformByMatrix(const vec3& v, const matrix4& m);
    /// (v.x, v.y, v.z, 0) x m: the translation row is ignored; for directions and offsets.
    static vec3 TransformNormal(const vec3& v, const matrix4& m);
};

struct color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /// The shared (1, 1, 1, 1).
    static const color White;

    /// Component-wise product: tinting a child's colour by its parent's.
    color operator*(const color& other) const
    {
        return color{r * other.r, g * other.g, b * other.b, a * other.a};
    }

    /// Exact comparison of all four components.
    bool operator==(const color& other) const = default;
};

inline constexpr color color::White{1.0f, 1.0f, 1.0f, 1.0f};

struct quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

struct ivec2
{
    int x = 0;
    int y = 0;
};

struct matrix3
{
    float m[9] = {};
};

struct matrix4
{
    // A matrix made without a value is the identity: transforms start from "no change".
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr matrix4() = default;
    /// Sixteen elements in storage order, row 0 first.
    constexpr matrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                      float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }

    static const matrix4 Identity;
    static const matrix4 Zero;

    /// The identity with row 3 set to (t.x, t.y, t.z, 1).
    static matrix4 Translation(const vec3& t);
    /// The diagonal (s.x, s.y, s.z, 1), every other element 0.
    static matrix4 Scaling(const vec3& s);
    /// Turns (x, y) to (x cos a - y sin a, x sin a + y cos a): clockwise on a y-down screen.
    static matrix4 RotationZ(float angle);

    /// out = a x b (a applied first); returns out. out may be a or b.
    static matrix4& Multiply(const matrix4& a, matrix4& out, const matrix4& b);
    /// out = inverse of m; the all-zero matrix when the determinant is exactly 0. The determinant is
    /// stored through determinant, when given, in every case. Returns out; out may be m.
    static matrix4& Inverse(matrix4& out, float* determinant, const matrix4& m);
};

inline constexpr matrix4 matrix4::Identity{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                           0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr matrix4 matrix4::Zero{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

/// -1 for x < 0, 1 for x > 0, 0 otherwise (0, -0 and NaN).
float Sign(float x);

/// Sine and cosine computed in double precision and rounded back to float.
float Sin(float x);
float Cos(float x);

/// Tests segment p1-p2 against segment q1-q2. Parallel or collinear segments give false and leave
/// r_t and r_u untouched; otherwise r_t (along p1-p2) and r_u (along q1-q2) are written and the
/// result is true when both lie in [0, 1], end points included.
bool SegmentsIntersect(const vec2& p1, const vec2& p2, const vec2& q1, const vec2& q2, float& r_t,
                       float& r_u);

} // namespace Talon
