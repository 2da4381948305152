/*
 * Takes a string table out of a byte stream's buffer without copying it, and answers lookups by
 * id. Read checks the block's header and the last byte of its text area before consuming anything.
 * It then points the offset table and the text area into the stream's buffer. Find reads one
 * offset, swaps it when the stream's byte order differs, and turns it into a pointer into the text
 * area. Release runs at the start of Read and in the destructor; it empties the pool and frees
 * storage only when ownsData is set.
 */
#include "Library/Memory/StringPool.h"

#include "Console/os/ByteOrder.h"
#include "Console/os/OSReport.h"
#include "Library/Util/ByteStream.h"

#include <cstring>

namespace {

// The header is count and textSize, four bytes each.
constexpr u32 STRING_POOL_HEADER_BYTES = 8;

}  // namespace

StringPool::StringPool()
    : ownsData(false),
      stringBuffer(nullptr),
      stringBufferCapacity(0),
      stringBufferSize(0),
      idToOffset(nullptr),
      idToOffsetCapacity(0),
      idToOffsetSize(0),
      swapOffsets(false) {}

StringPool::~StringPool() {
    Release();
}

void StringPool::Release() {
    if (ownsData) {
        delete[] stringBuffer;
        delete[] idToOffset;
    }
    ownsData = false;
    stringBuffer = nullptr;
    idToOffset = nullptr;
    stringBufferCapacity = 0;
    idToOffsetCapacity = 0;
    stringBufferSize = 0;
    idToOffsetSize = 0;
}

bool StringPool::Read(ByteStream* stream) {
    Release();
    if (stream == nullptr) {
        return false;
    }
    // The header is looked at before anything is read, so that bad data leaves the stream and
    // its buffer untouched.
    u32 count = 0;
    u32 textSize = 0;
    // Widened to 64 bits so it compares with blockBytes without narrowing.
    const u64 remaining = static_cast<u64>(stream->GetRemaining());
    if (remaining >= STRING_POOL_HEADER_BYTES) {
        std::memcpy(&count, stream->GetCurrentData(), sizeof(count));
        std::memcpy(&textSize, stream->GetCurrentData() + 4, sizeof(textSize));
        if (stream->GetFixEndianess()) {
            count = FixEndian(count);
            textSize = FixEndian(textSize);
        }
    }
    // Computed in 64 bits so that a huge count or textSize cannot wrap. For example, 3 strings
    // with 10 text bytes give 8 + 6 + 10 = 24 bytes.
    const u64 blockBytes = u64{STRING_POOL_HEADER_BYTES} + 2 * u64{count} + textSize;
    if (remaining < STRING_POOL_HEADER_BYTES || blockBytes > remaining) {
        OSReportProgramError("String pool block of %u strings and %u text bytes does not fit its data", count, textSize);
        return false;
    }
    u8* const offsets = stream->GetCurrentData() + STRING_POOL_HEADER_BYTES;
    char* const text = reinterpret_cast<char*>(offsets + 2 * u64{count});
    // Checking only the last byte is enough: every string that starts inside the area then ends
    // inside it, so no string Find returns runs past textSize.
    if (textSize > 0 && text[textSize - 1] != '\0') {
        OSReportProgramError("String pool text area does not end its last string");
        return false;
    }
    // The header is consumed with two reads and the rest is skipped, so the stream ends just past
    // the block.
    stream->ReadU32();
    stream->ReadU32();
    stream->Skip(static_cast<u32>(blockBytes - STRING_POOL_HEADER_BYTES));
    idToOffset = reinterpret_cast<u16*>(offsets);
    idToOffsetSize = count;
    stringBuffer = text;
    stringBufferSize = textSize;
    // Remembered so that Find swaps each offset it reads, leaving the buffer as it is.
    swapOffsets = stream->GetFixEndianess();
    return true;
}

const char* StringPool::Find(i16 id) const {
    // Negative ids and ids at or past the count give null.
    if (id < 0 || static_cast<u32>(id) >= idToOffsetSize) {
        return nullptr;
    }
    // The offsets need not be 2-aligned in the buffer.
    u16 offset = 0;
    std::memcpy(&offset, reinterpret_cast<const u8*>(idToOffset) + 2 * static_cast<u32>(id), sizeof(offset));
    if (swapOffsets) {
        offset = FixEndian(offset);
    }
    // An offset at or past textSize gives null, so with textSize 0 every id gives null.
    return offset < stringBufferSize ? stringBuffer + offset : nullptr;
}
