#pragma once
#include "Library/GrannyKit/GrannyFileReader.h"

class File;

// The reader record the game hands the kit: the kit's four fields first, the open file behind
// them, so the callbacks find the file from the record's address.
struct GrannyGameFileReader {
    GrannyFileReader kit;
    File* file = nullptr;

    // Closes the file through the file system and deletes the record.
    static void Close(const char* sourceFileName, int sourceLineNumber, GrannyFileReader* reader);
    // Seeks only when the file is not already at filePosition; the bytes read.
    static u32 Read(const char* sourceFileName, int sourceLineNumber, GrannyFileReader* reader, u32 filePosition,
                    u32 byteCount, void* buffer);
};
