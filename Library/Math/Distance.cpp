/*
 * Computes squared distances between points, AABBs, segments and triangles by minimising a
 * quadratic Q over the parameters of the nearest points. Each query builds Q's coefficients, a
 * chooser clamps the unconstrained minimiser into the valid domain, and Quadratic evaluates Q
 * there. A segment is origin + u·direction with u in [0, 1]; a triangle is origin + s·edge0 +
 * t·edge1 with s, t ≥ 0 and s + t ≤ 1. The segment-triangle query reuses the segment-pair and
 * point-triangle queries for its edge and end candidates and keeps the nearest. Out-pointers
 * receive the parameters only when they are not null.
 */
#include "Library/Math/Distance.h"

#include "Library/Math/AABB.h"

#include <cmath>

namespace {

// The minimiser in [0, 1] of a·u² + 2·k·u along one parameter: 0 when the slope at 0 is not
// negative, 1 when the minimum lies beyond the end, else where the slope vanishes.
float ClampAgainst(float k, float a) {
    // For example, k = -1 and a = 4 give 0.25; k = -5 and a = 4 give 1; k = 2 gives 0.
    if (k >= 0.0f) {
        return 0.0f;
    }
    if (-k >= a) {
        return 1.0f;
    }
    return -k / a;
}

// Q(u, v) = u(a00·u + a01·v + 2b0) + v(a01·u + a11·v + 2b1) + c, the squared distance of the
// points with parameters (u, v) for both the segment pair and the point-triangle query.
float Quadratic(float a00, float a01, float a11, float b0, float b1, float c, float u, float v) {
    // fabs keeps rounding, which can leave a tiny negative value for near-zero distances, from
    // producing a result below zero.
    return std::fabs(u * (a00 * u + a01 * v + 2.0f * b0) + v * (a01 * u + a11 * v + 2.0f * b1) + c);
}

void Store(float* target, float value) {
    if (target != nullptr) {
        *target = value;
    }
}

// The coefficients of Q for two segments. a01 and b1 carry the minus sign of the second segment's
// point, so Q fits Quadratic's form.
struct SegmentPair {
    float a00, a01, a11, b0, b1, c;
};

// S and T are the unconstrained minimiser multiplied by det, so comparing them with 0 and det
// stands in for comparing u0 and u1 with 0 and 1, without dividing. Nine regions of the unit
// square follow: the inside, four edges and four corners.
void ChooseSkew(const SegmentPair& q, float det, float& u0, float& u1) {
    const float S = q.a01 * q.b1 - q.a11 * q.b0;
    const float T = q.a01 * q.b0 - q.a00 * q.b1;
    // The minimiser already lies inside the square, so one division by det gives both parameters.
    if (S >= 0.0f && S <= det) {
        if (T >= 0.0f && T <= det) {
            const float inv = 1.0f / det;
            u0 = S * inv;
            u1 = T * inv;
        } else if (T > det) {
            u1 = 1.0f;
            u0 = ClampAgainst(q.a01 + q.b0, q.a00);
        } else {
            u1 = 0.0f;
            u0 = ClampAgainst(q.b0, q.a00);
        }
    } else if (S > det) {
        if (T >= 0.0f && T <= det) {
            u0 = 1.0f;
            u1 = ClampAgainst(q.a01 + q.b1, q.a11);
        } else if (T > det) {
            // Corner (1, 1): the edge u1 = 1 is tried first. If Q still falls past u0 = 1 on it,
            // the minimum lies on the edge u0 = 1 instead.
            const float k = q.a01 + q.b0;
            if (-k <= q.a00) {
                u1 = 1.0f;
                u0 = k >= 0.0f ? 0.0f : -k / q.a00;
            } else {
                u0 = 1.0f;
                u1 = ClampAgainst(q.a01 + q.b1, q.a11);
            }
        } else {
            // Corner (1, 0): the edge u1 = 0 holds the minimum unless its minimiser passes u0 = 1.
            if (-q.b0 < q.a00) {
                u1 = 0.0f;
                u0 = q.b0 >= 0.0f ? 0.0f : -q.b0 / q.a00;
            } else {
                u0 = 1.0f;
                u1 = ClampAgainst(q.a01 + q.b1, q.a11);
            }
        }
    } else {
        if (T >= 0.0f && T <= det) {
            u0 = 0.0f;
            u1 = ClampAgainst(q.b1, q.a11);
        } else if (T > det) {
            // Corner (0, 1): a falling slope along u1 = 1 keeps that edge; otherwise the edge u0 =
            // 0 is used.
            const float k = q.a01 + q.b0;
            if (k < 0.0f) {
                u1 = 1.0f;
                u0 = -k >= q.a00 ? 1.0f : -k / q.a00;
            } else {
                u0 = 0.0f;
                u1 = ClampAgainst(q.b1, q.a11);
            }
        } else {
            // Corner (0, 0): the sign of b0, Q's slope along u0 at the origin, picks the edge.
            if (q.b0 < 0.0f) {
                u1 = 0.0f;
                u0 = -q.b0 >= q.a00 ? 1.0f : -q.b0 / q.a00;
            } else {
                u0 = 0.0f;
                u1 = ClampAgainst(q.b1, q.a11);
            }
        }
    }
}

// With near-parallel directions Q is constant along a whole line of parameter pairs, so one
// parameter is pinned at an end and the other is found by projection.
void ChooseParallel(const SegmentPair& q, float& u0, float& u1) {
    if (q.a01 > 0.0f) {
        // The directions point apart: the first segment's start meets the second's start.
        if (q.b0 >= 0.0f) {
            u0 = 0.0f;
            u1 = 0.0f;
        } else if (-q.b0 <= q.a00) {
            u0 = -q.b0 / q.a00;
            u1 = 0.0f;
        } else {
            u0 = 1.0f;
            const float k = q.a00 + q.b0;
            u1 = -k >= q.a01 ? 1.0f : -k / q.a01;
        }
    } else {
        // Same direction: the second segment's start is projected onto the first. u0 is kept if
        // that projection lies in [0, 1) and clamped to 1 past the end. Only when the start lies
        // before the first segment does u0 stay 0 while u1 moves along the second segment.
        if (-q.b0 >= q.a00) {
            u0 = 1.0f;
            u1 = 0.0f;
        } else if (q.b0 <= 0.0f) {
            u0 = -q.b0 / q.a00;
            u1 = 0.0f;
        } else {
            u0 = 0.0f;
            u1 = q.b0 >= -q.a01 ? 1.0f : -q.b0 / q.a01;
        }
    }
}

// The two regions beyond a corner of the long edge, one the mirror of the other: the nearest
// point lies on the long edge (first + second = 1) or on the edge where first is 0.
void CornerRegion(float k0, float k1, float denom, float b, float a, float& first, float& second) {
    // k1 − k0 is the slope difference along the long edge; a positive value means the minimum
    // leaves the corner along it. For example, numer 1 and denom 4 give first 0.25 and second
    // 0.75.
    if (k1 > k0) {
        const float numer = k1 - k0;
        first = numer >= denom ? 1.0f : numer / denom;
        second = 1.0f - first;
    } else {
        first = 0.0f;
        // On the edge where first is 0, second is 1 when k1 ≤ 0, 0 when b ≥ 0, and −b/a otherwise.
        second = k1 <= 0.0f ? 1.0f : (b >= 0.0f ? 0.0f : -b / a);
    }
}

// Uses the same scheme for the triangle's s and t. S and T are the minimiser multiplied by det; S
// + T ≤ det with S, T ≥ 0 is the triangle itself. Each of the six outside regions is reduced to
// one or two edges.
void ChooseTriangle(float a00, float a01, float a11, float b0, float b1, float& s, float& t) {
    const float det = std::fabs(a00 * a11 - a01 * a01);
    const float S = a01 * b1 - a11 * b0;
    const float T = a01 * b0 - a00 * b1;
    // |edge0 − edge1|²: the curvature of Q along the long edge s + t = 1.
    const float denom = a00 - 2.0f * a01 + a11;
    if (S + T <= det) {
        if (S < 0.0f) {
            if (T < 0.0f) {
                if (b0 < 0.0f) {
                    t = 0.0f;
                    s = -b0 >= a00 ? 1.0f : -b0 / a00;
                } else {
                    s = 0.0f;
                    t = ClampAgainst(b1, a11);
                }
            } else {
                s = 0.0f;
                t = ClampAgainst(b1, a11);
            }
        } else if (T < 0.0f) {
            t = 0.0f;
            s = ClampAgainst(b0, a00);
        } else {
            // Inside the triangle. For example, S = 1, T = 2 and det = 4 give s = 0.25 and t =
            // 0.5.
            const float inv = 1.0f / det;
            s = S * inv;
            t = T * inv;
        }
    } else if (S < 0.0f) {
        CornerRegion(a01 + b0, a11 + b1, denom, b1, a11, s, t);
    } else if (T < 0.0f) {
        CornerRegion(a01 + b1, a00 + b0, denom, b0, a00, t, s);
    } else {
        // Beyond the long edge only: the minimiser on s + t = 1, clamped to the ends of that edge.
        const float numer = a11 + b1 - a01 - b0;
        if (numer <= 0.0f) {
            s = 0.0f;
        } else if (numer >= denom) {
            s = 1.0f;
        } else {
            s = numer / denom;
        }
        t = 1.0f - s;
    }
}

// The best candidate so far of the segment-triangle query; a later one wins only when it is
// strictly nearer.
struct Candidate {
    float sqrDistance = 0.0f;
    float r = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    // taken lets the first offer win even when its distance is larger than the default zero.
    bool taken = false;

