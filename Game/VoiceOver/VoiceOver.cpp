#include "Game/VoiceOver/VoiceOver.h"

void VoiceOver::Init() {}

void VoiceOver::Exit() {
    if (playing) {
        playing = false;
        currentLine.Free();
    }
    pending = false;
}

void VoiceOver::Update(float dt) {
    if (!pending) {
        return;
    }
    delay -= dt;
    if (delay <= 0.0f) {
        pending = false;
        currentLine = pendingLine;
        playing = true;
    }
}

void VoiceOver::Play(const char* line, float lineDelay) {
    pendingLine = line;
    delay = lineDelay;
    pending = true;
}
