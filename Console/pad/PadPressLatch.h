#pragma once
#include "Console/os/OSTypes.h"

#include <mutex>

// The presses SDL's event queue carried since the remotes were last read. The held state is
// only looked at once a frame, so a tap that starts and ends between two reads would be lost
// on a slow frame; a remote's own sampling still reports such a press for one read, and so does
// this: each press is noted as its event arrives (on whichever thread pumps the events) and
// taken once by the next read. Presses are counted, not only noted: a slow frame can hold
// several taps of one button (a sprint's, a shake's), and each is to reach the game.
class PadPressLatch {
public:
    static constexpr s32 MAX_KEYS = 32;
    static constexpr s32 MAX_PADS = 8;
    static constexpr s32 MAX_TYPED = 32;
    // Presses of one button counted in one read: more taps than this in one frame are more
    // than a hand makes, even at the slowest frame the game runs.
    static constexpr s32 MAX_PRESSES = 4;
    static constexpr u32 MAX_BUTTONS = 32;

    // How often each of a device's buttons was pressed, by its number, up to MAX_PRESSES.
    struct Counts {
        u8 count[MAX_BUTTONS] = {};

        // presses more of it, as far as the count goes.
        void Add(u32 button, s32 presses = 1);
        s32 Of(u32 button) const;
        // Bit n set: button n was pressed.
        u32 Bits() const;
    };

    // What one read takes: the keys and mouse buttons pressed, where the latest mouse press
    // was, and the buttons pressed on each game pad.
    struct Presses {
        s32 keys[MAX_KEYS] = {};
        u8 keyPresses[MAX_KEYS] = {};
        s32 keyCount = 0;
        // By SDL button less one, so that Bits() are SDL_BUTTON() bits.
        Counts mouse;
        // In the window's pixels, of the latest mouse press.
        s32 mouseX = 0;
        s32 mouseY = 0;
        // What the keys typed, key repeats too, oldest first (TypedOf).
        char typed[MAX_TYPED] = {};
        s32 typedCount = 0;

        bool HasKey(s32 key) const { return PressesOf(key) > 0; }
        s32 PressesOf(s32 key) const;
        // The key's first press came before the other key's, or only the key was pressed.
        bool FirstBefore(s32 key, s32 other) const;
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
    // The presses by SDL_CONTROLLER_BUTTON on the pad of that joystick instance.
    Counts TakePad(s32 instance);

    // One event as SDL delivers it (the watch calls this; tests may too).
    void Note(const void* sdlEvent);

    // The character an SDL key types with those modifiers (KMOD_...): a letter (capital with
    // shift or caps lock), a digit, a space, PadTyping's BACKSPACE or RETURN; 0 for a key that
    // types nothing.
    static char TypedOf(s32 key, u32 modifiers);

private:
    struct Pad {
        s32 instance = 0;
        Counts presses;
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
