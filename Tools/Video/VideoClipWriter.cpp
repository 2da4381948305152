/*
 * Writes a generated test clip as an AVI through FFmpeg. Write checks the spec, creates the AVI
 * muxer and opens a picture encoder: FFV1 for lossless, alpha or full chroma, MPEG-4 otherwise.
 * With sound it also opens a 48 kHz stereo PCM encoder. It then opens the file and writes the
 * header. WriteStreams fills one reusable picture frame per clip frame, encodes it and interleaves
 * enough sound packets to keep up, while Drain moves finished packets into the muxer.
 */
#include "Tools/Video/VideoClipWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace {

constexpr int SOUND_RATE = 48000;
constexpr int SOUND_FRAME = 1024;

struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// The file is closed only if it was opened, since the context exists before avio_open.
struct OutputFree {
    void operator()(AVFormatContext* f) const {
        if (f->pb != nullptr) {
            avio_closep(&f->pb);
        }
        avformat_free_context(f);
    }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Members are destroyed in reverse order, so both encoders are freed before the format context;
// the stream pointers belong to that context.
struct Output {
    std::unique_ptr<AVFormatContext, OutputFree> format;
    Codec picture;
    Codec sound;
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
};

bool OpenPicture(Output& out, const VideoClipSpec& layout, std::string& error) {
    // Any of these three options selects FFV1, a lossless codec, so colours come back exactly.
    const bool lossless = layout.lossless || layout.withAlpha || layout.fullChroma;
    const AVCodec* encoder = avcodec_find_encoder(lossless ? AV_CODEC_ID_FFV1 : AV_CODEC_ID_MPEG4);
    if (encoder == nullptr) {
        error = "no picture encoder";
        return false;
    }
    out.picture.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = out.picture.get();
    c->width = layout.width;
    c->height = layout.height;
    // Example: rate 30 and divisor 1 give a time base of 1/30 second, so a frame's pts is its
    // index.
    c->time_base = AVRational{layout.divisor, layout.rate};
    c->framerate = AVRational{layout.rate, layout.divisor};
    c->pix_fmt = layout.withAlpha ? AV_PIX_FMT_YUVA420P : (layout.fullChroma ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P);
    c->gop_size = 12;
    if (!lossless) {
        // Near-lossless, so that flat colours come back within a step or two.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // A fixed quantiser of 2, given in lambda units.
        c->global_quality = FF_QP2LAMBDA * 2;
    }
    // Containers that want codec headers up front get them as extradata, which the stream
    // parameters then carry.
    if ((out.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(c, encoder, nullptr) < 0) {
        error = "the picture encoder refuses the clip's format";
        return false;
    }
    out.pictureStream = avformat_new_stream(out.format.get(), nullptr);
    out.pictureStream->time_base = c->time_base;
    out.pictureStream->avg_frame_rate = c->framerate;
    // The muxer may still change the stream's time base when the header is written; Drain rescales
    // for that.
    avcodec_parameters_from_context(out.pictureStream->codecpar, c);
    return true;
}

bool OpenSound(Output& out, std::string& error) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (encoder == nullptr) {
        error = "no sound encoder";
        return false;
    }
    out.sound.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = out.sound.get();
    c->sample_rate = SOUND_RATE;
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    // A time base of one sample, so a sound frame's pts is the index of its first sample.
    c->time_base = AVRational{1, SOUND_RATE};
    av_channel_layout_default(&c->ch_layout, 2);
    if (avcodec_open2(c, encoder, nullptr) < 0) {
        error = "the sound encoder refuses the clip's format";
        return false;
    }
    out.soundStream = avformat_new_stream(out.format.get(), nullptr);
    out.soundStream->time_base = c->time_base;
    avcodec_parameters_from_context(out.soundStream->codecpar, c);
    return true;
}

// Pulls every packet the encoder has ready. EAGAIN means it wants more input and EOF that it is
// fully flushed; both end the loop without error. The one packet is reused for each write.
bool Drain(Output& out, AVCodecContext* codec, AVStream* stream, AVPacket* packet) {
    for (;;) {
        const int received = avcodec_receive_packet(codec, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return true;
        }
        if (received < 0) {
            return false;
        }
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out.format.get(), packet) < 0) {
            return false;
        }
    }
}

