/*
 * Entry points for logging, file readers, whole-file loading and the rebasing of ready memory
 * images. GrannyReadEntireFile opens a reader through the default open callback and pulls every
 * byte into a vector. It wraps that vector in a Gr2MemoryReader for Gr2Reader, which yields an
 * owned Gr2File or null, and closes the reader either way. The open callback is process-wide
 * atomic state and must be set before any open. Each refusal is reported through KitLog before
 * null or false is returned.
 */
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Gr2Reader/TreeCheck.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/KitRebase.h"

#include <atomic>
#include <vector>

namespace {

// Read by every thread that opens files; while it is null, GrannyOpenFileReader makes no reader
// and logs every open as failed.
std::atomic<GrannyOpenFileReaderCallback> defaultOpenCallback{nullptr};

// No model file comes near this; a reader that never ends must not take all memory.
constexpr u32 MAX_READER_BYTES = 256u * 1024u * 1024u;
constexpr u32 READ_CHUNK = 64u * 1024u;

// Grows the vector by 64 KiB before each read so the callback always writes into owned room, and a
// short read ends the file. A 100000-byte file takes a read of 65536 and then one of 34464,
// leaving 100000 bytes; a file of exactly 65536 bytes ends on a second read of 0. Returns false
// once 4096 full chunks have been read.
bool ReadToEnd(GrannyFileReader* reader, std::vector<u8>& bytes) {
    u32 position = 0;
    for (;;) {
        if (position >= MAX_READER_BYTES) {
            return false;
        }
        bytes.resize(position + READ_CHUNK);
        const u32 read = reader->ReadAtMostCallback(__FILE__, __LINE__, reader, position, READ_CHUNK,
                                                    bytes.data() + position);
        // A count above the request would move position past the buffer's end, so it is refused.
        if (read > READ_CHUNK) {
            return false;
        }
        position += read;
        if (read < READ_CHUNK) {
            bytes.resize(position);
            return true;
        }
    }
}

}  // namespace

void GrannySetLogCallback(const GrannyLogCallback* callback) {
    // A null pointer installs an empty callback in place of the previous one.
    KitLog::Install(callback != nullptr ? *callback : GrannyLogCallback{});
}

const char* GrannyGetLogMessageTypeString(int type) { return KitLog::TypeName(type); }

const char* GrannyGetLogMessageOriginString(int origin) { return KitLog::OriginName(origin); }

void GrannySetDefaultFileReaderOpenCallback(GrannyOpenFileReaderCallback open) { defaultOpenCallback = open; }

void GrannyInitializeFileReader(const char* sourceFileName, int sourceLineNumber,
                                GrannyCloseFileReaderCallback close, GrannyReadAtMostCallback read,
                                GrannyFileReader* reader) {
    if (reader == nullptr) {
        return;
    }
    reader->SourceFileName = sourceFileName;
    reader->SourceLineNumber = sourceLineNumber;
    reader->CloseFileReaderCallback = close;
    reader->ReadAtMostCallback = read;
}

GrannyFileReader* GrannyOpenFileReader(const char* sourceFileName, int sourceLineNumber, const char* filename) {
    const GrannyOpenFileReaderCallback open = defaultOpenCallback.load();
    GrannyFileReader* reader = open != nullptr ? open(sourceFileName, sourceLineNumber, filename) : nullptr;
    if (reader == nullptr) {
        KitLog::Send(KitLog::TYPE_ERROR, KitLog::ORIGIN_FILE_OPENING, sourceFileName, sourceLineNumber,
                     "A file could not be opened for reading");
    }
    return reader;
}

void GrannyCloseFileReader(GrannyFileReader* reader) {
    if (reader != nullptr && reader->CloseFileReaderCallback != nullptr) {
        reader->CloseFileReaderCallback(__FILE__, __LINE__, reader);
    }
}

Gr2File* GrannyReadEntireFileFromReader(Gr2FileReader& reader) {
    // release hands ownership to the caller, who gives the file back with GrannyFreeFile.
    Gr2File* file = Gr2Reader::ReadEntireFileFromReader(reader).release();
    if (file == nullptr) {
        KitLog::Send(KitLog::TYPE_ERROR, KitLog::ORIGIN_FILE_READING, __FILE__, __LINE__,
                     "A model file was refused: its header, sections or fix-ups do not hold together");
    }
    return file;
}

Gr2File* GrannyReadEntireFileFromReader(GrannyFileReader* reader) {
    std::vector<u8> bytes;
    if (reader == nullptr || reader->ReadAtMostCallback == nullptr || !ReadToEnd(reader, bytes)) {
        KitLog::Send(KitLog::TYPE_ERROR, KitLog::ORIGIN_FILE_READING, __FILE__, __LINE__,
                     "A reader gave no readable file");
        return nullptr;
    }
    // Built only after ReadToEnd succeeded, so its size is the reader's full length.
    Gr2MemoryReader memory(bytes.data(), bytes.size());
    return GrannyReadEntireFileFromReader(memory);
}

Gr2File* GrannyReadEntireFile(const char* filename) {
    GrannyFileReader* reader = GrannyOpenFileReader(__FILE__, __LINE__, filename);
    if (reader == nullptr) {
        return nullptr;
    }
    Gr2File* file = GrannyReadEntireFileFromReader(reader);
    // Closed whether or not the read produced a file.
    GrannyCloseFileReader(reader);
    return file;
}

// Converts offsets in place with KitRebase, then checks the converted tree with TreeCheck over a
// LoadedMemory holding only this image. A null image or base, or rebaseStrings false, gets the
// same refusal as an offset outside the image.
bool GrannyRebasePointers(const DataTypeDefinition* type, void* image, std::size_t imageSize, const void* base,
                          bool rebaseStrings) {
    u8* const bytes = static_cast<u8*>(image);
    if (bytes == nullptr || base == nullptr || !rebaseStrings ||
        !KitRebase(bytes, imageSize, static_cast<const u8*>(base)).RebaseRoot(type)) {
        KitLog::Send(KitLog::TYPE_ERROR, KitLog::ORIGIN_REBASING, __FILE__, __LINE__,
                     "A memory image was refused: a stored offset lies outside it");
        return false;
    }
    LoadedMemory memory;
    memory.Add(bytes, imageSize);
    if (!TreeCheck(memory).CheckRoot(type, bytes)) {
        KitLog::Send(KitLog::TYPE_ERROR, KitLog::ORIGIN_REBASING, __FILE__, __LINE__,
                     "A memory image was refused: its tree does not hold together");
        return false;
    }
    return true;
}

Gr2FileInfo* GrannyGetFileInfo(Gr2File* file) { return file != nullptr ? Gr2Reader::GetFileInfo(*file) : nullptr; }

// Deletes a file returned by the reading functions; deleting null does nothing.
void GrannyFreeFile(Gr2File* file) { delete file; }
