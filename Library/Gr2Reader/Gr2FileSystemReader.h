#pragma once
#include "Library/Gr2Reader/Gr2FileReader.h"

class File;

// A model file opened through the file system (archives first, then the disc); closed when the
// reader goes.
class Gr2FileSystemReader : public Gr2FileReader {
public:
    explicit Gr2FileSystemReader(const char* filename);
    ~Gr2FileSystemReader() override;
    Gr2FileSystemReader(const Gr2FileSystemReader&) = delete;
    Gr2FileSystemReader& operator=(const Gr2FileSystemReader&) = delete;

    bool IsOpen() const { return file != nullptr; }
    u32 ReadAtMost(u32 position, u32 count, void* buffer) override;
    u64 Length() const override { return length; }

private:
    File* file = nullptr;
    u64 length = 0;
};
