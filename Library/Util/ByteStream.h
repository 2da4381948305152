#pragma once
#include "Console/os/ByteOrder.h"
#include "Console/os/OSTypes.h"

#include <cstring>

// A read cursor over a byte buffer it does not own, the reader of every binary block. With
// fixEndianess, multi-byte values are in the other byte order than this machine's (the
// game's files are big-endian, this host little-endian): each is swapped as it is read, and
// the swapped value is written back into the buffer in place, so reading the same bytes
// twice swaps them back.
//
// Every read and move is checked against the size: one that would leave the buffer reads
// nothing, leaves the position where it was, answers 0 (or false) and marks the stream
// failed. The mark stays, so a reader can make a run of reads and ask IsOk once at the end.
//
// Defined inline here: the heaps' string pool reads its block through a stream, and the
// memory library sits below this folder's.
class ByteStream {
public:
    ByteStream(u8* data, int size, bool fixEndianess);

    u32 ReadU32();
    int ReadInt();
    u16 ReadU16();
    u8 ReadU8();
    bool ReadBool();
    float ReadFloat();
    // Copy n bytes out and advance; false (nothing copied) past the end.
    bool ReadBuffer(u8* out, int n);
    bool ReadString(char* out, int n);

    // Moves the position by n (either way) or forward by n; false when that would leave the
    // buffer.
    bool Advance(int n);
    bool Skip(u32 n);

    int GetSize() const { return size; }
    int GetPosition() const { return position; }
    int GetRemaining() const { return size - position; }
    u8* GetCurrentData() const { return data + position; }
    bool GetFixEndianess() const { return fixEndianess; }
    // False once any read or move failed.
    bool IsOk() const { return !failed; }

private:
    bool Take(int n);
    bool Fail();

    u8* data;
    int position;
    int size;
    bool fixEndianess;
    bool failed;
};

inline ByteStream::ByteStream(u8* data, int size, bool fixEndianess)
    : data(data),
      position(0),
      size(data != nullptr && size > 0 ? size : 0),
      fixEndianess(fixEndianess),
      failed(false) {}

inline bool ByteStream::Fail() {
    failed = true;
    return false;
}

inline bool ByteStream::Take(int n) {
    if (n < 0 || n > size - position) {
        return Fail();
    }
    return true;
}

inline u32 ByteStream::ReadU32() {
    if (!Take(4)) {
        return 0;
    }
    u8* const at = data + position;
    u32 value = 0;
    std::memcpy(&value, at, sizeof(value));
    if (fixEndianess) {
        value = FixEndian(value);
        std::memcpy(at, &value, sizeof(value));
    }
    position += 4;
    return value;
}

inline int ByteStream::ReadInt() {
    return static_cast<int>(ReadU32());
}

inline u16 ByteStream::ReadU16() {
    if (!Take(2)) {
        return 0;
    }
    u8* const at = data + position;
    u16 value = 0;
    std::memcpy(&value, at, sizeof(value));
    if (fixEndianess) {
        value = FixEndian(value);
        std::memcpy(at, &value, sizeof(value));
    }
    position += 2;
    return value;
}

inline u8 ByteStream::ReadU8() {
    if (!Take(1)) {
        return 0;
    }
    return data[position++];
}

inline bool ByteStream::ReadBool() {
    return ReadU8() != 0;
}

inline float ByteStream::ReadFloat() {
    const u32 bits = ReadU32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

inline bool ByteStream::ReadBuffer(u8* out, int n) {
    if (!Take(n)) {
        return false;
    }
    if (n > 0) {
        std::memcpy(out, data + position, static_cast<size_t>(n));
    }
    position += n;
    return true;
}

inline bool ByteStream::ReadString(char* out, int n) {
    return ReadBuffer(reinterpret_cast<u8*>(out), n);
}

inline bool ByteStream::Advance(int n) {
    if (n < -position || n > size - position) {
        return Fail();
    }
    position += n;
    return true;
}

inline bool ByteStream::Skip(u32 n) {
    if (n > static_cast<u32>(size - position)) {
        return Fail();
    }
    position += static_cast<int>(n);
    return true;
}
