#pragma once
#include "Tools/Video/VideoClipSpec.h"

#include <filesystem>
#include <string>

// Writes a clip as AVI (which records its frame count): MPEG-4 part 2 pictures, or FFV1 when
// the clip is lossless or has alpha, and 16-bit PCM sound.
class VideoClipWriter {
public:
    // False with a reason when a codec is missing or the file cannot be written.
    static bool Write(const std::filesystem::path& file, const VideoClipSpec& layout, std::string& error);
};
