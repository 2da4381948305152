/*
 * Holds the shared gtest helpers for the math tests. The stream operators let vectors and
 * quaternions appear in SCOPED_TRACE and in failure messages. The Near overloads return an
 * AssertionResult, so EXPECT_TRUE reports both values and the tolerance. A tolerance of 0 asks for
 * exact equality, and the matrix overloads compare their flat entry arrays through NearEntries.
 */
#pragma once
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector3.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i) {
        const float diff = actual.tuple[i] - expected.tuple[i];
        /* The test is written as a negated range check so that a NaN difference fails. A plain
           diff > tolerance check would let NaN pass. */
        if (!(diff <= tolerance && diff >= -tolerance)) {
            return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult Near(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i) {
        const float diff = actual.tuple[i] - expected.tuple[i];
        if (!(diff <= tolerance && diff >= -tolerance)) {
            return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
        }
    }
    return testing::AssertionSuccess();
}

/* N is deduced from the array types, so two arrays of different lengths will not compile together. */
template <int N>
testing::AssertionResult NearEntries(const float (&actual)[N], const float (&expected)[N], float tolerance) {
    for (int i = 0; i < N; ++i) {
        const float diff = actual[i] - expected[i];
        if (!(diff <= tolerance && diff >= -tolerance)) {
            return testing::AssertionFailure() << "entry " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult Near(const Matrix3& actual, const Matrix3& expected, float tolerance = 1e-5f) {
    return NearEntries(actual.entry, expected.entry, tolerance);
}

inline testing::AssertionResult Near(const Matrix4& actual, const Matrix4& expected, float tolerance = 1e-5f) {
    return NearEntries(actual.entry, expected.entry, tolerance);
}
