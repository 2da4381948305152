/*
 * Reads a sound archive directly from the disc. Open finds and opens the file, then reads its
 * fixed header into mFileReader. LoadHeader and LoadLabelStringData read the info and label chunks
 * into caller buffers. UpdateAvailability sets the archive up once both chunks are loaded and the
 * reader is ready, and shuts it down otherwise. Streams are windows built in caller buffers with
 * placement new: DvdFileStreamSync over the archive's own open file and DvdFileStream over an
 * external file. Each window clamps its seeks and reads to [offset, offset + size].
 */
#include "Library/Sound/wii/VelmoraDvdSoundArchive.h"

#include "Library/Debug/Debug.h"
#include "Library/File/StdFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

// OpenStream and OpenExtStream construct these streams in a buffer of STREAM_BUFFER_SIZE bytes, so
// neither class may outgrow it.
static_assert(sizeof(VelmoraDvdSoundArchive::DvdFileStreamSync) <=
                  VelmoraDvdSoundArchive::STREAM_BUFFER_SIZE,
              "a window on the archive must fit the stream buffer");
static_assert(sizeof(VelmoraDvdSoundArchive::DvdFileStream) <=
                  VelmoraDvdSoundArchive::STREAM_BUFFER_SIZE,
              "a window on an external file must fit the stream buffer");

namespace {

// The window's target for a seek, kept inside [offset, offset + size].
u32 WindowTarget(u32 offset, u32 size, u32 position, s32 seekOffset, u32 origin) {
    // Positions are absolute file offsets. The sum is taken in 64 bits so a negative seekOffset or
    // a large position cannot wrap.
    s64 target = 0;
    if (origin == snd::FileStream::ORIGIN_BEGIN)
        target = s64{offset} + seekOffset;
    else if (origin == snd::FileStream::ORIGIN_CURRENT)
        target = s64{position} + seekOffset;
    else if (origin == snd::FileStream::ORIGIN_END)
        target = s64{offset} + size - seekOffset;
    else
        FatalError("Unsupported Seek origin");
    // For example, with offset 1000 and size 500, BEGIN 100 gives 1100, END 100 gives 1400, and
    // BEGIN 700 is clamped to 1500. A negative target is clamped to 1000.
    return static_cast<u32>(std::clamp<s64>(target, offset, s64{offset} + size));
}

// The length a window read may take: up to the window's end rounded up to 32.
u32 WindowLength(u32 offset, u32 size, u32 position, u32 length) {
    // For example, with offset 1000, size 500, position 1480 and length 64, the end is 1500. Since
    // 1544 passes it, the length becomes RoundUp32(20) = 32. A position at or past 1500 gives 0.
    const u64 end = u64{offset} + size;
    if (position + u64{length} <= end)
        return length;
    return position < end ? VelmoraDvdFileStreamSync::RoundUp32(end - position) : 0;
}

}  // namespace

VelmoraDvdSoundArchive::DvdFileStreamSync::DvdFileStreamSync(const DVDFileInfo* openedFile,
                                                             u32 offset, u32 size)
    : VelmoraDvdFileStreamSync(openedFile, false), mOffset(offset), mSize(size) {
    // The window's size may not exceed the size of the file the stream was opened over.
    if (mSize > VelmoraDvdFileStreamSync::GetSize())
        FatalError("NW4R:Failed assertion mSize <= VelmoraDvdFileStreamSync::GetSize()");
    // Reading starts at the window's first byte and not at byte 0 of the file.
    mFilePosition.position = mOffset;
}

s32 VelmoraDvdSoundArchive::DvdFileStreamSync::Read(void* buf, u32 length) {
    // Alignment is checked on the caller's length before trimming. A trimmed length is always a
    // multiple of 32.
    VelmoraDvdFileStreamSync::CheckBufferAndLength(buf, length);
    const u32 windowLength = WindowLength(mOffset, mSize, mFilePosition.position, length);
    // At or past the window's end, this answers 0 without a disc read.
    if (windowLength == 0)
        return 0;
    return VelmoraDvdFileStreamSync::Read(buf, windowLength);
}

void VelmoraDvdSoundArchive::DvdFileStreamSync::Seek(s32 offset, u32 origin) {
    const u32 target = WindowTarget(mOffset, mSize, mFilePosition.position, offset, origin);
    // The absolute target goes to the base Seek, which also demands a multiple of 4. A window
    // offset or seek offset that breaks that rule ends in its fatal error.
    VelmoraDvdFileStreamSync::Seek(static_cast<s32>(target), ORIGIN_BEGIN);
}

