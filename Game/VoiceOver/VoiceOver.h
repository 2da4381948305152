#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

// The commentator: plays voice lines on the music player's voice channel, a line at a time,
// after a delay. So far it keeps the pending line and its delay; the lines of the bank and
// the channel come with the rest of the sound.
class VoiceOver : public Singleton<VoiceOver> {
public:
    // Nothing to set up.
    void Init();
    // Stops the voice channel when it plays.
    void Exit();
    // Counts the delay of a pending line down by dt (real time) and plays the line when the
    // delay runs out.
    void Update(float dt);

    // Queues a line to start after delay seconds, replacing a line still pending.
    void Play(const char* line, float delay);
    bool IsPending() const { return pending; }
    bool IsPlaying() const { return playing; }
    const String& GetCurrentLine() const { return currentLine; }

private:
    friend class Singleton<VoiceOver>;
    VoiceOver() = default;

    String pendingLine;
    String currentLine;
    float delay = 0.0f;
    bool pending = false;
    bool playing = false;
};
