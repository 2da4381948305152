// Feeds arbitrary bytes to the collision-mesh loader. A mesh that loads is registered with the
// collision world, rays are cast down through it and along it, and every hit's model and
// smooth normal are asked for. Any out-of-bounds access, undefined behaviour, hang or leak is
// a finding.

#include "Console/os/HostAllocScope.h"
#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"

#include <cstdint>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile float sink = 0.0f;

void Touch(const StaticTriangleMesh& mesh, const RaycastResult& hit) {
    const ModelInfo* const model = mesh.GetModelInfo(hit.triangleIndex);
    const Vector3 normal = mesh.GetTriangleNormalBarycentric(hit.triangleIndex, hit.collisionPoint);
    sink = sink + normal.x + normal.y + normal.z + (model != nullptr ? 1.0f : 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes in a block of their own exact size, so reads past the end are caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    Physics& physics = *Physics::Instance();
    physics.Init();
    {
        StaticTriangleMesh mesh(bytes.data(), bytes.size(), "fuzz.colbin");
        if (physics.AddStaticTriangleMesh(&mesh)) {
            std::vector<RaycastResult> results;
            for (int i = 0; i < 9; ++i) {
                const Vector3 at(static_cast<float>(i % 3) * 4.0f - 4.0f, 0.0f, static_cast<float>(i / 3) * 4.0f - 4.0f);
                physics.FindAllIntersections(at + Vector3(0, 500, 0), at - Vector3(0, 500, 0), results, true,
                                             Physics::COLLISION_FILTER_ALL);
                physics.FindAllIntersections(at - Vector3(100, 0, 0), at + Vector3(100, 0, 0), results, false,
                                             Physics::COLLISION_FILTER_STATIC);
            }
            for (const RaycastResult& hit : results) {
                Touch(mesh, hit);
            }
        }
    }
    physics.Exit();
    return 0;
}
