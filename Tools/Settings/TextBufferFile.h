#pragma once
#include "Library/File/File.h"

#include <string>

// A file that writes into a growing text in memory, for the writers that print through the
// game's own serializers and then save the whole text at once.
class TextBufferFile : public File {
public:
    TextBufferFile() = default;
    ~TextBufferFile() override = default;
    TextBufferFile(const TextBufferFile&) = delete;
    TextBufferFile& operator=(const TextBufferFile&) = delete;

    // Opened by construction.
    bool Open(const char*, const char*) override { return false; }
    bool Close() override { return true; }
    bool IsValid() override { return true; }
    unsigned int Read(void* buffer, unsigned int length) override;
    // Overwrites at the position and grows past the end.
    unsigned int Write(const void* buffer, unsigned int length) override;
    bool Eof() override { return position >= text.size(); }
    unsigned int Tell() override { return static_cast<unsigned int>(position); }
    void Seek(unsigned int offset, int origin) override;
    unsigned int Length() override { return static_cast<unsigned int>(text.size()); }

    const std::string& GetText() const { return text; }

private:
    std::string text;
    std::size_t position = 0;
};