    void Offer(float d, float r_, float s_, float t_) {
        if (!taken || d < sqrDistance) {
            sqrDistance = d;
            r = r_;
            s = s_;
            t = t_;
            taken = true;
        }
    }
};

// The candidates along the triangle's three edges and the segment's two ends.
class SegmentTriangleCandidates {
public:
    // Only references are kept, so the segment and triangle must outlive these candidates.
    SegmentTriangleCandidates(const Distance::Segment3& segment, const Distance::Triangle3& triangle)
        : segment(segment), triangle(triangle) {}

    // The edge s = 0 runs from the origin along edge1; its own parameter becomes t.
    void EdgeS0() {
        float r = 0.0f, t = 0.0f;
        const float d = Distance::SqrDistance(segment, {triangle.origin, triangle.edge1}, &r, &t);
        best.Offer(d, r, 0.0f, t);
    }
    void EdgeT0() {
        float r = 0.0f, s = 0.0f;
        const float d = Distance::SqrDistance(segment, {triangle.origin, triangle.edge0}, &r, &s);
        best.Offer(d, r, s, 0.0f);
    }
    // The long edge runs from origin + edge0 along edge1 − edge0; its parameter t gives s = 1 − t.
    void EdgeST1() {
        float r = 0.0f, t = 0.0f;
        const Distance::Segment3 edge{triangle.origin + triangle.edge0, triangle.edge1 - triangle.edge0};
        const float d = Distance::SqrDistance(segment, edge, &r, &t);
        best.Offer(d, r, 1.0f - t, t);
    }
    // The segment's point at r, tested against the whole triangle.
    void End(float r) {
        float s = 0.0f, t = 0.0f;
        const float d = Distance::SqrDistance(segment.origin + segment.direction * r, triangle, &s, &t);
        best.Offer(d, r, s, t);
    }

