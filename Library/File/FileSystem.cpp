/*
 * Opens files by path. The path first has its shortcuts in angle brackets expanded and its runs of
 * delimiters collapsed. The mounted archives are asked first, then the disc. Read-only files up to
 * WHOLE_FILE_LIMIT bytes come back as memory files holding the whole content, and larger disc
 * files as a BufferedFile window, while files in write mode or opened OPEN_DIRECT come back as
 * opened. Lookups run under the file system's lock, and every file goes back through Close, which
 * deletes it. Shortcuts are matched in the order they were set, and the first match wins.
 */
#include "Library/File/FileSystem.h"

#include "Library/Debug/Debug.h"
#include "Library/File/BufferedFile.h"
#include "Library/File/DamagedFiles.h"
#include "Library/File/DataFile.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/Filename.h"
#include "Library/File/MemFile.h"
#include "Library/File/StdFile.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/StringOps.h"

#include <cstring>

namespace {

constexpr unsigned int INITIAL_SHORTCUT_CAPACITY = 10;

bool IsWriteMode(const char* mode) {
    return std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
}

// Memory files of whole files are accounted as such and placed by the temporary hint.
const AllocScope::Settings MAPPED_FILE_ALLOCATIONS = {.hint = HEAPHINT_MEM1_TEMP,
                                                     .group = ALLOCGROUP_MEMORY_MAPPED_FILES};

}  // namespace

FileSystem::FileSystem() {
    // The shortcut table's first storage is reserved while MEM1 is the heap hint.
    PushHint(HEAPHINT_MEM1, false);
    shortcuts.reserve(INITIAL_SHORTCUT_CAPACITY);
    PopHint();
}

bool FileSystem::Init() {
    return DataFileSystem::Instance()->Init();
}

bool FileSystem::Exit() {
    // Swapping with an empty vector releases the storage; clear would keep the capacity.
    std::vector<Shortcut>().swap(shortcuts);
    DamagedFiles::Forget();
    DataFileSystem::Instance()->Exit();
    return true;
}

File* FileSystem::Open(const char* filename, const char* mode, OPENMODE direct) {
    if (filename == nullptr || mode == nullptr) {
        return nullptr;
    }
    char path[DECODE_BUFFER_SIZE];
    DecodePath(filename, path);
    // The preloading buffer would be asked here; it never holds a file, so it is left out.
    ScopedLock guard(lock);
    // With any other mode, a path missing from the archives or refused by them (for example a
    // write mode) falls through to the disc.
    if (direct != OPEN_NO_DATAFILE) {
        if (File* const entry = OpenFromDataFile(path, mode, direct)) {
            return entry;
        }
    }
    return OpenFromDisc(path, mode, direct);
}

File* FileSystem::OpenFromDataFile(const char* path, const char* mode, OPENMODE direct) {
    DataFile* const entry = DataFileSystem::Instance()->OpenFromDataFile(path, mode);
    if (entry == nullptr) {
        return nullptr;
    }
    // Plain entries of archives in memory are memory already.
    const bool asFound = direct == OPEN_DIRECT || entry->Length() > WHOLE_FILE_LIMIT ||
                         (entry->IsInMem() && !entry->IsCompressed());
    return asFound ? entry : CopyToMemory(entry);
}

File* FileSystem::OpenFromDisc(const char* path, const char* mode, OPENMODE direct) {
    StdFile* const file = new StdFile;
    if (!file->Open(path, mode)) {
        delete file;
        return nullptr;
    }
    // A file in write mode, or one opened OPEN_DIRECT, is returned as the disc file itself.
    if (IsWriteMode(mode) || direct == OPEN_DIRECT) {
        return file;
    }
    if (file->Length() <= WHOLE_FILE_LIMIT) {
        return CopyToMemory(file);
    }
    // The buffered window is allocated under the same accounting and placement as whole-file
    // copies.
    const AllocScope scope(MAPPED_FILE_ALLOCATIONS);
    return new BufferedFile(file, BUFFERED_FILE_WINDOW,
                            static_cast<unsigned int>(file->GetAlignment()));
}

