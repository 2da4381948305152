#pragma once
#include "Console/pad/PadLiveMapping.h"
#include "Console/pad/PadOppositeKeys.h"
#include "Console/pad/PadPressLatch.h"
#include "Console/pad/PadPressSpacer.h"
#include "Console/pad/PadReadingClock.h"
#include "Console/pad/PadSource.h"
#include "Console/pad/PadSwingMotion.h"

#include <mutex>

// The remotes from what a PC has: remote 1 from the mouse and keyboard, remotes 1 to 4 from
// SDL game controllers, and the board from keys and a stick, as the mapping says. The window's
// event pump (Console/gx) keeps the keyboard and mouse state; the game controllers are read
// here each frame. Joystick events are allowed while the window is in the background, so a
// pad keeps working when another window has the focus. A key, mouse button or pad button
// pressed and let go between two frames still counts as held for one frame: the presses are
// counted from the event queue as they come. One pressed again while it showed held, or pressed
// twice between two frames, shows let go for a frame and held in the next, once for each press,
// so that the game sees every press however slow its frames (PadPressSpacer). While the game
// asks for typing (PadTyping), the keys that type go to its on-screen keyboard instead of
// pressing remote 1's buttons.
class PadLiveSource : public PadSource {
public:
    static constexpr int CONTROLLERS = 4;

    explicit PadLiveSource(const PadLiveMapping& mapping);
    ~PadLiveSource() override;
    PadLiveSource(const PadLiveSource&) = delete;
    PadLiveSource& operator=(const PadLiveSource&) = delete;

    // False when SDL's game controllers cannot be started (the keyboard and mouse still work).
    // Presses are latched from here on.
    bool Start();

    void NextFrame(s32 chan, PadChannelInput& input) override;
    void Motor(s32 chan, bool on) override;
    void SetFrameTime(f32 seconds) override { frameSeconds = seconds; }

    // Keyboard state of this frame, as SDL key codes held (tests hand their own).
    using KeyQuery = bool (*)(s32 key);
    void SetKeyQuery(KeyQuery query) { keyQuery = query; }
    // The mouse of this frame: the buttons held (SDL_BUTTON bits), where it is in the window's
    // pixels and the window's size, which is 0 while the mouse is over no window of the game
    // (tests hand their own).
    struct Mouse {
        u32 buttons = 0;
        s32 x = 0;
        s32 y = 0;
        s32 width = 0;
        s32 height = 0;
    };
    using MouseQuery = Mouse (*)();
    void SetMouseQuery(MouseQuery query) { mouseQuery = query; }
    // The television picture's shape (its size in the window at the start): the mouse points
    // over the picture, which the window shows between black bars when their shapes differ.
    void SetPictureShape(u32 width, u32 height) {
        pictureWidth = width;
        pictureHeight = height;
    }
    int GetControllerCount() const;

private:
    struct Board {
        f32 ramp = 0.0f;
        bool on = false;
        bool stepHeld = false;
    };

    void ScanControllers();
    void* Controller(s32 chan) const;
    // The presses of a frame that came from the event queue, the remote's buttons' by their
    // bit's number and its swing's, and whether the swing was held when read before them.
    struct FramePresses {
        PadPressLatch::Counts buttons;
        s32 swing = 0;
        bool swingDown = false;
    };

    void ReadRemote(s32 chan, PadChannelInput& input);
    // The buttons go into input.hold as held when read, their presses into presses.
    void ReadKeyboardRemote(PadChannelInput& input, FramePresses& presses);
    void ReadController(void* controller, PadChannelInput& input, FramePresses& presses);
    void ReadBoard(PadChannelInput& input);
    // The key types into the game's on-screen keyboard instead of pressing anything.
    bool Types(s32 code) const;
    bool Held(PadLiveMapping::Key key) const;
    PadOppositeKeys::Side KeySide(PadLiveMapping::Key key) const;
    // -1, 0 or 1 from two opposite keys, each of their presses in a frame of its own.
    f32 Turn(PadOppositeKeys& keys, PadLiveMapping::Key negative, PadLiveMapping::Key positive);
    void ReadMouse(PadChannelInput& input, FramePresses& presses) const;
    void ReadKeys();
    void TakeKeyboardAndMouse();
    // input.hold comes in as held when read and goes out as the frame shows it.
    void ShowPresses(s32 chan, const FramePresses& presses, PadChannelInput& input);
    // The frame's readings of the remote's motion, the swing in them.
    void Swing(s32 chan, bool held, PadChannelInput& input);
    bool IsTiltKeyHeld() const;
    void Tilt(f32 right, f32 forward, f32* acc) const;

    PadLiveMapping mapping;
    bool started = false;
    KeyQuery keyQuery = nullptr;
    MouseQuery mouseQuery = nullptr;
    // 0 x 0: not known, the whole window.
    u32 pictureWidth = 0;
    u32 pictureHeight = 0;
    PadPressLatch latch;
    // The keys and mouse buttons pressed since the previous frame, taken once a frame by
    // remote 1's read; the board's read later in the frame sees the same.
    PadPressLatch::Presses pressed;
    // The keys' and the mouse's state, read before the latch is taken: a press that comes in
    // between is then in the latch of this frame, never taken for a second press in the next.
    bool keysDown[PadLiveMapping::KEY_COUNT] = {};
    Mouse mouseNow;
    // The game's on-screen keyboard is open: the keys that type no longer press buttons.
    bool typing = false;
    // The pads by channel; the rumble alarm reaches them from its own thread.
    mutable std::mutex controllersLock;
    void* controllers[CONTROLLERS] = {};
    // Raised each time a pad opens into the channel.
    u32 attachments[CONTROLLERS] = {};
    // The remote's buttons in its previous frame: a new press wakes a disconnected remote.
    u32 lastHold[CONTROLLERS] = {};
    // The remotes' buttons by their bit's number, and their swings.
    static constexpr u32 REMOTE_BUTTONS = 16;
    PadPressSpacer buttonPresses[CONTROLLERS][REMOTE_BUTTONS];
    PadPressSpacer swingPresses[CONTROLLERS];
    // Remote 1's opposite keys: its stick's and its tilt's, right and forward.
    struct OppositeKeys {
        PadOppositeKeys right;
        PadOppositeKeys forward;
    };
    OppositeKeys stickKeys;
    OppositeKeys tiltKeys;
    PadSwingMotion swings[CONTROLLERS];
    PadReadingClock readingClocks[CONTROLLERS];
    // Until the program tells, a frame is the console's sixtieth of a second.
    f32 frameSeconds = 1.0f / 60.0f;
    Board board;
};