void FillPicture(AVFrame* frame, const VideoClipSpec& layout, int index) {
    const int barWidth = layout.width / 4;
    // Example: width 320 gives an 80-wide bar; frame 3 starts it at 120 and frame 8 brings it back
    // to 0. The modulo in inBar lets the bar wrap from the right edge to the left.
    const int barStart = (index * layout.width / 8) % layout.width;
    for (int y = 0; y < layout.height; ++y) {
        std::uint8_t* line = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
        for (int x = 0; x < layout.width; ++x) {
            const bool inBar = layout.movingBar && ((x - barStart + layout.width) % layout.width) < barWidth;
            // 235 is the top of video-range luma.
            line[x] = inBar ? 235 : layout.y;
        }
        if (layout.withAlpha) {
            std::memset(frame->data[3] + std::ptrdiff_t(y) * frame->linesize[3], layout.alpha, size_t(layout.width));
        }
    }
    // 4:2:0 chroma halves each side, rounding up; e.g. 321 wide gives 161.
    const int chromaHeight = layout.fullChroma ? layout.height : (layout.height + 1) / 2;
    const int chromaWidth = layout.fullChroma ? layout.width : (layout.width + 1) / 2;
    for (int y = 0; y < chromaHeight; ++y) {
        // Counted in chroma rows, so the swap starts halfway down the picture in either layout.
        const bool swapped = layout.splitChroma && y >= chromaHeight / 2;
        std::memset(frame->data[1] + std::ptrdiff_t(y) * frame->linesize[1], swapped ? layout.cr : layout.cb,
                    size_t(chromaWidth));
        std::memset(frame->data[2] + std::ptrdiff_t(y) * frame->linesize[2], swapped ? layout.cb : layout.cr,
                    size_t(chromaWidth));
    }
}

std::uint8_t VideoRange(double value, double low, double high) {
    // Maps 0..1 onto low..high, clamps, and rounds by adding 0.5 before truncation; e.g. 0.5 on
    // 16..240 gives 128.5, stored as 128.
    return std::uint8_t(std::clamp(low + value * (high - low), low, high) + 0.5);
}

// A painted frame into 4:2:0 video-range planes (BT.601): luma per texel, chroma from the mean
// of each 2 x 2 block.
void ConvertPainted(AVFrame* frame, const VideoClipSpec& layout, const std::vector<std::uint8_t>& rgba) {
    const auto at = [&](int x, int y) {
        // Clamping repeats the last column or row when a side is odd, so the last chroma block
        // still averages four texels.
        x = std::min(x, layout.width - 1);
        y = std::min(y, layout.height - 1);
        return &rgba[(size_t(y) * size_t(layout.width) + size_t(x)) * 4];
    };
    for (int y = 0; y < layout.height; ++y) {
        std::uint8_t* line = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
        for (int x = 0; x < layout.width; ++x) {
            const std::uint8_t* texel = at(x, y);
            line[x] = VideoRange((0.299 * texel[0] + 0.587 * texel[1] + 0.114 * texel[2]) / 255.0, 16.0, 235.0);
        }
    }
    for (int y = 0; y < (layout.height + 1) / 2; ++y) {
        for (int x = 0; x < (layout.width + 1) / 2; ++x) {
            double r = 0.0;
            double g = 0.0;
            double b = 0.0;
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* texel = at(2 * x + (k & 1), 2 * y + (k >> 1));
                r += texel[0] / (4.0 * 255.0);
                g += texel[1] / (4.0 * 255.0);
                b += texel[2] / (4.0 * 255.0);
            }
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            const std::ptrdiff_t cb = std::ptrdiff_t(y) * frame->linesize[1] + x;
            const std::ptrdiff_t cr = std::ptrdiff_t(y) * frame->linesize[2] + x;
            // A grey block has b and r equal to luma, so both chroma values land at 0.5, stored as
            // 128.
            frame->data[1][cb] = VideoRange(0.5 + (b - luma) / 1.772, 16.0, 240.0);
            frame->data[2][cr] = VideoRange(0.5 + (r - luma) / 1.402, 16.0, 240.0);
        }
    }
}

// The sample at time t of the clip's sound: the steady tone, or a major chord whose swell
// and fade span the clip.
double SoundAt(const VideoClipSpec& layout, double t) {
    if (!layout.chime) {
        return 8000.0 * std::sin(2.0 * M_PI * 440.0 * t);
    }
    // The clip length in seconds, held to at least 0.1 s. The swell rises linearly over the first
    // 50 ms and decays to exp(-3), about 5 %, by the end.
    const double length = double(layout.frames) * layout.divisor / layout.rate;
    const double swell = std::min(t / 0.05, 1.0) * std::exp(-3.0 * t / std::max(length, 0.1));
    double sum = 0.0;
    for (const double pitch : {523.25, 659.25, 783.99, 1046.5}) {
        sum += std::sin(2.0 * M_PI * pitch * t);
    }
    // Four sines sum to at most 4, so the chord peaks at 10000, within 16-bit range; the steady
    // tone peaks at 8000.
    return 2500.0 * swell * sum;
}

