#pragma once
#include "Console/os/OSTypes.h"

#include <mutex>

// The PC keyboard typing into an on-screen keyboard. The game asks for typing every frame its
// on-screen keyboard is open; the live source, at its next frame, then hands over what was typed
// instead of pressing the remote's buttons with those keys (Backspace would be B, Return A).
// A keyboard that stops asking gets the keys back as buttons at the next frame, whatever way it
// closed.
class PadTyping {
public:
    static constexpr s32 MAX_TYPED = 64;
    static constexpr char BACKSPACE = '\b';
    static constexpr char RETURN = '\n';

    static PadTyping& Get();

    // The game, each frame its on-screen keyboard is open.
    void Ask();
    // The live source, once a frame: whether the game asked since the last frame.
    bool TakeAsked();
    // The live source: one character typed (a letter, digit or space as typed, BACKSPACE or
    // RETURN); dropped beyond MAX_TYPED untaken.
    void Type(char typed);
    // The game: what was typed since its last take, oldest first, up to room characters;
    // answers how many.
    s32 Take(char* typed, s32 room);
    // Back to nothing asked and nothing typed (tests).
    void Reset();

private:
    PadTyping() = default;

    std::mutex lock;
    bool asked = false;
    char pending[MAX_TYPED] = {};
    s32 pendingCount = 0;
};
