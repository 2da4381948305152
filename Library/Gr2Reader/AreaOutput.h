#pragma once
#include "Console/os/OSTypes.h"

// The part of a section's output one area fills, as tokens append to it: literals one byte at
// a time, matches copied forward from earlier output (a copy may overlap what it writes, which
// repeats the bytes). A match must stay inside the area and may reach back only to the start
// of the whole output.
class AreaOutput {
public:
    AreaOutput(u8* output, u32 start, u32 end) : output(output), start(start), position(start), end(end) {}

    bool Full() const { return position == end; }
    // Bytes written since the area began.
    u32 AreaPosition() const { return position - start; }
    // Where the next byte goes in the whole output.
    u32 OutputPosition() const { return position; }

    void PutLiteral(u8 byte) { output[position++] = byte; }

    // Null when copied; else what is wrong with the match, and nothing is written.
    const char* CopyMatch(u32 length, u32 distance) {
        if (length > end - position) {
            return "a match runs past the end of its area";
        }
        if (distance > position) {
            return "a match reaches before the start of the output";
        }
        const u8* from = output + position - distance;
        u8* to = output + position;
        for (u32 i = 0; i < length; ++i) {
            to[i] = from[i];
        }
        position += length;
        return nullptr;
    }

private:
    u8* output;
    u32 start;
    u32 position;
    u32 end;
};
