#pragma once
#include "Console/os/OSTypes.h"

// A read cursor over a byte buffer it does not own, the reader of every binary block. With
// fixEndianess, multi-byte values are in the other byte order than this machine's (the
// game's files are big-endian, this host little-endian): each is swapped as it is read, and
// the swapped value is written back into the buffer in place, so reading the same bytes
// twice swaps them back.
//
// Every read and move is checked against the size: one that would leave the buffer reads
// nothing, leaves the position where it was, answers 0 (or false) and marks the stream
// failed. The mark stays, so a reader can make a run of reads and ask IsOk once at the end.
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
