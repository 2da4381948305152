/*
 * Gives the base stream its type record and its position arithmetic, along with the refusals every
 * stream class inherits for asynchronous, write and peek operations.
 */
#include "Console/snd/FileStream.h"

#include <algorithm>

namespace snd {

const StreamTypeInfo FileStream::typeInfo = {nullptr};

bool StreamTypeInfo::IsDerivedFrom(const StreamTypeInfo* other) const {
    // Walks the base chain from this type, so a type counts as derived from itself and from each
    // of its ancestors.
    for (const StreamTypeInfo* type = this; type != nullptr; type = type->base) {
        if (type == other)
            return true;
    }
    return false;
}

void FileStream::FilePosition::Seek(s32 offset, u32 origin) {
    s64 target = offset;
    if (origin == ORIGIN_CURRENT)
        target += position;
    else if (origin == ORIGIN_END)
        target += size;
    // Clamped to the file: at 10 bytes in a file of size 100, Seek(-20, ORIGIN_CURRENT) gives -10
    // and lands at 0.
    position = static_cast<u32>(std::clamp<s64>(target, 0, size));
}

bool FileStream::ReadAsync(void*, u32, StreamCallback, void*) {
    return false;
}

s32 FileStream::Write(const void*, u32) {
    return -1;
}

bool FileStream::WriteAsync(const void*, u32, StreamCallback, void*) {
    return false;
}

bool FileStream::CancelAsync(StreamCallback, void*) {
    return false;
}

s32 FileStream::Peek(void*, u32) {
    return -1;
}

bool FileStream::PeekAsync(void*, u32, StreamCallback, void*) {
    return false;
}

}  // namespace snd
