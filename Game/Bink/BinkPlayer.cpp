#include "Game/Bink/BinkPlayer.h"

void BinkPlayer::Init() {
    isInitialized = true;
}

void BinkPlayer::Exit() {
    isInitialized = false;
}

void BinkPlayer::Pause(bool pause) {
    paused = pause;
}

void BinkPlayer::MuteAllAudio(bool mute) {
    if (!isInitialized || mute == muted) {
        return;
    }
    muted = mute;
}
