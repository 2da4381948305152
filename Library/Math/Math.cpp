#include "Library/Math/Math.h"

#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"

#include <cmath>

namespace {

// Floats at or beyond 2^23 in magnitude have no fractional part.
constexpr float FIRST_WHOLE_FLOAT = 8388608.0f;

float WrapToTwoPi(float a) {
    while (a < 0.0f) {
        a += 2.0f * Math::PI;
    }
    while (a > 2.0f * Math::PI) {
        a -= 2.0f * Math::PI;
    }
    return a;
}

}  // namespace

int Math::NextPowerOf2Value(int val) {
    int shift = 0;
    for (int v = val - 1; v > 0; v >>= 1) {
        ++shift;
    }
    // Above 2^30 the answer no longer fits an int; the unsigned shift keeps it defined.
    return static_cast<int>(1u << shift);
}

Color Math::InterpolateColors(const Color& a, const Color& b, float t) {
    const float s = 1.0f - t;
    return Color(t * a.red + s * b.red, t * a.green + s * b.green, t * a.blue + s * b.blue, t * a.alpha + s * b.alpha);
}

float Math::InterpolateCoord(float a, float b, float t) {
    if (t > 1.0f) {
        t = 1.0f;
    }
    return a + (b - a) * t;
}

float Math::GetAngleY(const Vector3& direction) {
    const float heading = static_cast<float>(std::atan2(static_cast<double>(direction.z), static_cast<double>(direction.x)));
    const float zHeading = static_cast<float>(std::atan2(1.0, 0.0));
    return WrapToTwoPi(2.0f * PI - (heading - zHeading));
}

float Math::GetAngleDifference(float a, float b) {
    float d = WrapToTwoPi(b) - WrapToTwoPi(a);
    if (d < 0.0f) {
        d += 2.0f * PI;
    }
    if (d > PI) {
        d -= 2.0f * PI;
    }
    return d;
}

float Math::Frac(float x) {
    // Whole floats (and those too large for an int), infinities and not-a-number have no
    // fraction; converting them to int would be undefined.
    if (!(std::fabs(x) < FIRST_WHOLE_FLOAT)) {
        return 0.0f;
    }
    return x - static_cast<float>(static_cast<int>(x));
}

float Math::Stretch(float value, float inMin, float inMax, float outMin, float outMax) {
    const float inRange = inMax - inMin;
    const float result =
        inRange == 0.0f ? (value < inMin ? outMin : outMax) : outMin + (value - inMin) / inRange * (outMax - outMin);
    return Clamp(result, outMin, outMax);
}

float Math::Clamp(float value, float min, float max) {
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
    return value;
}

int Math::Clamp(int value, int min, int max) {
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
    return value;
}

float Math::Log(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }

float Math::InvSqrt(float x) {
    if (x == 0.0f) {
        return FLOAT_MAX;
    }
    return static_cast<float>(1.0 / std::sqrt(static_cast<double>(x)));
}

float Math::Round(float value, int decimals) {
    // The half is added in double so that a value just below a half is not rounded up by
    // the addition itself.
    if (decimals == 0) {
        return static_cast<float>(std::floor(static_cast<double>(value) + 0.5));
    }
    const float p = static_cast<float>(std::pow(10.0, decimals));
    return static_cast<float>(std::floor(static_cast<double>(value * p) + 0.5)) / p;
}

Matrix3 Math::MatrixFromForwardVector(const Vector3& z) {
    const Vector3 x = Vector3::Y_AXIS.UnitCrossProduct(z);
    const Vector3 y = z.UnitCrossProduct(x);
    Matrix3 m;
    m.SetLookVector(z);
    m.SetRightVector(x);
    m.SetUpVector(y);
    return m;
}

float Math::ShiftAngle(float a) {
    if (a > PI) {
        a -= DOUBLE_PI;
    }
    if (a < -PI) {
        a += DOUBLE_PI;
    }
    return a;
}

float Math::GetYAngleBetweenDirections(const Vector3& a, const Vector3& b) {
    // Rounding can carry the product of opposite unit vectors just below -1, where acos has
    // no value, so the cosine is limited on both sides.
    const float c = Clamp(a.DotProduct(b), -1.0f, 1.0f);
    float angle = static_cast<float>(std::acos(static_cast<double>(-c)));
    if (a.CrossProduct(b).y < 0.0f) {
        angle = -angle;
    }
    return angle;
}