VelmoraDvdSoundArchive::DvdFileStream::DvdFileStream(s32 entryNum, u32 offset, u32 size)
    : snd::DvdLockedFileStream(entryNum), mOffset(offset), mSize(size) {
    if (mSize > snd::DvdLockedFileStream::GetSize())
        FatalError("NW4R:Failed assertion mSize <= ut::DvdLockedFileStream::GetSize()");
    mFilePosition.position = mOffset;
}

s32 VelmoraDvdSoundArchive::DvdFileStream::Read(void* buf, u32 length) {
    VelmoraDvdFileStreamSync::CheckBufferAndLength(buf, length);
    const u32 windowLength = WindowLength(mOffset, mSize, mFilePosition.position, length);
    if (windowLength == 0)
        return 0;
    return snd::DvdLockedFileStream::Read(buf, windowLength);
}

void VelmoraDvdSoundArchive::DvdFileStream::Seek(s32 offset, u32 origin) {
    const u32 target = WindowTarget(mOffset, mSize, mFilePosition.position, offset, origin);
    snd::DvdLockedFileStream::Seek(static_cast<s32>(target), ORIGIN_BEGIN);
}

VelmoraDvdSoundArchive::~VelmoraDvdSoundArchive() {
    // Close also shuts the archive down and clears the reader, so nothing is left set up after
    // destruction.
    Close();
}

bool VelmoraDvdSoundArchive::Open(s32 entryNum) {
    StdFile::CheckDvdDrive(false);
    if (!DVDFastOpen(entryNum, &mFileInfo)) {
        Warning("Cannot open file %d\n", entryNum);
        return false;
    }
    // mOpen is set before reading the header because LoadFileHeader requires it. It stays set even
    // when the header is refused, so Close still closes the file.
    mOpen = true;
    // The header's reader says what is wrong with it; the path, where there is one, names the file.
    return LoadFileHeader();
}

bool VelmoraDvdSoundArchive::Open(const char* filePath) {
    StdFile::CheckDvdDrive(false);
    const s32 entryNum = DVDConvertPathToEntrynum(filePath);
    if (entryNum < 0) {
        Warning("Cannot find file %s\n", filePath);
        return false;
    }
    // The external file root is set even when the archive could not be read.
    const bool opened = Open(entryNum);
    if (!opened) {
        Warning("The sound archive %s cannot be read: the game plays without its sounds\n", filePath);
    }
    const char* slash = std::strrchr(filePath, '/');
    const char* backslash = std::strrchr(filePath, '\\');
    // The later of the two separators marks the end of the directory. For example,
    // wii/Sound/SoundArchive.brsar gives the root wii/Sound.
    const char* separator = std::max(slash, backslash);
    if (separator != nullptr) {
        const size_t length = static_cast<size_t>(separator - filePath);
        // The length must leave room for the terminating zero in root.
        if (length >= FILE_PATH_MAX)
            FatalError("NW4R:Failed assertion i < FILE_PATH_MAX");
        char root[FILE_PATH_MAX];
        std::memcpy(root, filePath, length);
        root[length] = '\0';
        SetExternalFileRoot(root);
    }
    return opened;
}

void VelmoraDvdSoundArchive::Close() {
    if (mOpen)
        DVDClose(&mFileInfo);
    // Both chunk flags and the reader are reset, so a reopened archive must load its info and
    // labels again before UpdateAvailability sets it up.
    mOpen = false;
    mInfoLoaded = false;
    mLabelsLoaded = false;
    mFileReader.Clear();
    Shutdown();
}

bool VelmoraDvdSoundArchive::ReadChunk(void* buffer, u32 offset, u32 size) {
    // Priority 2 matches the default read priority of the streams.
    if (!DVDReadAsyncPrio(&mFileInfo, buffer, static_cast<s32>(size), static_cast<s32>(offset),
                          nullptr, 2))
        return false;
    // A read that ends but moves fewer bytes than asked still counts as a failure.
    return VelmoraDvdFileStreamSync::WaitForRead(&mFileInfo) == DVD_STATE_END && mFileInfo.cb.transferredSize == size;
}

bool VelmoraDvdSoundArchive::LoadFileHeader() {
    if (!mOpen)
        FatalError("NW4R:Failed assertion mOpen");
    // Disc reads need a 32-byte-aligned buffer, as CheckBufferAndLength requires of every stream
    // read.
    alignas(32) u8 header[snd::ARCHIVE_HEADER_SIZE];
    // A file shorter than the header is refused before anything is read.
    if (mFileInfo.length < snd::ARCHIVE_HEADER_SIZE || !ReadChunk(header, 0, sizeof header)) {
        Error("Sound archive refused: it has no header\n");
        return false;
    }
    // The reader gets the whole file's length, so it can check the archive's records against it.
    return mFileReader.Init(header, mFileInfo.length);
}