    Candidate best;

private:
    const Distance::Segment3& segment;
    const Distance::Triangle3& triangle;
};

}  // namespace

// On each axis only the overshoot beyond the half size counts. For example, with a box from 0 to 2
// on x and a point at 5: d = 4, h = 1, and 9 is added. A point inside the box adds 0.
float Distance::SqrDistance(const Vector3& point, const AABB& aabb) {
    const Vector3 centre = (aabb.minVertex + aabb.maxVertex) * 0.5f;
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = point.tuple[axis] - centre.tuple[axis];
        const float h = aabb.maxVertex.tuple[axis] - centre.tuple[axis];
        if (d < -h) {
            sum += (d + h) * (d + h);
        } else if (d > h) {
            sum += (d - h) * (d - h);
        }
    }
    return sum;
}

// The projection parameter dot/|v|² is clamped to the segment. Because dot is tested before
// dividing, a zero-length segment returns segStart. For example, (1,3,0) on (0,0,0) to (4,0,0)
// gives dot 4 and denom 16, so the result is (1,0,0).
Vector3 Distance::GetClosestPoint(const Vector3& point, const Vector3& segStart, const Vector3& segEnd) {
    const Vector3 v = segEnd - segStart;
    const float dot = v.DotProduct(point - segStart);
    if (dot <= 0.0f) {
        return segStart;
    }
    const float denom = v.DotProduct(v);
    if (dot >= denom) {
        return segEnd;
    }
    return segStart + v * (dot / denom);
}

