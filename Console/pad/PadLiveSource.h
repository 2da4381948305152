#pragma once
#include "Console/pad/PadLiveMapping.h"
#include "Console/pad/PadPressLatch.h"
#include "Console/pad/PadSource.h"
#include "Console/pad/PadSwingMotion.h"

#include <mutex>

// The remotes from what a PC has: remote 1 from the mouse and keyboard, remotes 1 to 4 from
// SDL game controllers, and the board from keys and a stick, as the mapping says. The window's
// event pump (Console/gx) keeps the keyboard and mouse state; the game controllers are read
// here each frame. Joystick events are allowed while the window is in the background, so a
// pad keeps working when another window has the focus. A key, mouse button or pad button
// pressed and let go between two frames still counts as held for one frame: the presses are
// latched from the event queue as they come. One let go and pressed again between two frames
// shows let go for a frame and held from the next, so that the game sees the second press too.
// While the game asks for typing (PadTyping), the
// keys that type go to its on-screen keyboard instead of pressing remote 1's buttons.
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
    void ReadRemote(s32 chan, PadChannelInput& input);
    void ReadKeyboardRemote(PadChannelInput& input);
    // The presses of a frame that came from the event queue: the remote's buttons and its swing.
    struct Latched {
        u32 buttons = 0;
        bool swing = false;
    };

    // swingHeld: the right stick's click held now or pressed since the last frame.
    void ReadController(void* controller, PadChannelInput& input, bool& swingHeld, Latched& latched);
    void ReadBoard(PadChannelInput& input);
    bool Held(PadLiveMapping::Key key) const;
    void ReadMouse(PadChannelInput& input) const;
    void ReadKeys();
    void TakeKeyboardAndMouse();
    // Remote 1's buttons whose presses came from the event queue this frame.
    u32 LatchedKeyboardAndMouse() const;
    void ShowPressesAgain(s32 chan, const Latched& latched, bool swingHeld, PadChannelInput& input);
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
    // Buttons pressed again between two frames, shown let go in the last one: held in this one.
    u32 pressedAgain[CONTROLLERS] = {};
    bool lastSwing[CONTROLLERS] = {};
    bool swingAgain[CONTROLLERS] = {};
    PadSwingMotion swings[CONTROLLERS];
    Board board;
};
