#pragma once

// One open file of any kind: a disc file, an archive entry, a block of memory, a window over
// another file, or a file of internal storage. Files come from FileSystem::Open and go back
// through FileSystem::Close.
//
// Positions are unsigned and wrap like any unsigned number; a position at or past the end
// reads nothing.
class File {
public:
    // Seek origins.
    static constexpr int SEEK_ORIGIN_START = 0;
    static constexpr int SEEK_ORIGIN_CURRENT = 1;
    static constexpr int SEEK_ORIGIN_END = 2;  // the offset is added to the length

    // The largest formatted text Print writes, in characters.
    static constexpr int PRINT_BUFFER_SIZE = 1024;
    static constexpr int PRINT_LIMIT = 1023;

    virtual ~File() = default;

    // Opens by name. Only the disc file really opens here; the other kinds are opened by
    // their constructors or factories and answer with a constant.
    virtual bool Open(const char* filename, const char* mode) = 0;
    // Releases what the file holds; the object itself goes with FileSystem::Close.
    virtual bool Close() = 0;
    virtual bool IsValid() = 0;
    // The bytes delivered: fewer than asked at the end of the file.
    virtual unsigned int Read(void* buffer, unsigned int length) = 0;
    virtual unsigned int Write(const void* buffer, unsigned int length) = 0;
    virtual bool Eof() = 0;
    virtual unsigned int Tell() = 0;
    virtual void Seek(unsigned int offset, int origin) = 0;
    // For an archive entry: the length it delivers.
    virtual unsigned int Length() = 0;
    // One text line into buffer, terminated within bufLen bytes. A line ends at a line feed
    // or a carriage return; a line feed and a carriage return next to each other (in either
    // order) end one line, two equal ones leave an empty line between them. A line longer
    // than the buffer arrives bufLen - 1 characters at a time. At the end of the file the
    // answer is an empty line: callers test Eof to stop.
    virtual char* GetString(char* buffer, int bufLen);
    // The alignment of buffers, lengths and positions for the fastest reads.
    virtual unsigned long GetAlignment() const { return 1; }

    // length rounded up to a multiple of alignment (a power of two), wrapping as unsigned: the
    // whole blocks a read straight into a buffer asks of the disc.
    static constexpr unsigned int RoundUpToAlignment(unsigned int length, unsigned int alignment) {
        return (length + alignment - 1) & ~(alignment - 1);
    }

    // printf into the file, at most PRINT_LIMIT - 1 characters of it.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
    // A line feed or a carriage return: the two characters that end a text line.
    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

    // GetString's line in the n characters at window, read for a buffer of length characters:
    // the characters before the terminator, and how far the file moves past the line.
    struct LineExtent {
        unsigned int length;
        unsigned int advance;
    };
    static LineExtent MeasureLine(const char* window, unsigned int n, unsigned int length);

    // The one seeking rule of every file kind: from the start, from `position`, or from
    // `length` (the offset added, wrapping as unsigned). False for an unknown origin, which
    // leaves the position as it is.
    static bool SeekTarget(unsigned int position, unsigned int length, unsigned int offset,
                           int origin, unsigned int& target);
};
