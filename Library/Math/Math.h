#pragma once

class Color;
class Matrix3;
class Vector3;

// Scalar helpers: angles, interpolation, rounding, powers of two and fast approximations.
// Angles are in radians.
class Math {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float HALF_PI = 1.57079632679489661923f;
    static constexpr float DOUBLE_PI = 6.28318530717958647692f;
    static constexpr float DEG_TO_RAD = PI / 180.0f;
    static constexpr float RAD_TO_DEG = 180.0f / PI;
    static constexpr float FASTSIN_B = 4.0f / PI;
    static constexpr float FASTSIN_C = -4.0f / (PI * PI);
    static constexpr float FASTSIN_P = 0.224008173f;
    static constexpr float FLOAT_MAX = 3.40282347e+38f;
    // 2^-23.
    static constexpr float FLOAT_EPSILON = 1.0f / 8388608.0f;

    // Smallest power of two not below val; 1 for val <= 1.
    static int NextPowerOf2Value(int val);
    // True for 0 as well.
    static bool IsPowerOf2(int v) { return (v & (v - 1)) == 0; }
    // t·a + (1 - t)·b: t = 1 gives a.
    static Color InterpolateColors(const Color& a, const Color& b, float t);
    // a + (b - a)·t with t limited to at most 1 (not limited below).
    static float InterpolateCoord(float a, float b, float t);
    // Heading about Y in [0, 2π]: the BuildRotationY angle that turns +Z onto the
    // direction's heading. +Z gives exactly 2π.
    static float GetAngleY(const Vector3& direction);
    // b - a brought into (-π, π].
    static float GetAngleDifference(float a, float b);
    // x minus x truncated toward zero (negative x gives a negative fraction); 0 for
    // infinities and not-a-number.
    static float Frac(float x);
    // Raised to min, then lowered to max (max wins when min > max).
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    // Maps value from [inMin, inMax] onto [outMin, outMax], then clamps it there. An empty
    // input range is a step at inMin (outMin below it, outMax from it on): never a division by
    // zero.
    static float Stretch(float value, float inMin, float inMax, float outMin, float outMax);
    static float Log(float x);
    // FLOAT_MAX for 0.
    static float InvSqrt(float x);
    // Half-up rounding to the given number of decimals.
    static float Round(float value, int decimals);
    // Rows: Y × z normalised, z × that normalised, z as given.
    static Matrix3 MatrixFromForwardVector(const Vector3& z);
    // One step of ±2π toward (-π, π], no loop.
    static float ShiftAngle(float a);
    // π for equal directions, 0 for opposite ones, negated when a × b points down.
    static float GetYAngleBetweenDirections(const Vector3& a, const Vector3& b);

    // Parabolic sine for x in [-π, π].
    static float FastSin(float x) {
        const float y = FASTSIN_B * x + FASTSIN_C * x * Abs(x);
        return FASTSIN_P * (y * Abs(y) - y) + y;
    }
    static float FastCos(float x) {
        float s = x + HALF_PI;
        if (s > PI) {
            s -= DOUBLE_PI;
        }
        return FastSin(s);
    }

private:
    static float Abs(float x) { return x < 0.0f ? -x : x; }
};
