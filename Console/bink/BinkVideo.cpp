/*
 * Plays one video file through FFmpeg behind the Bink-style header and frame buffers. Open sets up
 * the disc input, the demuxer, the picture decoder and an optional sound track, then fills the
 * header and starts the clock. DoFrame reads packets, queuing picture packets and sending sound
 * packets straight to the audio. It then decodes until a picture at or past the current frame,
 * which it writes into the next frame buffer. The clock answers Wait and ShouldSkip, NextFrame
 * advances the frame number, and Goto seeks and resets the decoder, sound, queue and clock
 * together.
 */
#include "Console/bink/BinkVideo.h"

#include "Console/bink/Bink.h"
#include "Console/bink/BinkPlaneWriter.h"
#include "Console/gx/DCache.h"
#include "Console/os/OSReport.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {

u32 ChromaSide(u32 side) { return (side + 1) / 2; }

// Enough to ride out a late frame and a mix period or two.
constexpr double SOUND_LEAD_SECONDS = 0.25;
// Picture packets read ahead at most, so a file whose sound lies far behind its pictures
// costs bounded memory.
constexpr size_t MAX_WAITING_PICTURES = 64;

}  // namespace

BinkVideo::~BinkVideo() {
    // Queued picture packets belong to this object and are freed before the decoder and the
    // demuxer go.
    DropWaitingPictures();
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

bool BinkVideo::Open(const char* name, const Settings& settings, OSTime now, const char*& error) {
    path = name;
    if (!input.Open(name, settings.ioBytes)) {
        error = "the file cannot be opened";
        return false;
    }
    format = avformat_alloc_context();
    if (format == nullptr) {
        error = "out of memory";
        return false;
    }
    format->pb = input.Context();
    // With custom I/O flagged, closing the demuxer leaves pb alone; the disc input frees it.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure the context is freed and the pointer cleared; the disc input stays ours.
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0 ||
        avformat_find_stream_info(format, nullptr) < 0) {
        error = input.HasFailed() ? "the disc could not be read" : "no video format recognised";
        // ReadError is set only when the disc itself failed, not for an unknown format.
        bink.ReadError = input.HasFailed() ? 1 : 0;
        return false;
    }
    videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // OpenPicture writes its own message, which is kept unless no stream was found.
    if (videoStream < 0 || !OpenPicture(error)) {
        error = videoStream < 0 ? "no picture stream" : error;
        return false;
    }
    u32 audioIndex = 0;
    // settings.soundTrack counts audio streams only, so 1 picks the second audio stream; the
    // counter is compared before it is incremented.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && audioIndex++ == settings.soundTrack) {
            audioStream = int(i);
        }
    }
    // A sound track that cannot open leaves the video silent rather than failing Open.
    if (audioStream >= 0 && !audio.Open(format->streams[audioStream], settings.sound)) {
        audioStream = -1;
    }
    // ReadFormat needs the opened codec, and the clock needs the rate ReadFormat sets.
    ReadFormat();
    bink.FrameNum = 1;
    clock.Start(bink.FrameRate, bink.FrameRateDiv, 1, now);
    return true;
}

bool BinkVideo::OpenPicture(const char*& error) {
    const AVStream* stream = format->streams[videoStream];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    codec = decoder != nullptr ? avcodec_alloc_context3(decoder) : nullptr;
    picture = av_frame_alloc();
    packet = av_packet_alloc();
    if (codec == nullptr || picture == nullptr || packet == nullptr ||
        avcodec_parameters_to_context(codec, stream->codecpar) < 0 || avcodec_open2(codec, decoder, nullptr) < 0) {
        error = "the picture cannot be decoded";
        return false;
    }
    if (codec->width <= 0 || codec->height <= 0) {
        error = "the picture has no size";
        return false;
    }
    // hasAlpha chooses the converter's target and whether GetFrameBuffersInfo offers an alpha
    // plane.
    hasAlpha = BinkPictureConverter::HasAlpha(codec->pix_fmt);
    return true;
}

