#pragma once
#include "Console/os/OSTypes.h"

#include <mutex>

// The presses SDL's event queue carried since the remotes were last read. The held state is
// only looked at once a frame, so a tap that starts and ends between two reads would be lost
// on a slow frame; a remote's own sampling still reports such a press for one read, and so does
// this: each press is noted as its event arrives (on whichever thread pumps the events) and
// taken once by the next read.
class PadPressLatch {
public:
    static constexpr s32 MAX_KEYS = 32;
    static constexpr s32 MAX_PADS = 8;
    static constexpr s32 MAX_TYPED = 32;

    // What one read takes: the keys and mouse buttons pressed, where the latest mouse press
    // was, and the buttons pressed on each game pad.
    struct Presses {
        s32 keys[MAX_KEYS] = {};
        s32 keyCount = 0;
        // SDL_BUTTON() bits.
        u32 mouseButtons = 0;
        // In the window's pixels, of the latest mouse press.
        s32 mouseX = 0;
        s32 mouseY = 0;
        // What the keys typed, key repeats too, oldest first (TypedOf).
        char typed[MAX_TYPED] = {};
        s32 typedCount = 0;

        bool HasKey(s32 key) const;
    };

    PadPressLatch() = default;
    ~PadPressLatch() { Stop(); }
    PadPressLatch(const PadPressLatch&) = delete;
    PadPressLatch& operator=(const PadPressLatch&) = delete;

    // Watches the event queue from now on (SDL's events subsystem need not run yet).
    void Start();
    void Stop();

    // Everything pressed since the last take, keys and mouse; the pads keep theirs.
    Presses TakeKeyboardAndMouse();
    // The SDL_CONTROLLER_BUTTON bits pressed on the pad of that joystick instance.
    u32 TakePad(s32 instance);

    // One event as SDL delivers it (the watch calls this; tests may too).
    void Note(const void* sdlEvent);

    // The character an SDL key types with those modifiers (KMOD_...): a letter (capital with
    // shift or caps lock), a digit, a space, PadTyping's BACKSPACE or RETURN; 0 for a key that
    // types nothing.
    static char TypedOf(s32 key, u32 modifiers);

private:
    struct Pad {
        s32 instance = 0;
        u32 buttons = 0;
    };

    void NoteKey(s32 key);
    void NoteTyped(char typed);
    void NotePadButton(s32 instance, u32 button);

    std::mutex lock;
    bool watching = false;
    Presses pending;
    Pad pads[MAX_PADS];
    s32 padCount = 0;
};
