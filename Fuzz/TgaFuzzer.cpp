// Feeds arbitrary bytes to the TGA reader as a file held in memory and reads the image it
// answers whole. Any out-of-bounds access, undefined behaviour or leak is a finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/ImageFuzzTouch.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/TGALoader.h"

#include <cstdint>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

volatile std::uint32_t sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<u8> bytes(data, data + size);
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    if (Image* image = TGALoader::Instance()->ReadImage(&file)) {
        sink = sink + TouchImage(*image);
        delete image;
    }
    return 0;
}
