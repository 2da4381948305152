#pragma once
#include "Console/snd/DvdLockedFileStream.h"
#include "Console/snd/SoundArchive.h"
#include "Console/snd/SoundArchiveFileReader.h"
#include "Library/Sound/wii/VelmoraDvdFileStreamSync.h"

// The sound archive on the disc. Nothing of it is kept in memory but its information and
// label chunks (in buffers of the caller's); sample data and streams are read through file
// streams over windows of the archive file, or of external stream files named relative to the
// archive's folder. The archive is read from outside: its reader checks every size, offset,
// count and label (SoundArchiveFileReader), and an archive that fails is refused and offers
// no sound.
class VelmoraDvdSoundArchive : public snd::SoundArchive {
public:
    // The bytes a stream object needs (a window on the archive or on an external file).
    static constexpr int STREAM_BUFFER_SIZE = 120;

    // A window [offset, offset + size) of the archive file, read with the archive's own file
    // record, which it does not close.
    class DvdFileStreamSync : public VelmoraDvdFileStreamSync {
    public:
        DvdFileStreamSync(const DVDFileInfo* openedFile, u32 offset, u32 size);
        // Reads stop at the window's end, rounded up to 32 bytes.
        s32 Read(void* buf, u32 length) override;
        u32 GetSize() const override { return mSize; }
        // Origin 0 from the window's start, 1 from the position, 2 back from the window's end;
        // the target is kept inside the window.
        void Seek(s32 offset, u32 origin) override;
        u32 Tell() const override { return mFilePosition.position - mOffset; }

    private:
        u32 mOffset;
        u32 mSize;
    };

    // The same window on an external file, opened by entry number and closed with the stream.
    class DvdFileStream : public snd::DvdLockedFileStream {
    public:
        DvdFileStream(s32 entryNum, u32 offset, u32 size);
        s32 Read(void* buf, u32 length) override;
        u32 GetSize() const override { return mSize; }
        void Seek(s32 offset, u32 origin) override;
        u32 Tell() const override { return mFilePosition.position - mOffset; }

    private:
        u32 mOffset;
        u32 mSize;
    };

    VelmoraDvdSoundArchive() = default;
    ~VelmoraDvdSoundArchive() override;

    // Opens the archive (waiting while the drive reports an error) and reads and checks its
    // header; false, with a warning, for a missing file or a refused header.
    bool Open(s32 entryNum);
    // As Open(entryNum); the folder of the path becomes the external file root.
    bool Open(const char* filePath);
    void Close();
    bool IsOpen() const { return mOpen; }

    bool LoadFileHeader();
    // The information chunk and the label strings into the caller's buffers of at least their
    // chunk's size (the reader's GetInfoChunkSize, GetLabelStringChunkSize). Once both are in,
    // the archive offers its sounds.
    bool LoadHeader(void* buffer, u32 size);
    bool LoadLabelStringData(void* buffer, u32 size);
    const snd::SoundArchiveFileReader& GetFileReader() const { return mFileReader; }

    const void* detail_GetFileAddress(u32 fileId) const override;
    const void* detail_GetWaveDataFileAddress(u32 fileId) const override;
    int detail_GetRequiredStreamBufferSize() const override { return STREAM_BUFFER_SIZE; }
    snd::FileStream* OpenStream(void* buffer, int size, u32 begin, u32 length) override;
    snd::FileStream* OpenExtStream(void* buffer, int size, const char* extFilePath, u32 begin,
                                   u32 length) override;

private:
    // Reads [offset, offset + size) of the archive into buffer (aligned to 32) at priority 2.
    bool ReadChunk(void* buffer, u32 offset, u32 size);
    void UpdateAvailability();

    snd::SoundArchiveFileReader mFileReader;
    DVDFileInfo mFileInfo;
    bool mOpen = false;
    bool mInfoLoaded = false;
    bool mLabelsLoaded = false;
};
