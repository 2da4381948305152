// Feeds arbitrary blobs to the triangle-tree loader over a mesh of up to 255 vertices held in
// the console's byte order. A blob the loader takes is searched with boxes over the whole tree
// and parts of it, every triangle found read whole. Any out-of-bounds access, undefined
// behaviour, hang or leak is a finding.

#include "Fuzz/TriangleTreeFuzzInput.h"
#include "Library/Math/AABB.h"
#include "Library/Math/TriangleTree.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Console/os/HostAllocScope.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile float sink = 0.0f;

// Positions packed tightly, big-endian, in a block of exactly their size.
class Positions : public VertexPositionSource {
public:
    explicit Positions(std::size_t count) : count(static_cast<u32>(count)), bytes(count * 12) {
        const std::vector<Vector3> positions = TriangleTreeFuzzInput::Positions(count);
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < 3; ++c) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &positions[i].tuple[c], 4);
                bits = __builtin_bswap32(bits);
                std::memcpy(&bytes[i * 12 + 4 * c], &bits, 4);
            }
        }
    }
    u32 GetVertexCount() const override { return count; }
    u32 GetStride() const override { return 12; }
    bool IsBigEndian() const override { return true; }
    const u8* Lock() override { return bytes.data(); }
    void Unlock() override {}

private:
    u32 count;
    std::vector<u8> bytes;
};

class Touch : public TriangleTreeCallback {
public:
    bool ProcessTriangle(Vector3* v0, Vector3* v1, Vector3* v2) override {
        sink = sink + v0->x + v1->y + v2->z;
        return ++calls < 100000;
    }
    int calls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The blob in a block of its own exact size, so reads past its end are caught.
    const std::vector<u8> blob(data + 1, data + size);
    TriangleTree tree;
    if (!tree.SetData(blob.data(), static_cast<u32>(blob.size()), std::make_unique<Positions>(data[0]))) {
        return 0;
    }
    Touch touch;
    tree.ProcessTriangles(&touch, AABB(Vector3(-1e30f, -1e30f, -1e30f), Vector3(1e30f, 1e30f, 1e30f)));
    for (int i = 0; i < 8; ++i) {
        const Vector3 lo((i & 1) * 8.0f, ((i >> 1) & 1) * 8.0f, ((i >> 2) & 1) * 8.0f);
        tree.ProcessTriangles(&touch, AABB(lo, lo + Vector3(6.0f, 6.0f, 6.0f)));
    }
    return 0;
}
