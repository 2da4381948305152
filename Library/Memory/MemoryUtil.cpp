/*
 * Formats memory as debug lines and passes each one to the line sink, if one is set. A binary dump
 * gives hex rows with a pause after each, and a text dump is cut to one line.
 */
#include "Library/Memory/MemoryUtil.h"

#include "Console/os/OSTime.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr OSTime DUMP_ROW_PAUSE = OSMillisecondsToTicks(30);

// The debug output of the console; silent in this game unless a sink takes the lines.
std::atomic<MemoryUtil::LineSink> lineSink{nullptr};

void WriteDebugLine(const char* line, u32 length) {
    if (const MemoryUtil::LineSink sink = lineSink.load()) {
        sink(line, length);
    }
}

// Space (0x20) is outside the range, so it prints as '.' like control bytes.
bool IsGraphic(u8 c) {
    return c >= 0x21 && c <= 0x7E;
}

}  // namespace

void MemoryUtil::SetLineSink(LineSink sink) {
    lineSink = sink;
}

void MemoryUtil::FormatRow(const u8* row, u32 count, char* line) {
    char* out = line;
    for (u32 i = 0; i < ROW_BYTES; ++i) {
        if (i < count) {
            // snprintf writes three characters and a NUL, which the next cell overwrites. A full
            // row is 16 x 3 + 1 + 16 + 2 = 67 bytes, which is ROW_TEXT_SIZE.
            std::snprintf(out, 4, "%02X ", row[i]);
        } else {
            std::memcpy(out, "   ", 3);
        }
        out += 3;
    }
    *out++ = ' ';
    for (u32 i = 0; i < count; ++i) {
        *out++ = IsGraphic(row[i]) ? static_cast<char>(row[i]) : '.';
    }
    *out++ = '\n';
    *out = '\0';
}

void MemoryUtil::DumpBinary(const char* data, u32 length) {
    const u8* const bytes = reinterpret_cast<const u8*>(data);
    char line[ROW_TEXT_SIZE];
    for (u32 offset = 0; offset < length; offset += ROW_BYTES) {
        // The last row takes what is left: 20 bytes make a row of 16 and a row of 4.
        FormatRow(bytes + offset, std::min(ROW_BYTES, length - offset), line);
        WriteDebugLine(line, static_cast<u32>(std::strlen(line)));
        OSSleepTicks(DUMP_ROW_PAUSE);
    }
}

void MemoryUtil::DumpText(const char* data, u32 length) {
    char line[TEXT_LINE_LIMIT + 1];
    const u32 count = std::min(length, TEXT_LINE_LIMIT);
    std::memcpy(line, data, count);
    line[count] = '\0';
    WriteDebugLine(line, count);
}