bool VelmoraDvdSoundArchive::LoadHeader(void* buffer, u32 size) {
    if (!mOpen)
        FatalError("NW4R:Failed assertion mOpen");
    const u32 chunkSize = mFileReader.GetInfoChunkSize();
    // A zero chunk size from the reader fails without reading anything.
    if (chunkSize == 0)
        return false;
    if (size < chunkSize) {
        Warning("DvdSoundArchive::LoadHeader buffer size is too small.\n");
        return false;
    }
    if (reinterpret_cast<std::uintptr_t>(buffer) % 32 != 0)
        FatalError("NW4R:Alignment Error(0x%x)\nbuffer must be aligned to 32 bytes boundary.",
                   static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(buffer)));
    u8* chunk = static_cast<u8*>(buffer);
    // The flag is true only when the chunk was read in full and the reader accepted it. A failed
    // reload clears it, and UpdateAvailability then shuts the archive down.
    mInfoLoaded = ReadChunk(chunk, mFileReader.GetInfoChunkOffset(), chunkSize) &&
                  mFileReader.SetInfoChunk(chunk, chunkSize);
    UpdateAvailability();
    return mInfoLoaded;
}

bool VelmoraDvdSoundArchive::LoadLabelStringData(void* buffer, u32 size) {
    if (!mOpen)
        FatalError("NW4R:Failed assertion mOpen");
    const u32 chunkSize = mFileReader.GetLabelStringChunkSize();
    if (chunkSize == 0)
        return false;
    if (size < chunkSize) {
        Warning("DvdSoundArchive::LoadLabelStringData buffer size is too small.");
        return false;
    }
    if (reinterpret_cast<std::uintptr_t>(buffer) % 32 != 0)
        FatalError("NW4R:Alignment Error(0x%x)\nbuffer must be aligned to 32 bytes boundary.",
                   static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(buffer)));
    u8* chunk = static_cast<u8*>(buffer);
    mLabelsLoaded = ReadChunk(chunk, mFileReader.GetLabelStringChunkOffset(), chunkSize) &&
                    mFileReader.SetStringChunk(chunk, chunkSize);
    UpdateAvailability();
    return mLabelsLoaded;
}

void VelmoraDvdSoundArchive::UpdateAvailability() {
    // This runs after either chunk loads. Setup happens only after the second one succeeds, and
    // any failure takes the archive down again.
    if (mInfoLoaded && mLabelsLoaded && mFileReader.IsReady())
        Setup(&mFileReader);
    else
        Shutdown();
}

// No file of the archive is kept in memory, so there is no address to give. Files are reached
// through the streams.
const void* VelmoraDvdSoundArchive::detail_GetFileAddress(u32 /*fileId*/) const {
    return nullptr;
}

const void* VelmoraDvdSoundArchive::detail_GetWaveDataFileAddress(u32 /*fileId*/) const {
    return nullptr;
}

snd::FileStream* VelmoraDvdSoundArchive::OpenStream(void* buffer, int size, u32 begin, u32 length) {
    // The buffer must hold a whole stream object, because the stream is constructed inside it.
    if (!mOpen || size < STREAM_BUFFER_SIZE || buffer == nullptr)
        return nullptr;
    // The window comes from the archive, whose records the reader checked against the file.
    if (u64{begin} + length > mFileInfo.length)
        return nullptr;
    // The stream lives in the caller's buffer and is made with closeEnable false, so it never
    // closes the archive's file record.
    return new (buffer) DvdFileStreamSync(&mFileInfo, begin, length);
}

snd::FileStream* VelmoraDvdSoundArchive::OpenExtStream(void* buffer, int size,
                                                       const char* extFilePath, u32 begin,
                                                       u32 length) {
    if (!mOpen || size < STREAM_BUFFER_SIZE)
        return nullptr;
    const s32 entryNum = DVDConvertPathToEntrynum(extFilePath);
    if (entryNum < 0) {
        Warning("OpenExtStream: Cannot open file \"%s\"", extFilePath);
        return nullptr;
    }
    if (buffer == nullptr)
        return nullptr;
    // The window is named by the archive but the file is another: a window beyond that
    // file's end is refused here rather than stopping the program.
    DVDFileInfo probe;
    // The external file is opened only to learn its length and is closed at once. The stream then
    // opens it again by entry number.
    if (!DVDFastOpen(entryNum, &probe))
        return nullptr;
    const u32 fileLength = probe.length;
    DVDClose(&probe);
    if (u64{begin} + length > fileLength) {
        Warning("OpenExtStream: \"%s\" is shorter than its stream\n", extFilePath);
        return nullptr;
    }
    // This length check keeps the DvdFileStream constructor from reaching its fatal error for a
    // window larger than the file.
    return new (buffer) DvdFileStream(entryNum, begin, length);
}
