// Feeds arbitrary bytes to the TIMG reader: the in-place interpretation the texture manager
// uses for its blocks, and the reading of a file into an image of its own. Every image
// handed back is read whole. Any out-of-bounds access, undefined behaviour or leak is a
// finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/ImageFuzzTouch.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/TimgLoader.h"

#include <cstdint>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile std::uint32_t sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<u8> block(data, data + size);
    std::vector<Image*> images;
    u8 groups = 0;
    TimgLoader* const loader = TimgLoader::Instance();
    if (loader->InterpretImages(block.data(), static_cast<u32>(block.size()), images, groups)) {
        for (const Image* image : images) {
            sink = sink + TouchImage(*image);
        }
    }
    for (Image* image : images) {
        delete image;
    }

    MemFile file;
    file.OpenMemory(block.data(), static_cast<int>(block.size()), nullptr);
    if (Image* image = loader->ReadImage(&file)) {
        sink = sink + TouchImage(*image);
        delete image;
    }
    return 0;
}
