/*
 * Serves reads and in-place writes from a memory block whose length is fixed when OpenMemory
 * attaches it; every access clamps to that length and moves the one position. CreateAligned
 * reserves an aligned block for a File's contents, which the caller fills through GetData and,
 * after a short fill, cuts with Truncate. Close frees only the block passed as owned.
 */
#include "Library/File/MemFile.h"

#include "Library/Platform/MemoryLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

MemFile::~MemFile() {
    // Close runs only while data is attached.
    if (dataBuffer != nullptr) {
        Close();
    }
}

bool MemFile::Open(const char*, const char*) {
    return false;
}

bool MemFile::Close() {
    delete[] ownedBuffer;
    ownedBuffer = nullptr;
    dataBuffer = nullptr;
    dataLength = 0;
    pos = 0;
    return true;
}

bool MemFile::IsValid() {
    return dataBuffer != nullptr;
}

unsigned int MemFile::Read(void* buffer, unsigned int length) {
    const unsigned int size = Length();
    // At or past the end a read gives 0 bytes; otherwise it is cut to what is left, so 100 bytes
    // asked at pos 90 of 120 give 30.
    if (buffer == nullptr || pos >= size) {
        return 0;
    }
    const unsigned int n = std::min(length, size - pos);
    std::memcpy(buffer, dataBuffer + pos, n);
    pos += n;
    return n;
}

unsigned int MemFile::Write(const void* buffer, unsigned int length) {
    const unsigned int size = Length();
    // Past the end nothing is written, since the file never grows.
    if (buffer == nullptr || pos >= size) {
        return 0;
    }
    const unsigned int n = std::min(length, size - pos);
    std::memcpy(dataBuffer + pos, buffer, n);
    pos += n;
    return n;
}

bool MemFile::Eof() {
    return pos >= Length();
}

unsigned int MemFile::Tell() {
    return pos;
}

void MemFile::Seek(unsigned int offset, int origin) {
    // Relative to the end as for every other file: a step back is an offset that wraps,
    // Seek(-4, 2) four bytes before the end.
    SeekTarget(pos, Length(), offset, origin, pos);
}

unsigned int MemFile::Length() {
    return static_cast<unsigned int>(dataLength);
}

char* MemFile::GetString(char* buffer, int bufLen) {
    if (buffer == nullptr || bufLen <= 0) {
        return buffer;
    }
    const unsigned int size = Length();
    const unsigned int length = static_cast<unsigned int>(bufLen);
    const unsigned int n = pos < size ? std::min(size - pos, length) : 0;
    // At the end the window is an empty text, not a pointer past the data.
    const char* const window = n > 0 ? reinterpret_cast<const char*>(dataBuffer + pos) : "";
    const LineExtent line = MeasureLine(window, n, length);
    std::memcpy(buffer, window, line.length);
    buffer[line.length] = '\0';
    // The position moves by the measured advance, not by the bytes copied.
    pos += line.advance;
    return buffer;
}

bool MemFile::OpenMemory(unsigned char* data, int length, unsigned char* owned) {
    dataBuffer = data;
    // A null block gets length 0, so reads and writes return 0 at once.
    dataLength = data != nullptr ? std::max(length, 0) : 0;
    ownedBuffer = owned;
    pos = 0;
    return true;
}

void MemFile::Truncate(unsigned int length) {
    // A longer length leaves the file as it is.
    if (length < Length()) {
        dataLength = static_cast<int>(length);
    }
}

MemFile* MemFile::CreateAligned(File* file) {
    return file != nullptr ? CreateAligned(file, file->Length()) : nullptr;
}

MemFile* MemFile::CreateAligned(File* file, unsigned long length) {
    return file != nullptr ? CreateAligned(file->GetAlignment(), length) : nullptr;
}

MemFile* MemFile::CreateAligned(unsigned long alignment, unsigned long length) {
    // An alignment of 0 becomes 1, so the rounding below never divides by zero.
    if (alignment == 0) {
        alignment = 1;
    }
    // The rounded length plus the slack for aligning the start must fit a file's length.
    constexpr unsigned long MAX_ALIGNMENT = 0x10000;
    if (alignment > MAX_ALIGNMENT || length > static_cast<unsigned long>(INT_MAX) - 2 * alignment) {
        return nullptr;
    }
    // For alignment 32 and length 100: rounded is 128 and the block 160 bytes; at an address
    // ending in 20, skip is 12, leaving 148 bytes from the aligned start for the 128 a caller may
    // fill. The file's length stays 100.
    const unsigned long rounded = (length + alignment - 1) / alignment * alignment;
    PushHint(HEAPHINT_MEM1_TEMP, false);
    unsigned char* const block = new unsigned char[rounded + alignment];
    MemFile* const file = new MemFile;
    PopHint();
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
    const unsigned long skip = (alignment - address % alignment) % alignment;
    file->OpenMemory(block + skip, static_cast<int>(length), block);
    return file;
}
