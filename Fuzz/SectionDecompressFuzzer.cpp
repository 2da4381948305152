// Feeds arbitrary stored sections to both section decompressors, in the section and the chunk
// form, the stored bytes in a block of exactly their size and the output in one of exactly the
// size asked. Any read or write outside them, undefined behaviour, hang or leak is a finding.

#include "Console/os/HostAllocScope.h"
#include "Fuzz/SectionFuzzInput.h"
#include "Library/Gr2Reader/Oodle0Decompress.h"
#include "Library/Gr2Reader/Oodle1Decompress.h"

#include <cstdint>
#include <vector>

namespace {

// The host's allocator, so that the address sanitizer sees every block's bounds.
const HostAllocScope hostAllocations;

template <class Section, class Chunk>
void Decode(const SectionFuzzInput& input, Section section, Chunk chunk) {
    std::vector<std::uint8_t> stored(input.stored);
    std::vector<std::uint8_t> output(static_cast<std::size_t>(input.outputSize));
    const int storedSize = static_cast<int>(stored.size());
    if (input.chunk) {
        chunk(input.reversed, storedSize, stored.data(), input.outputSize, output.data());
    } else {
        section(input.reversed, storedSize, stored.data(), input.stop0, input.stop1, input.outputSize,
                output.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SectionFuzzInput input;
    if (!SectionFuzzInput::Read(data, size, input)) {
        return 0;
    }
    Decode(input, static_cast<bool (*)(bool, int, void*, int, int, int, void*)>(&Oodle0Decompress),
           static_cast<bool (*)(bool, int, void*, int, void*)>(&Oodle0Decompress));
    Decode(input, static_cast<bool (*)(bool, int, void*, int, int, int, void*)>(&Oodle1Decompress),
           static_cast<bool (*)(bool, int, void*, int, void*)>(&Oodle1Decompress));
    return 0;
}
