/*
 * Releases one video's codec handle and texture memory, and reads its rate, length and end from
 * the codec's fields, answering 0 or false without a video.
 */
#include "Game/Bink/BinkHandle.h"

#include "Game/Bink/Wii/wiitextures.h"

BinkHandle::~BinkHandle() {
    BinkClose(binkHandle);
    if (texture_set != nullptr) {
        Free_Bink_textures(texture_set);
        delete texture_set;
    }
}

float BinkHandle::GetFrameRate() const {
    if (binkHandle == nullptr || binkHandle->FrameRateDiv == 0) {
        return 0.0f;
    }
    return float(binkHandle->FrameRate) / float(binkHandle->FrameRateDiv);
}

float BinkHandle::GetNumFrames() const {
    return binkHandle != nullptr ? float(binkHandle->Frames) : 0.0f;
}

bool BinkHandle::HasEnded() const {
    return binkHandle != nullptr && binkHandle->FrameNum + 1 >= binkHandle->Frames;
}
