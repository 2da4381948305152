#pragma once

// How a sound event plays, without its name: what a voice keeps of the event it plays. The
// name stays with the event (and apart, in the voice), so that taking these settings costs
// no allocation.
struct AudioEventSettings {
    bool isLooping = false;
    float volume = 1.0f;
    float volumeVariation = 0.0f;
    float pitch = 1.0f;
    float pitchVariation = 0.0f;
    // Kept in the file and copied into voices; playback does not use them.
    float priority = 0.5f;
    float minDistance = 0.0f;
    float maxDistance = 20.0f;
    int soundGroup = 1;
    bool playRemote = false;
};
