/*
 * An SDL event watch counts key, mouse-button and controller-button presses, and typed characters,
 * under one mutex as events arrive. Once a frame, the reader takes and clears them with
 * TakeKeyboardAndMouse and TakePad. Nothing is counted until Start adds the watch, and Stop
 * removes it.
 */
#include "Console/pad/PadPressLatch.h"

#include "Console/pad/PadTyping.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace {

// The latch comes back as the userdata pointer that Start gave SDL_AddEventWatch.
int Watch(void* latch, SDL_Event* event) {
    static_cast<PadPressLatch*>(latch)->Note(event);
    return 0;
}

}  // namespace

void PadPressLatch::Counts::Add(u32 button, s32 presses) {
    if (button < MAX_BUTTONS && presses > 0) {
        // Counts saturate at MAX_PRESSES so they fit a u8; out-of-range buttons and non-positive
        // counts are ignored.
        count[button] = static_cast<u8>(std::min(MAX_PRESSES, count[button] + presses));
    }
}

s32 PadPressLatch::Counts::Of(u32 button) const {
    return button < MAX_BUTTONS ? count[button] : 0;
}

// Bit n is set when button n had at least one press: counts at buttons 0 and 3 give 9.
u32 PadPressLatch::Counts::Bits() const {
    u32 bits = 0;
    for (u32 button = 0; button < MAX_BUTTONS; ++button) {
        bits |= count[button] != 0 ? 1u << button : 0u;
    }
    return bits;
}

s32 PadPressLatch::Presses::PressesOf(s32 key) const {
    for (s32 i = 0; i < keyCount; ++i) {
        if (keys[i] == key) {
            return keyPresses[i];
        }
    }
    return 0;
}

void PadPressLatch::Start() {
    // The flag keeps the watch from being added twice, and lets Stop remove it only when it was
    // added.
    if (!watching) {
        SDL_AddEventWatch(Watch, this);
        watching = true;
    }
}

void PadPressLatch::Stop() {
    if (watching) {
        SDL_DelEventWatch(Watch, this);
        watching = false;
    }
}

PadPressLatch::Presses PadPressLatch::TakeKeyboardAndMouse() {
    const std::lock_guard<std::mutex> guard(lock);
    // Copying and clearing under the lock puts a press that arrives meanwhile in this take or the
    // next, never both.
    const Presses taken = pending;
    pending = Presses();
    return taken;
}

bool PadPressLatch::Presses::FirstBefore(s32 key, s32 other) const {
    // Keys sit in first-press order, so the first match decides; false when neither key was
    // pressed.
    for (s32 i = 0; i < keyCount; ++i) {
        if (keys[i] == key || keys[i] == other) {
            return keys[i] == key;
        }
    }
    return false;
}

PadPressLatch::Counts PadPressLatch::TakePad(s32 instance) {
    const std::lock_guard<std::mutex> guard(lock);
    for (s32 i = 0; i < padCount; ++i) {
        if (pads[i].instance == instance) {
            const Counts presses = pads[i].presses;
            // The last entry moves into the freed slot, so order is not kept; an unknown instance
            // gets empty counts.
            pads[i] = pads[--padCount];
            return presses;
        }
    }
    return Counts();
}

// Called with the lock held. Keys beyond the room are dropped: a read that many keys late
// still sees those held.
void PadPressLatch::NoteKey(s32 key) {
    for (s32 i = 0; i < pending.keyCount; ++i) {
        if (pending.keys[i] == key) {
            pending.keyPresses[i] = static_cast<u8>(std::min<s32>(MAX_PRESSES, pending.keyPresses[i] + 1));
            return;
        }
    }
    if (pending.keyCount < MAX_KEYS) {
        pending.keys[pending.keyCount] = key;
        pending.keyPresses[pending.keyCount] = 1;
        ++pending.keyCount;
    }
}

// Called with the lock held. Typing beyond the room is dropped.
void PadPressLatch::NoteTyped(char typed) {
    if (typed != 0 && pending.typedCount < MAX_TYPED) {
        pending.typed[pending.typedCount++] = typed;
    }
}

char PadPressLatch::TypedOf(s32 key, u32 modifiers) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Shift and Caps Lock cancel each other: either alone gives a capital, both give
        // lowercase.
        const bool capital = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
        return static_cast<char>(capital ? 'A' + (key - SDLK_a) : key);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        // SDL's digit key codes are their ASCII characters.
        return static_cast<char>(key);
    }
    switch (key) {
        case SDLK_SPACE:
            return ' ';
        case SDLK_BACKSPACE:
            return PadTyping::BACKSPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PadTyping::RETURN;
        default:
            // 0 marks a key that types nothing, which NoteTyped drops.
            return 0;
    }
}

// Called with the lock held.
void PadPressLatch::NotePadButton(s32 instance, u32 button) {
    for (s32 i = 0; i < padCount; ++i) {
        if (pads[i].instance == instance) {
            pads[i].presses.Add(button);
            return;
        }
    }
    // When MAX_PADS pads already wait, a new pad's presses are dropped.
    if (padCount < MAX_PADS) {
        pads[padCount] = Pad();
        pads[padCount].instance = instance;
        pads[padCount].presses.Add(button);
        ++padCount;
    }
}

// The watch runs inside SDL's own event and joystick locks, on the thread that pumps or
// pushes the event: it only copies from the event, under this latch's lock alone.
void PadPressLatch::Note(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    const std::lock_guard<std::mutex> guard(lock);
    switch (event.type) {
        case SDL_KEYDOWN:
            // System repeats are not new presses, so a held key counts once.
            if (event.key.repeat == 0) {
                NoteKey(event.key.keysym.sym);
            }
            // A key held down types again as the system repeats it.
            NoteTyped(TypedOf(event.key.keysym.sym, event.key.keysym.mod));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL numbers mouse buttons from 1 and they are stored from bit 0; the position kept
            // is the last press's.
            if (event.button.button >= 1 && event.button.button <= MAX_BUTTONS) {
                pending.mouse.Add(event.button.button - 1u);
                pending.mouseX = event.button.x;
                pending.mouseY = event.button.y;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            NotePadButton(event.cbutton.which, event.cbutton.button);
            break;
        default:
            break;
    }
}
