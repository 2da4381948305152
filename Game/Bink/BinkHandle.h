#pragma once
#include "Console/bink/Bink.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

struct BINKTEXTURESET;

// One open video: the codec's video, its frame planes and textures, and the expanded path
// kept for reopening it after a disc error.
class BinkHandle {
public:
    BinkHandle(HBINK binkHandle, BINKTEXTURESET* textureSet, String filePath)
        : binkHandle(binkHandle), texture_set(textureSet), filePath(filePath) {}
    ~BinkHandle();
    BinkHandle(const BinkHandle&) = delete;
    BinkHandle& operator=(const BinkHandle&) = delete;

    // The codec's frame rate over its divisor; 0 without a video.
    float GetFrameRate() const;
    float GetNumFrames() const;
    // From frame count - 1 on.
    bool HasEnded() const;
    // The picture ran out before the frame count of the file's header (the codec has named
    // the file): nothing more of the video will be shown.
    bool IsDamaged() const { return binkHandle != nullptr && binkHandle->Damaged != 0; }

    HBINK binkHandle = nullptr;
    // Owned.
    BINKTEXTURESET* texture_set = nullptr;
    String filePath;
    FRect area{0.0f, 0.0f, 640.0f, 480.0f};
    float alpha = 1.0f;
    // A frame was decoded and may be shown.
    bool ready = false;
};
