// Feeds arbitrary bytes to the console's TPL library and to the TPL image reader: every
// texture the file binds is looked up and its texels and palette read whole, and the image
// of the first is read whole. Any out-of-bounds access, undefined behaviour or leak is a
// finding.

#include "Console/os/HostAllocScope.h"
#include "Console/tpl/TPL.h"
#include "Fuzz/ImageFuzzTouch.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/TplLoader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile std::uint32_t sink = 0;

// Lookups beyond these add nothing but time.
constexpr u32 MAX_LOOKUPS = 64;

void TouchDescriptor(const TPLDescriptor& descriptor) {
    std::uint32_t sum = 0;
    for (u32 i = 0; i < descriptor.textureHeader.dataSize; ++i) {
        sum += descriptor.textureHeader.data[i];
    }
    for (u32 i = 0; descriptor.hasCLUT && i < descriptor.CLUTHeader.numEntries * 2u; ++i) {
        sum += descriptor.CLUTHeader.data[i];
    }
    sink = sink + sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<u8> bytes(data, data + size);
    TPLPalette palette;
    if (TPLBind(&palette, bytes.data(), static_cast<u32>(bytes.size()))) {
        for (u32 id = 0; id < std::min(palette.numDescriptors, MAX_LOOKUPS); ++id) {
            TPLDescriptor descriptor;
            if (TPLGet(&palette, id, &descriptor)) {
                TouchDescriptor(descriptor);
            }
        }
    }
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    if (Image* image = TplLoader::Instance()->ReadImage(&file)) {
        sink = sink + TouchImage(*image);
        delete image;
    }
    return 0;
}