void BinkVideo::ReadFormat() {
    const AVStream* stream = format->streams[videoStream];
    AVRational rate = stream->avg_frame_rate;
    // The rate falls back from the average rate to r_frame_rate and then to 30/1.
    if (rate.num <= 0 || rate.den <= 0) {
        rate = stream->r_frame_rate;
    }
    if (rate.num <= 0 || rate.den <= 0) {
        rate = AVRational{30, 1};
    }
    bink.Width = u32(codec->width);
    bink.Height = u32(codec->height);
    bink.FrameRate = u32(rate.num);
    bink.FrameRateDiv = u32(rate.den);
    // The count comes from the stream's frame count, else its duration in frames, else the file's
    // duration: 10 s at 30/1 gives 300. The clamp keeps at least 1, so Goto's range is never
    // empty.
    s64 frames = stream->nb_frames;
    if (frames <= 0 && stream->duration > 0) {
        frames = av_rescale_q(stream->duration, stream->time_base, av_inv_q(rate));
    } else if (frames <= 0 && format->duration > 0) {
        frames = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, av_inv_q(rate));
    }
    bink.Frames = u32(std::clamp<s64>(frames, 1, 0x7FFFFFFF));
}

bool BinkVideo::DecodePicture() {
    for (;;) {
        // Each pass feeds the decoder one input, until it yields a picture or can take no more.
        const int received = avcodec_receive_frame(codec, picture);
        if (received == 0) {
            ++decodedCount;
            return true;
        }
        // Once draining no more input can be sent, so any result other than a picture ends
        // decoding.
        if (received != AVERROR(EAGAIN) || draining) {
            return false;
        }
        if (!pictures.empty()) {
            AVPacket* next = pictures.front();
            pictures.pop_front();
            // Packets already queued go first, so those read while fetching sound ahead are
            // decoded in order.
            avcodec_send_packet(codec, next);
            av_packet_free(&next);
        } else if (endOfFile) {
            // What the decoder holds still comes out.
            draining = true;
            avcodec_send_packet(codec, nullptr);
        } else if (!ReadPacket()) {
            bink.ReadError = 1;
            return false;
        }
    }
}

bool BinkVideo::ReadPacket() {
    if (av_read_frame(format, packet) < 0) {
        if (input.HasFailed()) {
            return false;
        }
        endOfFile = true;
        // The sound is drained at the end of the file so its last samples reach the track.
        audio.Drain();
        return true;
    }
    if (packet->stream_index == videoStream) {
        // The data moves into a new packet so packet can be reused for the next read; if that
        // allocation fails, the picture packet is not kept.
        AVPacket* kept = av_packet_alloc();
        if (kept != nullptr) {
            av_packet_move_ref(kept, packet);
            pictures.push_back(kept);
        }
    } else if (packet->stream_index == audioStream) {
        audio.Decode(packet);
    }
    av_packet_unref(packet);
    return true;
}

void BinkVideo::ReadSoundAhead() {
    if (audioStream < 0) {
        return;
    }
    // Reads until the sound reaches 0.25 s past the current frame's time: frame 31 at 30/1 wants
    // sound up to start + 1.25 s. It also stops at the end of the file or at 64 waiting picture
    // packets.
    const double wanted = PictureTime(bink.FrameNum) + SOUND_LEAD_SECONDS;
    // A read the disc refuses here is met again when the picture needs the file.
    while (!endOfFile && pictures.size() < MAX_WAITING_PICTURES && audio.GetQueuedUntil() < wanted &&
           ReadPacket()) {
    }
}

// The time of a frame (from 1) on the file's clock, in seconds.
double BinkVideo::PictureTime(u32 frame) const {
    const AVStream* stream = format->streams[videoStream];
    // The stream's start time, when known, moves every frame time by the same amount.
    const double start = stream->start_time != AV_NOPTS_VALUE ? double(stream->start_time) * av_q2d(stream->time_base)
                                                              : 0.0;
    // Frame 1 falls on the start; frame 61 at 30000/1001 falls 60 * 1001 / 30000, about 2.002 s,
    // after it.
    return start + double(frame - 1) * double(bink.FrameRateDiv) / double(bink.FrameRate);
}

