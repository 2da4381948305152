#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

class File;
class Image;

// What the three image readers share about files: opening a named file, and reading one
// whole.
class ImageFileReader {
public:
    using ReadFile = Image* (*)(File* file);

    // Opens the file (FileSystem::Open with "rb", OPEN_STANDARD), hands it to read and
    // closes it. Null when it does not open (no report) or does not decode (reported,
    // with `kind` naming the reader).
    static Image* ReadNamed(const char* fileName, const char* kind, ReadFile read);

    // The whole file into bytes; false (reported) when it delivers fewer than its length.
    static bool ReadAll(File* file, const char* kind, std::vector<u8>& bytes);
};
