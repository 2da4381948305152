#pragma once
#include "Console/bink/BinkAudio.h"
#include "Console/bink/BinkClock.h"
#include "Console/bink/BinkDiscInput.h"
#include "Console/bink/BinkPictureConverter.h"

#include <deque>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct BINK;
struct BINKFRAMEBUFFERS;

// One open video behind the codec's calls: the demuxer over the disc input, the picture
// decoder, the sound track and the clock. It fills the public BINK record it belongs to.
class BinkVideo {
public:
    struct Settings {
        u32 ioBytes;
        u32 soundTrack;
        BinkSoundOutput* sound;
    };

    explicit BinkVideo(BINK& bink) : bink(bink) {}
    ~BinkVideo();
    BinkVideo(const BinkVideo&) = delete;
    BinkVideo& operator=(const BinkVideo&) = delete;

    // False with the reason in `error`.
    bool Open(const char* name, const Settings& settings, OSTime now, const char*& error);

    bool Wait(OSTime now) const;
    bool ShouldSkip(OSTime now) const;
    void DoFrame();
    void NextFrame();
    void Goto(u32 frame, OSTime now);
    void Pause(bool pause, OSTime now);
    void SetVolume(s32 volume) { audio.SetVolume(volume); }
    void GetFrameBuffersInfo(BINKFRAMEBUFFERS& buffers) const;
    void RegisterFrameBuffers(BINKFRAMEBUFFERS* buffers) { frameBuffers = buffers; }

private:
    bool OpenPicture(const char*& error);
    void ReadFormat();
    // The next picture in decoding order into `picture`; false at the end or after a
    // read error.
    bool DecodePicture();
    // Reads the next packet of the file: sound goes to the track, pictures wait in `pictures`.
    // False when the disc refused the read; at the end of the file the sound is drained.
    bool ReadPacket();
    // Sound reaches the mix only as packets are read. Read on demand of the picture alone, the
    // track would hold barely a frame more than the picture shown, and any late frame would
    // let the mix run dry for a period: the file is read ahead until the track holds
    // SOUND_LEAD_SECONDS more than the picture due.
    void ReadSoundAhead();
    double PictureTime(u32 frame) const;
    void DropWaitingPictures();
    // The frame number (from 1) of the picture just decoded.
    u32 FrameNumberOf(const AVFrame* frame) const;
    void WritePlanes(const AVFrame* decoded);

    BINK& bink;
    // For the reports: the codec's caller sees only the record.
    std::string path;
    BinkDiscInput input;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    BinkPictureConverter converter;
    BinkAudio audio;
    BinkClock clock;
    BINKFRAMEBUFFERS* frameBuffers = nullptr;
    // Picture packets read ahead of their decoding, in file order.
    std::deque<AVPacket*> pictures;
    bool hasAlpha = false;
    bool endOfFile = false;
    bool draining = false;
    // The number of the frame last decoded (0: none since the open or the seek).
    u32 decodedFrame = 0;
    // Pictures decoded since the open or the seek: the frame number of streams without
    // timestamps.
    u32 decodedCount = 0;
};
