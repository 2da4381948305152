// Feeds arbitrary bytes to the streamed-model importer, as the model manager hands it a
// loaded file. A model it builds is used the way the level uses it: its meshes' bounds are
// measured from the vertex data in place, and its triangles are queried in a box over
// everything, every triangle found read whole. Any out-of-bounds access, undefined
// behaviour, hang or leak is a finding. A file of the newer format version stops the
// program by design, so such inputs are skipped.

#include "Console/os/ByteOrder.h"
#include "Console/os/HostAllocScope.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/ModelStreaming/GimgFormat.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Math/AABB.h"
#include "Library/Math/TriangleTreeCallback.h"

#include <cstdint>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile float sink = 0.0f;

class ReadEveryCorner : public TriangleTreeCallback {
public:
    bool ProcessTriangle(Vector3* v0, Vector3* v1, Vector3* v2) override {
        sink = sink + v0->x + v1->y + v2->z;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 4 && ReadBig32(data) == GimgFormat::MAGIC_V3) {
        return 0;
    }
    // A block of exactly the input's size: a read past the file is a read past the block.
    std::vector<u8> image(data, data + size);
    StreamingModel* model = new StreamingModel("fuzz", 0, "", true);
    if (model->LoadImage(image.data(), static_cast<u32>(image.size()))) {
        std::vector<Mesh*> meshes;
        model->GetMeshes(meshes);
        for (Mesh* mesh : meshes) {
            sink = sink + mesh->GetAABB().maxVertex.y + mesh->GetBoundingSphere().radius;
        }
        ReadEveryCorner callback;
        model->GetTrianglesInBox(AABB(Vector3(-1e30f, -1e30f, -1e30f), Vector3(1e30f, 1e30f, 1e30f)), &callback);
    }
    model->RemoveReference();
    return 0;
}
