/*
 * Turns a video's compressed sound into queued stereo. Open makes the decoder and a converter to
 * 16-bit stereo at the output's rate, then opens a track. Decode sends each packet, and
 * ReceiveFrames passes every frame it yields to QueueFrame. QueueFrame moves the queued-until time
 * on and hands the samples to Convert, which queues the result on the track. Drain sends the
 * decoder its end and then empties the converter, and Flush resets both and the track's queue
 * after a seek. Decode, Drain, Flush, SetVolume and Pause do nothing while there is no track, as
 * after a failed Open.
 */
#include "Console/bink/BinkAudio.h"

#include "Console/os/OSReport.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

// The track goes back to the output rather than being deleted, since the output may keep it until
// it has left the mix. The frees below accept null, so they also cover an Open that stopped part
// way.
BinkAudio::~BinkAudio() {
    if (track != nullptr) {
        output->CloseTrack(track);
    }
    av_frame_free(&frame);
    swr_free(&resampler);
    avcodec_free_context(&codec);
}

bool BinkAudio::Open(const AVStream* stream, BinkSoundOutput* soundOutput) {
    if (soundOutput == nullptr) {
        return false;
    }
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    codec = decoder != nullptr ? avcodec_alloc_context3(decoder) : nullptr;
    // A failure here leaves codec allocated; the destructor frees it.
    if (codec == nullptr || avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        OSReport("bink: the sound track cannot be decoded; the video plays silent\n");
        return false;
    }
    outputRate = soundOutput->GetSampleRate();
    timeBase = av_q2d(stream->time_base);
    // The input layout comes from the codec; when it reports no channels, stereo is assumed so the
    // converter still has a layout.
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout input;
    if (codec->ch_layout.nb_channels > 0) {
        av_channel_layout_copy(&input, &codec->ch_layout);
    } else {
        av_channel_layout_default(&input, 2);
    }
    // One converter handles sample format, rate and layout together, for example from the codec's
    // 44100 Hz to an output rate of 48000 Hz.
    const int made = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, int(outputRate), &input,
                                         codec->sample_fmt, codec->sample_rate, 0, nullptr);
    // input was filled either by copy or by default, and must be uninitialised in both cases.
    av_channel_layout_uninit(&input);
    frame = av_frame_alloc();
    if (made < 0 || swr_init(resampler) < 0 || frame == nullptr) {
        OSReport("bink: the sound track cannot be converted; the video plays silent\n");
        return false;
    }
    // output is set only once conversion is ready, because the destructor closes the track through
    // it.
    output = soundOutput;
    track = output->OpenTrack();
    return track != nullptr;
}

void BinkAudio::Decode(const AVPacket* packet) {
    if (track == nullptr || avcodec_send_packet(codec, packet) < 0) {
        return;
    }
    ReceiveFrames();
}

void BinkAudio::Drain() {
    if (track == nullptr) {
        return;
    }
    // A null packet puts the decoder into draining, so ReceiveFrames collects the frames it still
    // held.
    avcodec_send_packet(codec, nullptr);
    ReceiveFrames();
    // With no input, swr_convert returns the samples the resampler still buffered.
    Convert(nullptr, 0);
}

void BinkAudio::ReceiveFrames() {
    while (avcodec_receive_frame(codec, frame) == 0) {
        QueueFrame(frame);
        av_frame_unref(frame);
    }
}

void BinkAudio::QueueFrame(const AVFrame* decoded) {
    // Frame length in seconds: 1024 samples at 44100 Hz is about 0.0232 s.
    const double seconds = decoded->sample_rate > 0 ? double(decoded->nb_samples) / decoded->sample_rate : 0.0;
    const s64 start = decoded->best_effort_timestamp;
    // With a timestamp, the mark is the frame's end, and max keeps it from moving back; without
    // one, the length is added to the old mark.
    queuedUntil = start != AV_NOPTS_VALUE ? std::max(queuedUntil, double(start) * timeBase + seconds)
                                          : queuedUntil + seconds;
    Convert(const_cast<const u8* const*>(decoded->extended_data), decoded->nb_samples);
}

void BinkAudio::Convert(const u8* const* input, int inputFrames) {
    // An upper bound on output frames for this input plus what is buffered; converted holds two
    // samples for each frame.
    const int capacity = swr_get_out_samples(resampler, inputFrames);
    if (capacity <= 0) {
        return;
    }
    converted.resize(size_t(capacity) * 2);
    u8* out = reinterpret_cast<u8*>(converted.data());
    const int frames = swr_convert(resampler, &out, capacity, const_cast<const u8**>(input), inputFrames);
    if (frames > 0) {
        track->Queue(converted.data(), u32(frames));
    }
}

void BinkAudio::Flush() {
    if (track == nullptr) {
        return;
    }
    avcodec_flush_buffers(codec);
    // Reinitialising drops the samples the resampler held from before the seek.
    swr_init(resampler);
    track->Flush();
    // Back to 0 until the next decoded frame sets it again.
    queuedUntil = 0.0;
}

void BinkAudio::SetVolume(s32 volume) {
    if (track != nullptr) {
        track->SetVolume(volume);
    }
}

void BinkAudio::Pause(bool pause) {
    if (track != nullptr) {
        track->Pause(pause);
    }
}
