/*
 * Records, per remote, whether its speaker was set up, in one shared instance; nothing is opened
 * or played.
 */
#include "Console/snd/RemoteSpeakerManager.h"

namespace snd {

RemoteSpeakerManager& RemoteSpeakerManager::GetInstance() {
    static RemoteSpeakerManager manager;
    return manager;
}

void RemoteSpeakerManager::Setup(int index, SetupCallback callback) {
    // An index outside 0 to 3 is ignored, and its callback is never called.
    if (index < 0 || index >= REMOTE_COUNT)
        return;
    speakers[index] = true;
    if (callback != nullptr)
        callback(index, true);
}

void RemoteSpeakerManager::Shutdown(int index) {
    if (index >= 0 && index < REMOTE_COUNT)
        speakers[index] = false;
}

bool RemoteSpeakerManager::IsSetup(int index) const {
    return index >= 0 && index < REMOTE_COUNT && speakers[index];
}

}  // namespace snd