// The source file is closed in every case, so the caller gets the memory file, or null when it
// could not be allocated.
File* FileSystem::CopyToMemory(File* file) {
    MemFile* memory = nullptr;
    {
        const AllocScope scope(MAPPED_FILE_ALLOCATIONS);
        memory = MemFile::CreateAligned(file);
    }
    if (memory != nullptr) {
        // One read of whole aligned blocks, so that a disc file reads straight into it.
        const unsigned int length = file->Length();
        // An alignment of 0 counts as 1, so the rounding never divides by zero.
        const unsigned long alignment = file->GetAlignment() != 0 ? file->GetAlignment() : 1;
        // For example, length 100 with alignment 32 asks for 128 bytes; the read delivers 100 and
        // Truncate keeps just those.
        const unsigned long rounded = (length + alignment - 1) / alignment * alignment;
        const unsigned int got = file->Read(memory->GetData(), static_cast<unsigned int>(rounded));
        memory->Truncate(got);
    }
    Close(file);
    return memory;
}

bool FileSystem::Close(File* file) {
    if (file == nullptr) {
        return false;
    }
    ScopedLock guard(lock);
    // The object is deleted whatever Close answers.
    const bool closed = file->Close();
    delete file;
    return closed;
}

unsigned int FileSystem::OpenToMemory(const char* filename, void* memory, unsigned int length) {
    if (filename == nullptr) {
        return 0;
    }
    char path[DECODE_BUFFER_SIZE];
    DecodePath(filename, path);
    ScopedLock guard(lock);
    const unsigned int fromArchive =
        DataFileSystem::Instance()->OpenToMemory(path, memory, length);
    // An answer of 0 means missing or an empty entry; either way the disc is tried, and a failure
    // there reports an Error.
    if (fromArchive != 0) {
        return fromArchive;
    }
    StdFile file;
    if (!file.Open(path, "rb")) {
        Error("FileSystem::OpenToMemory couldn't find file %s", filename);
        return 0;
    }
    const unsigned int read = file.Read(memory, length);
    file.Close();
    return read;
}

bool FileSystem::FileExists(const char* filename, bool decode) {
    if (filename == nullptr) {
        return false;
    }
    char decoded[EXISTS_DECODE_BUFFER_SIZE];
    const char* path = filename;
    if (decode) {
        DecodePath(filename, decoded);
        path = decoded;
    }
    ScopedLock guard(lock);
    return DataFileSystem::Instance()->FileExists(path) || StdFile::Exists(path);
}

unsigned int FileSystem::FileLength(const char* filename, bool uncompressedSize) {
    if (filename == nullptr) {
        return 0;
    }
    ScopedLock guard(lock);
    char path[DECODE_BUFFER_SIZE];
    DecodePath(filename, path);
    const unsigned int fromArchive =
        DataFileSystem::Instance()->FileLength(path, uncompressedSize);
    // Here too 0 from the archive sends an empty entry on to the disc, which warns and answers 0
    // when the file is not there.
    if (fromArchive != 0) {
        return fromArchive;
    }
    StdFile file;
    if (file.Open(path, "rb")) {
        return file.Length();
    }
    Warning("FileSystem::FileLength: File not found: %s\n", filename);
    return 0;
}

void FileSystem::SetShortcut(const char* shortcut, const char* value, bool decodeOnly) {
    if (shortcut == nullptr || value == nullptr) {
        return;
    }
    Shortcut entry;
    entry.key = shortcut;
    entry.value = value;
    // Only the value's delimiters are converted. The key is kept as given, brackets included, and
    // the lowered copy serves the case-insensitive match.
    entry.value.Replace(WRONG_PATH_DELIMITER, PATH_DELIMITER, 0, true);
    entry.lowerCaseKey = shortcut;
    entry.lowerCaseKey.ToLower();
    entry.keyLength = entry.key.GetLength();
    entry.valueLength = entry.value.GetLength();
    entry.decodeOnly = decodeOnly;
    // A duplicate key is appended, so the earlier entry keeps winning in FindShortcut.
    shortcuts.push_back(std::move(entry));
}

