/*
 * Brings decoded pictures to 8-bit 4:2:0, with or without alpha, through a cached libswscale
 * context. One output frame is reused while the size and format stay the same, and a picture
 * already in the wanted form is returned unchanged.
 */
#include "Console/bink/BinkPictureConverter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

BinkPictureConverter::~BinkPictureConverter() {
    av_frame_free(&converted);
    sws_freeContext(context);
}

bool BinkPictureConverter::IsNative(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVA420P;
}

bool BinkPictureConverter::HasAlpha(int format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(AVPixelFormat(format));
    return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
}

const AVFrame* BinkPictureConverter::Convert(const AVFrame* picture, bool withAlpha) {
    const AVPixelFormat target = withAlpha ? AV_PIX_FMT_YUVA420P : AV_PIX_FMT_YUV420P;
    // A native picture passes only when its alpha matches the request; YUVA420P without alpha, or
    // YUV420P with it, still goes through the scaler.
    if (IsNative(picture->format) && (picture->format == AV_PIX_FMT_YUVA420P) == withAlpha) {
        return picture;
    }
    // sws_getCachedContext returns the old context when its parameters match, or frees it and
    // makes another; the size is kept and only the format changes.
    context = sws_getCachedContext(context, picture->width, picture->height, AVPixelFormat(picture->format),
                                   picture->width, picture->height, target, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    if (context == nullptr) {
        return nullptr;
    }
    // The returned frame is overwritten by the next conversion, so the caller must be done with it
    // first.
    if (converted == nullptr || converted->width != picture->width || converted->height != picture->height ||
        converted->format != target) {
        av_frame_free(&converted);
        converted = av_frame_alloc();
        if (converted == nullptr) {
            return nullptr;
        }
        converted->format = target;
        converted->width = picture->width;
        converted->height = picture->height;
        // Alignment 0 lets FFmpeg choose the line sizes.
        if (av_frame_get_buffer(converted, 0) < 0) {
            av_frame_free(&converted);
            return nullptr;
        }
    }
    // sws_scale returns the number of lines written; any count other than the full height counts
    // as failure.
    if (sws_scale(context, picture->data, picture->linesize, 0, picture->height, converted->data,
                  converted->linesize) != picture->height) {
        return nullptr;
    }
    return converted;
}
