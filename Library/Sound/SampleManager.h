#pragma once
#include "Library/Util/Singleton.h"

// The samples and audio streams over the platform's sound layer. So far it only sets the
// layer up and down; the samples, collections and streams come with the rest of the sound.
class SampleManager : public Singleton<SampleManager> {
public:
    // Sets up the console sound layer; answers true. The program passes a null handle.
    bool Init(void* handle);
    // Clears every sample and collection, deletes every stream, shuts the sound layer down.
    void Exit();

    bool IsInitialized() const { return isInitialized; }

private:
    friend class Singleton<SampleManager>;
    SampleManager() = default;

    bool isInitialized = false;
};
