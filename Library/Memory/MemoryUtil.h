#pragma once
#include "Console/os/OSTypes.h"

// The two dump routines of the heaps' diagnostics. Lines go to the debug output, which is
// silent in this game unless a line sink is set, so a dump usually only costs time: the
// binary dump pauses 30 ms per row so that a console debugger could keep up with it.
class MemoryUtil {
public:
    // Takes each dump line: length bytes at line, followed by a terminating NUL (a text dump
    // may hold NULs of its own). Null: the silent debug output.
    typedef void (*LineSink)(const char* line, u32 length);
    static void SetLineSink(LineSink sink);

    // Text dumps are cut to one line of this many characters.
    static constexpr u32 TEXT_LINE_LIMIT = 4095;

    // Rows of 16 bytes: each byte as two hex digits, then the printable ones as text.
    static void DumpBinary(const char* data, u32 length);
    static void DumpText(const char* data, u32 length);

    // One row of DumpBinary (at most 16 bytes) into line, which holds ROW_TEXT_SIZE bytes.
    static constexpr u32 ROW_BYTES = 16;
    static constexpr u32 ROW_TEXT_SIZE = ROW_BYTES * 3 + 1 + ROW_BYTES + 2;
    static void FormatRow(const u8* row, u32 count, char* line);
};