void FillSound(AVFrame* frame, const VideoClipSpec& layout, std::int64_t firstSample) {
    std::int16_t* samples = reinterpret_cast<std::int16_t*>(frame->data[0]);
    for (int i = 0; i < frame->nb_samples; ++i) {
        // Time comes from the absolute sample index, so the wave continues without a jump from one
        // packet to the next.
        const double t = double(firstSample + i) / SOUND_RATE;
        const auto value = std::int16_t(std::lround(SoundAt(layout, t)));
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
}

bool WriteStreams(Output& out, const VideoClipSpec& layout, std::string& error) {
    Frame picture(av_frame_alloc());
    Frame sound(av_frame_alloc());
    Packet packet(av_packet_alloc());
    picture->format = out.picture->pix_fmt;
    picture->width = layout.width;
    picture->height = layout.height;
    if (av_frame_get_buffer(picture.get(), 0) < 0) {
        error = "out of memory";
        return false;
    }
    std::int64_t soundSamples = 0;
    std::vector<std::uint8_t> painted;
    if (layout.paint) {
        painted.resize(size_t(layout.width) * size_t(layout.height) * 4);
    }
    for (int i = 0; i < layout.frames; ++i) {
        // The encoder may still hold a reference to the previous frame's buffer; making the frame
        // writable gives this one its own buffer if so.
        av_frame_make_writable(picture.get());
        if (layout.paint) {
            // The painter starts from zeroed texels on every frame.
            std::fill(painted.begin(), painted.end(), std::uint8_t(0));
            layout.paint(i, painted);
            ConvertPainted(picture.get(), layout, painted);
        } else {
            FillPicture(picture.get(), layout, i);
        }
        picture->pts = i;
        if (avcodec_send_frame(out.picture.get(), picture.get()) < 0 ||
            !Drain(out, out.picture.get(), out.pictureStream, packet.get())) {
            error = "the picture cannot be encoded";
            return false;
        }
        // The sound up to the end of this frame, in whole packets.
        const std::int64_t soundEnd = std::int64_t(i + 1) * SOUND_RATE * layout.divisor / layout.rate;
        while (out.sound && soundSamples < soundEnd) {
            // Each sound packet gets a fresh buffer, since the encoder may keep a reference to the
            // previous one.
            av_frame_unref(sound.get());
            sound->format = AV_SAMPLE_FMT_S16;
            sound->sample_rate = SOUND_RATE;
            sound->nb_samples = SOUND_FRAME;
            av_channel_layout_default(&sound->ch_layout, 2);
            av_frame_get_buffer(sound.get(), 0);
            FillSound(sound.get(), layout, soundSamples);
            sound->pts = soundSamples;
            soundSamples += SOUND_FRAME;
            if (avcodec_send_frame(out.sound.get(), sound.get()) < 0 ||
                !Drain(out, out.sound.get(), out.soundStream, packet.get())) {
                error = "the sound cannot be encoded";
                return false;
            }
        }
    }
    // An empty frame flushes each encoder, so its delayed packets reach the muxer before the
    // trailer.
    avcodec_send_frame(out.picture.get(), nullptr);
    Drain(out, out.picture.get(), out.pictureStream, packet.get());
    if (out.sound) {
        avcodec_send_frame(out.sound.get(), nullptr);
        Drain(out, out.sound.get(), out.soundStream, packet.get());
    }
    return true;
}

}  // namespace

bool VideoClipWriter::Write(const std::filesystem::path& file, const VideoClipSpec& layout, std::string& error) {
    if (layout.width <= 0 || layout.height <= 0 || layout.rate <= 0 || layout.divisor <= 0 || layout.frames <= 0) {
        error = "empty clip";
        return false;
    }
    // ConvertPainted fills only 4:2:0 planes without alpha.
    if (layout.paint && (layout.withAlpha || layout.fullChroma)) {
        error = "a painted clip has neither alpha nor full chroma";
        return false;
    }
    // Sets FFmpeg's log level for the whole process, keeping only errors.
    av_log_set_level(AV_LOG_ERROR);
    Output out;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", file.c_str()) < 0 || format == nullptr) {
        error = "no AVI muxer";
        return false;
    }
    // From here Output owns the context, so every early return frees it and closes the file if it
    // is open.
    out.format.reset(format);
    // Encoders are opened before avio_open, so a refused format fails before the file is created.
    if (!OpenPicture(out, layout, error) || (layout.sound && !OpenSound(out, error))) {
        return false;
    }
    if (avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot write " + file.string();
        return false;
    }
    if (avformat_write_header(format, nullptr) < 0) {
        error = "cannot write the header of " + file.string();
        return false;
    }
    if (!WriteStreams(out, layout, error)) {
        return false;
    }
    if (av_write_trailer(format) < 0) {
        error = "cannot finish " + file.string();
        return false;
    }
    return true;
}