void BinkVideo::DropWaitingPictures() {
    for (AVPacket*& waiting : pictures) {
        av_packet_free(&waiting);
    }
    pictures.clear();
}

u32 BinkVideo::FrameNumberOf(const AVFrame* frame) const {
    const AVStream* stream = format->streams[videoStream];
    const s64 timestamp = frame->best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE) {
        // Without a timestamp, the count of pictures decoded since the last seek stands in as the
        // frame number.
        return decodedCount;
    }
    const s64 start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const double seconds = double(timestamp - start) * av_q2d(stream->time_base);
    // For example, 2.0 s at 30/1 rounds to index 60, which is frame 61; a time before the start
    // gives frame 1.
    const double index = std::llround(seconds * bink.FrameRate / double(bink.FrameRateDiv));
    return u32(std::max(0.0, index)) + 1;
}

void BinkVideo::DoFrame() {
    // Stops after an error or damage, or when the picture already written reaches the current
    // frame; decodedFrame is 0 when nothing has been decoded since the last seek.
    if (bink.ReadError != 0 || bink.Damaged != 0 || (decodedFrame != 0 && decodedFrame >= bink.FrameNum)) {
        return;
    }
    // Sound is read ahead first, so it stays ahead even while pictures come from packets already
    // queued.
    ReadSoundAhead();
    while (DecodePicture()) {
        decodedFrame = FrameNumberOf(picture);
        // Pictures before the current frame, as after a backward seek or a skip, are decoded and
        // dropped.
        const bool due = decodedFrame >= bink.FrameNum;
        if (due) {
            WritePlanes(picture);
        }
        av_frame_unref(picture);
        if (due) {
            return;
        }
    }
    // The loop ended without a due picture because the decoder ran dry or the disc failed; only
    // the first case marks the video damaged.
    if (bink.ReadError == 0) {
        // Without a word the caller would hold the last picture for the rest of the length the
        // header claims, which a damaged header may make endless.
        bink.Damaged = 1;
        OSReportWarning("bink: %s: the picture ends after frame %u of the %u its header counts\n", path.c_str(),
                        decodedFrame, bink.Frames);
    }
}

bool BinkVideo::Wait(OSTime now) const {
    return clock.IsEarly(bink.FrameNum, now);
}

bool BinkVideo::ShouldSkip(OSTime now) const {
    return clock.IsLate(bink.FrameNum, now);
}

void BinkVideo::NextFrame() {
    // FrameNum stays at the last frame once it gets there.
    if (bink.FrameNum < bink.Frames) {
        ++bink.FrameNum;
    }
}

void BinkVideo::Goto(u32 frame, OSTime now) {
    if (bink.ReadError != 0) {
        return;
    }
    // The frame is clamped into 1 to Frames.
    frame = std::clamp<u32>(frame, 1, bink.Frames);
    const AVStream* stream = format->streams[videoStream];
    const s64 start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational frameTime{s32(bink.FrameRateDiv), s32(bink.FrameRate)};
    // For example, frame 61 at 30/1 with a 1/1000 time base targets start + 2000.
    const s64 target = start + av_rescale_q(frame - 1, frameTime, stream->time_base);
    // A backward seek lands on a key frame at or before the target, and DoFrame decodes forward
    // from there, dropping earlier pictures.
    av_seek_frame(format, videoStream, target, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec);
    // All state from before the seek is dropped so no old picture or sound follows the new frame;
    // decodedFrame 0 lets DoFrame decode again.
    audio.Flush();
    DropWaitingPictures();
    endOfFile = false;
    draining = false;
    decodedFrame = 0;
    decodedCount = 0;
    bink.FrameNum = frame;
    // Restarting the clock makes the frame sought due at once.
    clock.Start(bink.FrameRate, bink.FrameRateDiv, frame, now);
}