float Distance::SqrDistance(const Vector3& point, const Vector3& segStart, const Vector3& segEnd) {
    return (point - GetClosestPoint(point, segStart, segEnd)).SquaredLength();
}

// Here Q(u0, u1) = |diff + u0·d0 − u1·d1|², the squared gap between the two segment points.
float Distance::SqrDistance(const Segment3& segment0, const Segment3& segment1, float* u0, float* u1) {
    const Vector3 diff = segment0.origin - segment1.origin;
    SegmentPair q;
    q.a00 = segment0.direction.DotProduct(segment0.direction);
    q.a01 = -segment0.direction.DotProduct(segment1.direction);
    q.a11 = segment1.direction.DotProduct(segment1.direction);
    q.b0 = diff.DotProduct(segment0.direction);
    q.b1 = -diff.DotProduct(segment1.direction);
    q.c = diff.DotProduct(diff);
    // An absolute threshold: the segments of the physics are of level scale, never tiny.
    const float det = std::fabs(q.a00 * q.a11 - q.a01 * q.a01);
    float p0 = 0.0f;
    float p1 = 0.0f;
    // det equals |d0|²·|d1|²·sin² of the angle between the directions; below the threshold the
    // pair is treated as parallel.
    if (det >= 1e-6f) {
        ChooseSkew(q, det, p0, p1);
    } else {
        ChooseParallel(q, p0, p1);
    }
    Store(u0, p0);
    Store(u1, p1);
    return Quadratic(q.a00, q.a01, q.a11, q.b0, q.b1, q.c, p0, p1);
}

// Here Q(s, t) = |diff + s·edge0 + t·edge1|², with diff running from the point to the triangle's
// origin.
float Distance::SqrDistance(const Vector3& point, const Triangle3& triangle, float* s, float* t) {
    const Vector3 diff = triangle.origin - point;
    const float a00 = triangle.edge0.DotProduct(triangle.edge0);
    const float a01 = triangle.edge0.DotProduct(triangle.edge1);
    const float a11 = triangle.edge1.DotProduct(triangle.edge1);
    const float b0 = diff.DotProduct(triangle.edge0);
    const float b1 = diff.DotProduct(triangle.edge1);
    const float c = diff.DotProduct(diff);
    float ps = 0.0f;
    float pt = 0.0f;
    ChooseTriangle(a00, a01, a11, b0, b1, ps, pt);
    Store(s, ps);
    Store(t, pt);
    return Quadratic(a00, a01, a11, b0, b1, c, ps, pt);
}