void FileSystem::RemoveShortcut(const char* shortcut) {
    for (auto entry = shortcuts.begin(); entry != shortcuts.end(); ++entry) {
        // The key comparison is case-sensitive, and only the first matching entry is removed.
        if (entry->key == shortcut) {
            shortcuts.erase(entry);
            return;
        }
    }
}

String FileSystem::DecodePath(const char* path) const {
    char buffer[DECODE_BUFFER_SIZE];
    DecodePath(path, buffer);
    return String(buffer);
}

void FileSystem::DecodePath(const char* path, char* buffer, unsigned int bufferSize) const {
    if (buffer == nullptr || bufferSize == 0) {
        return;
    }
    // One byte is kept for the terminator. For example, a shortcut "<data>" with the value
    // "disc/data/" turns "<DATA>\a.bin" into "disc/data/a.bin", because the backslash after the
    // value collapses into its trailing "/".
    const unsigned int limit = bufferSize - 1;
    unsigned int out = 0;
    bool cut = false;
    const char* c = path != nullptr ? path : "";
    while (*c != '\0' && out < limit) {
        if (Filename::IsDelimiter(*c)) {
            // Runs of delimiters collapse, also after a shortcut whose value ends with one.
            if (out == 0 || buffer[out - 1] != '/') {
                buffer[out++] = '/';
            }
            ++c;
            continue;
        }
        if (*c != '<') {
            buffer[out++] = *c++;
            continue;
        }
        // The closing bracket is sought from the second character after the opening one.
        const char* const close = c[1] != '\0' ? std::strchr(c + 2, '>') : nullptr;
        const unsigned int candidateLength =
            close != nullptr ? static_cast<unsigned int>(close - c) + 1 : 0;
        const Shortcut* const shortcut =
            candidateLength != 0 ? FindShortcut(c, candidateLength) : nullptr;
        if (shortcut == nullptr) {
            // For example, "<x>" with no shortcut "x" comes out as "x>".
            ++c;  // an unknown name keeps its text, without the "<"
            continue;
        }
        // The value is clipped to the room left. The clipped copy fills the buffer, which ends the
        // loop.
        const unsigned int count =
            shortcut->valueLength < limit - out ? shortcut->valueLength : limit - out;
        std::memcpy(buffer + out, shortcut->value.c_str(), count);
        out += count;
        cut = count < shortcut->valueLength;
        c += candidateLength;
    }
    buffer[out] = '\0';
    // The warning covers a clipped value as well as path characters never reached.
    if (cut || *c != '\0') {
        Warning("FileSystem::DecodePath: path too long: %s\n", path);
    }
}

const FileSystem::Shortcut* FileSystem::FindShortcut(const char* name,
                                                     unsigned int candidateLength) const {
    for (const Shortcut& shortcut : shortcuts) {
        if (shortcut.keyLength != candidateLength) {
            continue;
        }
        // The brackets themselves are not compared.
        const char* const key = shortcut.lowerCaseKey.c_str();
        bool same = true;
        // Only the characters between the brackets are compared, each path character lowered
        // against the lowered key.
        for (unsigned int i = 1; same && i + 1 < candidateLength; ++i) {
            same = key[i] == StringOps::ToLower(name[i]);
        }
        if (same) {
            return &shortcut;
        }
    }
    return nullptr;
}

void FileSystem::FixPathDelimiters(String& path) {
    path.Replace(WRONG_PATH_DELIMITER, PATH_DELIMITER, 0, true);
    // The replacement is repeated because one pass over a longer run can leave doubles behind; for
    // example "a///b" becomes "a//b" and then "a/b".
    while (path.Find(DOUBLE_PATH_DELIMITER, 0) >= 0) {
        path.Replace(DOUBLE_PATH_DELIMITER, PATH_DELIMITER, 0, true);
    }
}