void BinkVideo::Pause(bool pause, OSTime now) {
    clock.Pause(pause, now);
    // The clock and the sound pause together so they stay in step.
    audio.Pause(pause);
    bink.Paused = pause ? 1 : 0;
}

void BinkVideo::GetFrameBuffersInfo(BINKFRAMEBUFFERS& buffers) const {
    // Buffer pointers stay null here; WritePlanes skips any plane whose Buffer is still null.
    buffers = BINKFRAMEBUFFERS{};
    buffers.TotalFrames = BINKMAXFRAMEBUFFERS;
    buffers.YABufferWidth = bink.Width;
    buffers.YABufferHeight = bink.Height;
    // ChromaSide rounds up, so a width of 101 gives 51 chroma columns.
    buffers.cRcBBufferWidth = ChromaSide(bink.Width);
    buffers.cRcBBufferHeight = ChromaSide(bink.Height);
    // Pitches are the padded widths that match BinkPlaneWriter's tile layout.
    const u32 lumaPitch = BinkPlaneWriter::PaddedWidth(bink.Width);
    const u32 chromaPitch = BinkPlaneWriter::PaddedWidth(buffers.cRcBBufferWidth);
    for (BINKFRAMEPLANESET& set : buffers.Frames) {
        set.YPlane = BINKPLANE{1, nullptr, lumaPitch};
        set.cRPlane = BINKPLANE{1, nullptr, chromaPitch};
        set.cBPlane = BINKPLANE{1, nullptr, chromaPitch};
        set.APlane = BINKPLANE{hasAlpha ? 1 : 0, nullptr, hasAlpha ? lumaPitch : 0};
    }
}

void BinkVideo::WritePlanes(const AVFrame* decoded) {
    if (frameBuffers == nullptr || frameBuffers->TotalFrames <= 0) {
        return;
    }
    const AVFrame* frame = converter.Convert(decoded, hasAlpha);
    if (frame == nullptr) {
        return;
    }
    const u32 total = u32(std::min(frameBuffers->TotalFrames, BINKMAXFRAMEBUFFERS));
    // Writes into the buffer after the current one, wrapping around: with 2 buffers and FrameNum 1
    // the next is 0. FrameNum moves only after the write.
    const u32 next = (frameBuffers->FrameNum + 1) % total;
    const BINKFRAMEPLANESET& set = frameBuffers->Frames[next];
    // The smaller of the header's size and the picture's is used, so the writes stay inside planes
    // sized from the header.
    const u32 width = std::min<u32>(bink.Width, u32(frame->width));
    const u32 height = std::min<u32>(bink.Height, u32(frame->height));
    const struct {
        const BINKPLANE& plane;
        int index;
        u32 width;
        u32 height;
    } planes[] = {{set.YPlane, 0, width, height},
                  {set.cBPlane, 1, ChromaSide(width), ChromaSide(height)},
                  {set.cRPlane, 2, ChromaSide(width), ChromaSide(height)},
                  {set.APlane, 3, width, height}};
    // Planes follow FFmpeg's order Y, Cb, Cr, A; a plane that is not allocated, has no buffer, or
    // is missing from the picture is skipped.
    for (const auto& p : planes) {
        if (p.plane.Allocate == 0 || p.plane.Buffer == nullptr || frame->data[p.index] == nullptr) {
            continue;
        }
        u8* out = static_cast<u8*>(p.plane.Buffer);
        BinkPlaneWriter::Write(frame->data[p.index], frame->linesize[p.index], p.width, p.height, out);
        // The written bytes are flushed from the data cache so the graphics hardware reads them
        // from memory.
        DCFlushRange(out, BinkPlaneWriter::PlaneBytes(p.width, p.height));
    }
    frameBuffers->FrameNum = next;
}
