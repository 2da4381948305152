/*
 * Keeps two lists of tracks, each tagged with the mixer session it was made in. The open list
 * holds tracks that are updated while their session runs. The closing list holds tracks still
 * gliding out of the mix. Every open, close and update sweeps the closing list. The sweep deletes
 * tracks that have left the mix, and tracks whose session has ended after Abandon, so no stale
 * OpenAL name is touched.
 */
#include "Console/bink/BinkAXOutput.h"

#include "Console/ax/AX.h"
#include "Console/bink/BinkAXTrack.h"

#include <algorithm>

BinkAXOutput* BinkAXOutput::Get() {
    // A function-local static: one output for the whole program, made on first use.
    static BinkAXOutput output;
    return &output;
}

// At the program's end the mixer may be gone: tracks still gliding out are let go of without
// a call into it.
BinkAXOutput::~BinkAXOutput() {
    for (const Track& entry : closing) {
        entry.track->Abandon();
        delete entry.track;
    }
}

u32 BinkAXOutput::GetSampleRate() const {
    return AX_OUTPUT_RATE;
}

BinkSoundTrack* BinkAXOutput::OpenTrack() {
    DeleteClosedTracks();
    if (!AXIsInit()) {
        return nullptr;
    }
    BinkAXTrack* track = new BinkAXTrack();
    if (!track->IsValid()) {
        delete track;
        return nullptr;
    }
    open.push_back(Track{track, AXGetSession()});
    return track;
}

void BinkAXOutput::CloseTrack(BinkSoundTrack* track) {
    DeleteClosedTracks();
    BinkAXTrack* closed = static_cast<BinkAXTrack*>(track);
    const auto entry = std::find_if(open.begin(), open.end(), [closed](const Track& t) { return t.track == closed; });
    // A track that is not in the open list is deleted at once.
    if (entry == open.end()) {
        delete closed;
        return;
    }
    const bool current = IsCurrent(*entry);
    open.erase(entry);
    // A track from an ended session holds names that mean nothing now, so Abandon lets it be
    // deleted without calling OpenAL on them.
    if (!current) {
        closed->Abandon();
    }
    if (!current || !closed->IsHeard()) {
        delete closed;
        return;
    }
    // A heard track glides to a gain of 0, and a later sweep deletes it once HasLeftMix is true.
    closed->BeginClose();
    closing.push_back(Track{closed, AXGetSession()});
}

void BinkAXOutput::Update() {
    for (const Track& entry : open) {
        if (IsCurrent(entry)) {
            entry.track->Update();
        }
    }
    DeleteClosedTracks();
}

bool BinkAXOutput::IsCurrent(const Track& entry) {
    return AXIsInit() && entry.session == AXGetSession();
}

void BinkAXOutput::DeleteClosedTracks() {
    std::erase_if(closing, [](const Track& entry) {
        if (!IsCurrent(entry)) {
            entry.track->Abandon();
        } else if (!entry.track->HasLeftMix()) {
            return false;
        }
        delete entry.track;
        return true;
    });
}
