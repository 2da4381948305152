#pragma once
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class File;

// Every file the game reads comes from here. A path may hold shortcuts in angle brackets
// ("<CP>", "<PP>", ...), expanded first; the file is then looked up in the mounted data
// archives and, when none has it, on the disc. Small files (at most WHOLE_FILE_LIMIT bytes)
// are read whole into a memory file at once; larger disc files come wrapped in a buffered
// file, so that every disc read stays aligned.
//
// Used from the main thread. The lock keeps archive lookups, disc opens and closes apart;
// shortcuts are changed only between loads, on the main thread.
class FileSystem : public Singleton<FileSystem> {
public:
    enum OPENMODE {
        OPEN_STANDARD = 0,       // every source; small files to memory, large disc files buffered
        OPEN_DIRECT = 1,         // handed out as found, never copied or wrapped
        OPEN_NO_DATAFILE = 2,    // the archives are not asked
        OPEN_NO_FILEBUFFER = 3,  // no preloaded copy (there is none): as OPEN_STANDARD
    };

    struct Shortcut {
        String key;           // as set, brackets included
        String value;         // with every backslash written as "/"
        String lowerCaseKey;  // the key in lower case
        unsigned int keyLength = 0;
        unsigned int valueLength = 0;
        bool decodeOnly = false;  // as given to SetShortcut; nothing here consults it
    };

    static constexpr const char* PATH_DELIMITER = "/";
    static constexpr const char* WRONG_PATH_DELIMITER = "\\";
    static constexpr const char* DOUBLE_PATH_DELIMITER = "//";

    // Files up to this length are read whole into memory when opened.
    static constexpr unsigned int WHOLE_FILE_LIMIT = 0x40000;
    // The window of a buffered disc file.
    static constexpr unsigned int BUFFERED_FILE_WINDOW = 65536;
    static constexpr unsigned int DECODE_BUFFER_SIZE = 512;
    static constexpr unsigned int EXISTS_DECODE_BUFFER_SIZE = 256;

    // Brings up the archive registry.
    bool Init();
    // Forgets every shortcut and unmounts every archive.
    bool Exit();

    // The file, or null when no archive and not the disc has it; mode as fopen's ("c": an
    // archive entry stays compressed). The caller closes it with Close.
    File* Open(const char* filename, const char* mode, OPENMODE direct);
    File* OpenRead(const char* filename, OPENMODE direct) { return Open(filename, "rb", direct); }
    File* OpenReadAscii(const char* filename, OPENMODE direct) {
        return Open(filename, "r", direct);
    }
    // Closes and deletes the file; the answer of its Close.
    bool Close(File* file);
    // Reads up to length bytes of the file into memory; the bytes read, 0 when it is missing.
    unsigned int OpenToMemory(const char* filename, void* memory, unsigned int length);
    bool FileExists(const char* filename, bool decode);
    // An archive entry's uncompressed or stored length, or the disc file's length; 0 when
    // the file is missing.
    unsigned int FileLength(const char* filename, bool uncompressedSize);

    // The first shortcut set under a key wins until it is removed: owners that change one
    // remove it first.
    void SetShortcut(const char* shortcut, const char* value, bool decodeOnly);
    // Removes the first shortcut whose key is exactly this (case-sensitive).
    void RemoveShortcut(const char* shortcut);
    const std::vector<Shortcut>& GetShortcuts() const { return shortcuts; }

    // The path with its shortcuts expanded (keys compare without case; an unknown one loses
    // its "<"), every delimiter written as "/" and runs of them collapsed. The output is cut
    // to what the buffer holds, always terminated.
    String DecodePath(const char* path) const;
    void DecodePath(const char* path, char* buffer, unsigned int bufferSize) const;
    template <unsigned int N>
    void DecodePath(const char* path, char (&buffer)[N]) const {
        DecodePath(path, buffer, N);
    }
    // Every backslash written as "/", then runs of "/" collapsed to one.
    static void FixPathDelimiters(String& path);

private:
    friend class Singleton<FileSystem>;
    FileSystem();

    // The shortcut whose key matches the bracketed name of candidateLength characters
    // (brackets included) at name, or null.
    const Shortcut* FindShortcut(const char* name, unsigned int candidateLength) const;
    File* OpenFromDataFile(const char* path, const char* mode, OPENMODE direct);
    File* OpenFromDisc(const char* path, const char* mode, OPENMODE direct);
    // The whole file read into a memory file; the file is closed. Null when there is no
    // memory file to be had; the file is closed then too.
    File* CopyToMemory(File* file);

    std::vector<Shortcut> shortcuts;
    CriticalSection lock;
};
