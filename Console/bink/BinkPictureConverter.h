#pragma once

struct AVFrame;
struct SwsContext;

// Brings decoded pictures of any layout FFmpeg decodes (4:4:4, 4:2:2, RGB, more bits) to the
// 8-bit 4:2:0 planes the codec hands out, with an alpha plane when the video has one; 8-bit
// 4:2:0 pictures pass as they are.
class BinkPictureConverter {
public:
    BinkPictureConverter() = default;
    ~BinkPictureConverter();
    BinkPictureConverter(const BinkPictureConverter&) = delete;
    BinkPictureConverter& operator=(const BinkPictureConverter&) = delete;

    // Whether pictures of the format (an AVPixelFormat) pass unconverted.
    static bool IsNative(int format);
    // Whether the format carries alpha.
    static bool HasAlpha(int format);

    // The picture in 4:2:0 (with alpha when withAlpha); null when it cannot be converted.
    const AVFrame* Convert(const AVFrame* picture, bool withAlpha);

private:
    SwsContext* context = nullptr;
    AVFrame* converted = nullptr;
};