// Minimises |segStart + r·D − (a + s·e0 + t·e1)|² over r, s and t. a01, a02 and b0 carry minus
// signs because the segment point enters with the opposite sign to the triangle point. Outside the
// valid ranges, the nearest point is searched among edge and end candidates.
float Distance::SqrDistance(const Vector3& segStart, const Vector3& segDir, const Vector3& a, const Vector3& b,
                            const Vector3& c, bool* isParallel, float* pfSegP, float* pfTriP0, float* pfTriP1) {
    const Segment3 segment{segStart, segDir};
    const Triangle3 triangle{a, b - a, c - a};
    const Vector3& D = segDir;
    const Vector3& e0 = triangle.edge0;
    const Vector3& e1 = triangle.edge1;
    const Vector3 diff = a - segStart;
    const float a00 = D.DotProduct(D);
    const float a01 = -D.DotProduct(e0);
    const float a02 = -D.DotProduct(e1);
    const float a11 = e0.DotProduct(e0);
    const float a12 = e0.DotProduct(e1);
    const float a22 = e1.DotProduct(e1);
    const float b0 = -diff.DotProduct(D);
    const float b1 = diff.DotProduct(e0);
    const float b2 = diff.DotProduct(e1);

    // Parallel when the sine of the angle between segment and plane is below 0.001.
    const Vector3 N = e0.CrossProduct(e1);
    const float nDotD = N.DotProduct(D);
    const bool parallel = nDotD * nDotD < 1e-6f * a00 * N.DotProduct(N);

    SegmentTriangleCandidates candidates(segment, triangle);
    if (!parallel) {
        const float cof00 = a11 * a22 - a12 * a12;
        const float cof01 = a02 * a12 - a01 * a22;
        const float cof02 = a01 * a12 - a02 * a11;
        // The matrix is symmetric, so its cofactors are also the entries of the inverse, and r, s,
        // t come from the inverse applied to −b.
        const float det = a00 * cof00 + a01 * cof01 + a02 * cof02;
        const float cof11 = a00 * a22 - a02 * a02;
        const float cof12 = a02 * a01 - a00 * a12;
        const float cof22 = a00 * a11 - a01 * a01;
        const float invDet = 1.0f / det;
        const float rhs0 = -b0 * invDet;
        const float rhs1 = -b1 * invDet;
        const float rhs2 = -b2 * invDet;
        const float r = cof00 * rhs0 + cof01 * rhs1 + cof02 * rhs2;
        const float s = cof01 * rhs0 + cof11 * rhs1 + cof12 * rhs2;
        const float t = cof02 * rhs0 + cof12 * rhs1 + cof22 * rhs2;
        if (r >= 0.0f && r <= 1.0f && s >= 0.0f && t >= 0.0f && s + t <= 1.0f) {
            // The segment pierces the triangle.
            candidates.best.Offer(0.0f, r, s, t);
        } else {
            // The unconstrained s and t pick the triangle edges that may hold the nearest point: s
            // < 0 picks the edge s = 0, t < 0 the edge t = 0, and s + t > 1 the long edge.
            if (s + t <= 1.0f) {
                if (s < 0.0f) {
                    candidates.EdgeS0();
                    if (t < 0.0f) {
                        candidates.EdgeT0();
                    }
                } else if (t < 0.0f) {
                    candidates.EdgeT0();
                }
            } else if (s < 0.0f) {
                candidates.EdgeS0();
                candidates.EdgeST1();
            } else if (t < 0.0f) {
                candidates.EdgeT0();
                candidates.EdgeST1();
            } else {
                candidates.EdgeST1();
            }
            // An r outside [0, 1] adds the nearer segment end, tested against the whole triangle.
            if (r < 0.0f) {
                candidates.End(0.0f);
            } else if (r > 1.0f) {
                candidates.End(1.0f);
            }
        }
    } else {
        // Parallel: the unconstrained solution cannot be used, so all three edges and both segment
        // ends are tried.
        candidates.EdgeT0();
        candidates.EdgeS0();
        candidates.EdgeST1();
        candidates.End(0.0f);
        candidates.End(1.0f);
    }

    const Candidate& best = candidates.best;
    if (isParallel != nullptr) {
        *isParallel = parallel;
    }
    Store(pfSegP, best.r);
    Store(pfTriP0, best.s);
    Store(pfTriP1, best.t);
    return best.sqrDistance;
}
