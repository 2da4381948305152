/*
 * Gives bounds-checked access to per-bone weights: writes to bones outside the list are ignored,
 * and reads outside it return 1.
 */
#include "Library/GrannyKit/TrackMask.h"

void TrackMask::SetBoneWeight(int bone, float weight) {
    if (bone >= 0 && static_cast<unsigned>(bone) < weights.size()) {
        weights[static_cast<unsigned>(bone)] = weight;
    }
}

float TrackMask::GetBoneWeight(int bone) const {
    if (bone >= 0 && static_cast<unsigned>(bone) < weights.size()) {
        return weights[static_cast<unsigned>(bone)];
    }
    return 1.0f;
}
