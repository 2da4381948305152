#pragma once
#include "Console/os/OSTypes.h"

// The kit's reader record: where a file was opened from (for messages) and the two callbacks
// the kit reads and closes it through. Callers put their own state behind the record (derive
// or embed it first), so the callbacks find it from the record's address.
struct GrannyFileReader;

using GrannyCloseFileReaderCallback = void (*)(const char* sourceFileName, int sourceLineNumber,
                                               GrannyFileReader* reader);
// Up to byteCount bytes from filePosition into buffer; the bytes read (fewer at the end).
using GrannyReadAtMostCallback = u32 (*)(const char* sourceFileName, int sourceLineNumber, GrannyFileReader* reader,
                                         u32 filePosition, u32 byteCount, void* buffer);
// Opens the named file for the kit; null when it cannot be opened.
using GrannyOpenFileReaderCallback = GrannyFileReader* (*)(const char* sourceFileName, int sourceLineNumber,
                                                           const char* filename);

struct GrannyFileReader {
    const char* SourceFileName = nullptr;
    int SourceLineNumber = 0;
    GrannyCloseFileReaderCallback CloseFileReaderCallback = nullptr;
    GrannyReadAtMostCallback ReadAtMostCallback = nullptr;
};
