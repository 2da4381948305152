#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"

#include <cmath>
#include <vector>

// Rays cast through the sample levels' models, for the tests that ask what a view of a level
// meets: a direction in which a view meets no face turned towards it shows the background.
class SceneryRays {
public:
    // Whether the ray from the eye along the direction meets a triangle of the models whose
    // front (counter-clockwise seen from the front: the side the drawing does not cull) faces
    // the eye, before the distance. Edges count as inside, so that a ray along a seam between
    // two pieces of a wall still meets the wall.
    static bool MeetsAFront(const std::vector<GimgWriter::Model>& models, const Vector3& eye, const Vector3& direction,
                            float distance) {
        for (const GimgWriter::Model& model : models) {
            for (const GimgWriter::Mesh& mesh : model.meshes) {
                for (const GimgWriter::Batch& batch : mesh.batches) {
                    for (const GimgWriter::Triangle& t : batch.triangles) {
                        if (Meets(mesh.positions[t[0]], mesh.positions[t[1]], mesh.positions[t[2]], eye, direction,
                                  distance)) {
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    // Directions spread over the whole sphere: rings of latitude, more of them round the middle.
    static std::vector<Vector3> Sphere(int rings, int perRing) {
        std::vector<Vector3> directions;
        for (int r = 0; r <= rings; ++r) {
            const float latitude = 3.14159265f * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
            for (int i = 0; i < perRing; ++i) {
                const float longitude = 6.28318531f * (static_cast<float>(i) + 0.5f * static_cast<float>(r % 2)) /
                                        static_cast<float>(perRing);
                directions.emplace_back(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                                        std::cos(latitude) * std::cos(longitude));
            }
        }
        return directions;
    }

private:
    static bool Meets(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& eye,
                      const Vector3& direction, float distance) {
        constexpr float EDGE = 1e-4f;
        const Vector3 ab = b - a;
        const Vector3 ac = c - a;
        const Vector3 front = ab.CrossProduct(ac);
        if (front.DotProduct(eye - a) <= 0.0f) {
            return false;
        }
        const Vector3 p = direction.CrossProduct(ac);
        const float det = ab.DotProduct(p);
        if (std::fabs(det) < 1e-9f) {
            return false;
        }
        const Vector3 s = eye - a;
        const float u = s.DotProduct(p) / det;
        const Vector3 q = s.CrossProduct(ab);
        const float v = direction.DotProduct(q) / det;
        const float along = ac.DotProduct(q) / det;
        return u >= -EDGE && v >= -EDGE && u + v <= 1.0f + EDGE && along > 0.0f && along < distance;
    }
};
