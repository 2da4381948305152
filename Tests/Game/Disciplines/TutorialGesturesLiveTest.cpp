// Every gesture the events' tutorials ask for, made on each device of a PC through the live
// remote (keys and mouse buttons as SDL events and held state, a game pad SDL makes itself) and
// read frame by frame by the event's own input mapper: an action held acts while it is held and
// for the one frame of a tap, and every press acts, however short: a tap that begins and ends
// between two frames, a press let go and made again between two frames, two taps in a row. The
// mouse plays the buttons it stands for (A and B); the keyboard the rest of them. The gestures
// made of taps are played again at the slowest frame rate the game runs at, several taps
// between two frames: every tap still acts.

#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Tests/Support/LiveHands.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using GestureKey = PadLiveMapping::Key;

constexpr float GESTURE_FRAME_TIME = 1.0f / 30.0f;
// The game's longest frame: a weak machine's.
constexpr float SLOW_FRAME_TIME = 0.1f;
constexpr GestureKey NO_GESTURE_KEY = PadLiveMapping::KEY_COUNT;

enum GestureDevice : unsigned { ON_KEYBOARD = 1, ON_MOUSE = 2, ON_PAD = 4 };

// The events' gestureMappers, read as their states read them; the biathlon's and curling's take their
// frame's samples each frame.
struct GestureMappers {
    // The curling state lets the player throw once the stone is in the hack.
    GestureMappers() { curling.EnableThrow(true); }

    SkiingSettings slopeSettings;
    SkiingInputMapper slope{&slopeSettings};
    BobsleddingInputMapper bobsled;
    BiathlonInputSettings biathlonSettings;
    BiathlonInputMapper biathlon{&biathlonSettings};
    CurlingInputMapper curling;

    void Update(float frameTime) {
        biathlon.Update(frameTime);
        curling.Update(frameTime);
    }
};

GestureMappers* gestureMappers = nullptr;

u32& GestureMouseButtons() {
    static u32 buttons = 0;
    return buttons;
}

// A player's hands on one device: the remote's buttons (as the live mapping's keys), its tilt
// and its swing.
class GestureHands {
public:
    GestureHands(GestureDevice device, LiveRemote& remote) : device(device), remote(remote) {
        GestureMouseButtons() = 0;
        remote.SetMouseQuery([] {
            PadLiveSource::Mouse mouse;
            mouse.buttons = GestureMouseButtons();
            return mouse;
        });
    }

    // Held from now on, or let go: the state and its event.
    void Hold(GestureKey key, bool down) {
        if (device == ON_PAD) {
            remote.Pad()->Button(PadButton(key), down);
            // The window's pump reads the pad between the game's frames.
            SDL_PumpEvents();
        } else if (device == ON_MOUSE && (key == PadLiveMapping::KEY_A || key == PadLiveMapping::KEY_B)) {
            const u32 button = SDL_BUTTON(key == PadLiveMapping::KEY_A ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
            GestureMouseButtons() = down ? GestureMouseButtons() | button : GestureMouseButtons() & ~button;
            PushClick(key == PadLiveMapping::KEY_A ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT, down);
        } else {
            remote.Hold(key, down);
            LiveHands::PushKeyCode(remote.Mapping().keys[key], down);
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    bool OnPad() const { return device == ON_PAD; }
    // The tilt key of that side (right: +) pressed and let go before the next frame.
    void TapTilt(float right) {
        const GestureKey key = right < 0.0f ? PadLiveMapping::TILT_LEFT : PadLiveMapping::TILT_RIGHT;
        LiveHands::PushKeyCode(remote.Mapping().keys[key], true);
        LiveHands::PushKeyCode(remote.Mapping().keys[key], false);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Pressed and let go before the next frame.
    void Tap(GestureKey key) {
        Hold(key, true);
        Hold(key, false);
    }
    // Held, let go and pressed again before the next frame.
    void PressAgain(GestureKey key) {
        Hold(key, false);
        Hold(key, true);
    }
    // The remote tilted, each in -1..1: right (+) or left, forward (+) or back (raised).
    void Tilt(float right, float forward) {
        if (device == ON_PAD) {
            remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(right * 32767.0f));
            remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTY, static_cast<Sint16>(-forward * 32767.0f));
            return;
        }
        remote.Hold(PadLiveMapping::TILT_LEFT, right < -0.5f);
        remote.Hold(PadLiveMapping::TILT_RIGHT, right > 0.5f);
        remote.Hold(PadLiveMapping::TILT_FORWARD, forward > 0.5f);
        remote.Hold(PadLiveMapping::TILT_BACK, forward < -0.5f);
    }

private:
    static SDL_GameControllerButton PadButton(GestureKey key) {
        switch (key) {
            case PadLiveMapping::KEY_A: return SDL_CONTROLLER_BUTTON_A;
            case PadLiveMapping::KEY_B: return SDL_CONTROLLER_BUTTON_B;
            case PadLiveMapping::KEY_1: return SDL_CONTROLLER_BUTTON_X;
            case PadLiveMapping::KEY_2: return SDL_CONTROLLER_BUTTON_Y;
            case PadLiveMapping::KEY_UP: return SDL_CONTROLLER_BUTTON_DPAD_UP;
            case PadLiveMapping::KEY_DOWN: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            case PadLiveMapping::KEY_LEFT: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            case PadLiveMapping::KEY_RIGHT: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
            case PadLiveMapping::KEY_Z: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
            case PadLiveMapping::SWING: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
            default: return SDL_CONTROLLER_BUTTON_INVALID;
        }
    }
    static void PushClick(Uint8 button, bool down) {
        SDL_Event event;
        SDL_zero(event);
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        SDL_PushEvent(&event);
    }

    const GestureDevice device;
    LiveRemote& remote;
};

// How the tutorial's action is made and seen.
enum GestureKind {
    // A button held: the action lasts while it is held, and a tap's one frame.
    HELD_BUTTON,
    // A button pressed: one action a press.
    PRESSED_BUTTON,
    // The remote tilted (right, forward) and held there.
    TILTED_REMOTE,
    // The remote jerked by the swing: one action a jerk.
    JERKED_REMOTE,
    // The remote shaken by the swing pressed again and again.
    SHAKEN_REMOTE,
    // The remote tilted one way and the other in turn: one action a turn.
    ROCKED_REMOTE,
    // The remote swung back by the swing held, then forward by letting it go with the button
    // held: one action a swing.
    SWUNG_WITH_BUTTON,
};

struct TutorialGesture {
    const char* event;
    const char* action;
    unsigned devices;
    GestureKind gesture;
    GestureKey key;
    // Held through the whole gesture: a trick's modifier.
    GestureKey with;
    // The tilt of TILTED_REMOTE, or the one held through the gesture (the biathlon's raised remote).
    float right;
    float forward;
    bool (*acts)();
};

void PrintTo(const TutorialGesture& gesture, std::ostream* out) {
    *out << gesture.event << ": " << gesture.action;
}

bool SlopeReads(int action, float above) {
    return gestureMappers->slope.ReadInput(action, 0) > above;
}

const TutorialGesture TUTORIAL_GESTURES[] = {
    {"slope race", "power start: A", ON_KEYBOARD | ON_MOUSE | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_A, NO_GESTURE_KEY, 0, 0,
     [] { return SlopeReads(SkiingInputMapper::ACTION_POWER_START, 0.0f); }},
    {"slope race", "steer left", ON_KEYBOARD | ON_PAD, TILTED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, -1, 0,
     [] { return gestureMappers->slope.ReadInput(SkiingInputMapper::ACTION_STEER, 0) < -0.5f; }},
    {"slope race", "steer right", ON_KEYBOARD | ON_PAD, TILTED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, 1, 0,
     [] { return SlopeReads(SkiingInputMapper::ACTION_STEER, 0.5f); }},
    {"slope race", "crouch: hold 2", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_2, NO_GESTURE_KEY, 0, 0,
     [] { return SlopeReads(SkiingInputMapper::ACTION_ACCELERATE, 0.75f); }},
    {"slope race", "brake: the cross pad", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_DOWN, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->slope.ReadInput(SkiingInputMapper::ACTION_ACCELERATE, 0) < 0.25f; }},
    {"slope race", "jump: jerk", ON_KEYBOARD | ON_PAD, JERKED_REMOTE, PadLiveMapping::SWING, NO_GESTURE_KEY, 0, 0,
     [] { return SlopeReads(SkiingInputMapper::ACTION_JUMP, 0.0f); }},
    {"slope race", "boost: hold B", ON_KEYBOARD | ON_MOUSE | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_B, NO_GESTURE_KEY, 0, 0,
     [] { return SlopeReads(SkiingInputMapper::ACTION_BOOST, 0.0f); }},
    {"freestyle", "prewind: the cross pad", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_RIGHT, NO_GESTURE_KEY, 0, 0,
     [] { return FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_PREWIND_RIGHT, 0) != 0.0f; }},
    {"freestyle", "jump: jerk", ON_KEYBOARD | ON_PAD, JERKED_REMOTE, PadLiveMapping::SWING, NO_GESTURE_KEY, 0, 0,
     [] { return FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_JUMP, 0) != 0.0f; }},
    {"freestyle", "trick: a direction", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_LEFT, NO_GESTURE_KEY, 0, 0,
     [] { return FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_TRICK_FIRST, 0) != 0.0f; }},
    {"freestyle", "trick: a direction with 2", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_UP, PadLiveMapping::KEY_2, 0,
     0, [] { return FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_TRICK_BUTTON_2 + 3, 0) != 0.0f; }},
    {"freestyle", "trick: a direction with 1", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_DOWN, PadLiveMapping::KEY_1,
     0, 0, [] { return FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_TRICK_BUTTON_1 + 2, 0) != 0.0f; }},
    {"freestyle", "next jump: A", ON_KEYBOARD | ON_MOUSE | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_A, NO_GESTURE_KEY, 0, 0,
     [] { return FreeStyleInputMapper::ReadRemote(FreeStyleInputMapper::ACTION_A_PRESSED, 0) != 0.0f; }},
    {"bobsled", "power start: A", ON_KEYBOARD | ON_MOUSE | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_A, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->bobsled.ReadInput(BobsleddingInputMapper::INPUT_POWER_START, 0) != 0.0f; }},
    {"bobsled", "steer left", ON_KEYBOARD | ON_PAD, TILTED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, -1, 0,
     [] { return gestureMappers->bobsled.ReadInput(BobsleddingInputMapper::INPUT_STEER, 0) < -0.5f; }},
    {"bobsled", "steer right", ON_KEYBOARD | ON_PAD, TILTED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, 1, 0,
     [] { return gestureMappers->bobsled.ReadInput(BobsleddingInputMapper::INPUT_STEER, 0) > 0.5f; }},
    {"bobsled", "look back: hold Z", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_Z, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->bobsled.ReadInput(BobsleddingInputMapper::INPUT_FRONT_VIEW, 0) != 0.0f; }},
    {"curling", "aim left", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_LEFT, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->curling.ReadInput(CurlingInputMapper::ACTION_LEFT, 0) != 0.0f; }},
    {"curling", "aim right", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_RIGHT, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->curling.ReadInput(CurlingInputMapper::ACTION_RIGHT, 0) != 0.0f; }},
    {"curling", "camera: up", ON_KEYBOARD | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_UP, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->curling.ReadInput(CurlingInputMapper::ACTION_CAMERA, 0) != 0.0f; }},
    {"curling", "confirm: A", ON_KEYBOARD | ON_MOUSE | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_A, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->curling.ReadInput(CurlingInputMapper::ACTION_CONFIRM, 0) != 0.0f; }},
    {"curling", "throw: swing forward with B", ON_KEYBOARD | ON_MOUSE | ON_PAD, SWUNG_WITH_BUTTON, PadLiveMapping::KEY_B,
     NO_GESTURE_KEY, 0, 0, [] { return gestureMappers->curling.ReadInput(CurlingInputMapper::ACTION_RELEASE, 0) != 0.0f; }},
    {"curling", "sweep: shake", ON_KEYBOARD | ON_PAD, SHAKEN_REMOTE, PadLiveMapping::SWING, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->curling.ReadInput(CurlingInputMapper::ACTION_SWEEP_0, 0) > 0.0f; }},
    {"biathlon", "crouch: hold 2", ON_KEYBOARD | ON_PAD, HELD_BUTTON, PadLiveMapping::KEY_2, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_CROUCH, 0) > 0.75f; }},
    {"biathlon", "lean left", ON_KEYBOARD | ON_PAD, TILTED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, -1, 0,
     [] { return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_SWING, 0) < -0.5f; }},
    {"biathlon", "lean right", ON_KEYBOARD | ON_PAD, TILTED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, 1, 0,
     [] { return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_SWING, 0) > 0.5f; }},
    {"biathlon", "push off: tilt left and right in turn", ON_KEYBOARD | ON_PAD, ROCKED_REMOTE, NO_GESTURE_KEY, NO_GESTURE_KEY, 0,
     0, [] {
         return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_KICK_LEFT, 0) != 0.0f ||
                gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_KICK_RIGHT, 0) != 0.0f;
     }},
    {"biathlon", "sprint: shake", ON_KEYBOARD | ON_PAD, SHAKEN_REMOTE, PadLiveMapping::SWING, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_SPRINT, 0) > 0.0f; }},
    {"biathlon", "fire: B", ON_KEYBOARD | ON_MOUSE | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_B, NO_GESTURE_KEY, 0, 0,
     [] { return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_FIRE, 0) != 0.0f; }},
    {"biathlon", "reload: raised with A", ON_KEYBOARD | ON_MOUSE | ON_PAD, PRESSED_BUTTON, PadLiveMapping::KEY_A, NO_GESTURE_KEY, 0, -1,
     [] { return gestureMappers->biathlon.ReadInput(BiathlonInputMapper::ACTION_RELOAD, 0) != 0.0f; }},
};

// Frames of the swing's burst and a little more: a jerk is over by then.
constexpr int JERK_FRAMES = 6;
// Frames the remote takes to come to rest, held forward or swung back, and for a swing to end.
constexpr int SWING_FRAMES = 40;

int Count(const std::string& frames) {
    return static_cast<int>(std::count(frames.begin(), frames.end(), '+'));
}

class TutorialGestureOnADevice : public testing::TestWithParam<TutorialGesture> {
protected:
    using Gesture = void (TutorialGestureOnADevice::*)(GestureHands&);

    // The frames in which the action acted, as '+' and '.'.
    std::string Frames(int count) {
        std::string seen;
        for (int i = 0; i < count; ++i) {
            LiveRemote::Frames(1, frameTime);
            gestureMappers->Update(frameTime);
            seen += GetParam().acts() ? '+' : '.';
        }
        return seen;
    }
    // How many times the action began in these frames.
    int Starts(int count) {
        const std::string seen = Frames(count);
        int starts = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            starts += seen[i] == '+' && (i == 0 || seen[i - 1] == '.') ? 1 : 0;
        }
        return starts;
    }

    void PlayOnEveryDevice(Gesture gesture) {
        for (const GestureDevice device : {ON_KEYBOARD, ON_MOUSE, ON_PAD}) {
            if ((GetParam().devices & device) != 0) {
                Play(device, gesture);
            }
        }
    }

public:
    // The gesture as the tutorial asks for it.
    void AsTheTutorialAsks(GestureHands& hands) {
        switch (GetParam().gesture) {
            case HELD_BUTTON: Held(hands); break;
            case PRESSED_BUTTON: Pressed(hands); break;
            case TILTED_REMOTE: Tilted(hands); break;
            case JERKED_REMOTE: Jerked(hands); break;
            case SHAKEN_REMOTE: Shaken(hands); break;
            case ROCKED_REMOTE: Rocked(hands); break;
            case SWUNG_WITH_BUTTON: Swung(hands); break;
        }
    }
    // Its taps, faster than the frames come.
    void TappedFasterThanTheFrames(GestureHands& hands) {
        switch (GetParam().gesture) {
            case PRESSED_BUTTON: PressedFast(hands); break;
            case SHAKEN_REMOTE: ShakenFast(hands); break;
            case ROCKED_REMOTE: RockedFast(hands); break;
            default: break;
        }
    }

protected:
    float frameTime = GESTURE_FRAME_TIME;

private:
    void Play(GestureDevice device, Gesture gesture) {
        const TutorialGesture& row = GetParam();
        SCOPED_TRACE(device == ON_KEYBOARD ? "keyboard" : device == ON_MOUSE ? "mouse" : "game pad");
        LiveRemote remote;
        if (device == ON_PAD) {
            ASSERT_TRUE(remote.PlugPad()) << SDL_GetError();
        }
        GestureMappers eventMappers;
        gestureMappers = &eventMappers;
        GestureHands hands(device, remote);
        if (row.gesture != TILTED_REMOTE) {
            hands.Tilt(row.right, row.forward);
        }
        if (row.with != NO_GESTURE_KEY) {
            hands.Hold(row.with, true);
        }
        EXPECT_EQ(Frames(3), "...") << "before the gesture";
        (this->*gesture)(hands);
        gestureMappers = nullptr;
    }

    void Held(GestureHands& hands) {
        const GestureKey key = GetParam().key;
        hands.Hold(key, true);
        EXPECT_EQ(Frames(3), "+++") << "held";
        hands.Hold(key, false);
        EXPECT_EQ(Frames(2), "..") << "let go";
        hands.Tap(key);
        EXPECT_EQ(Frames(2), "+.") << "a tap between two frames";
    }
    void Pressed(GestureHands& hands) {
        const GestureKey key = GetParam().key;
        hands.Tap(key);
        EXPECT_EQ(Frames(3), "+..") << "a tap between two frames";
        hands.Hold(key, true);
        EXPECT_EQ(Frames(2), "+.") << "held, one press";
        hands.PressAgain(key);
        EXPECT_EQ(Frames(3), ".+.") << "let go and pressed again between two frames";
        hands.Hold(key, false);
        Frames(1);
        hands.Tap(key);
        std::string seen = Frames(1);
        hands.Tap(key);
        seen += Frames(3);
        EXPECT_EQ(seen, "+.+.") << "two taps in a row, in two frames one after the other";
    }
    void Tilted(GestureHands& hands) {
        hands.Tilt(GetParam().right, GetParam().forward);
        EXPECT_EQ(Frames(3), "+++") << "tilted";
        hands.Tilt(0.0f, 0.0f);
        EXPECT_EQ(Frames(2), "..") << "upright";
    }
    void Jerked(GestureHands& hands) {
        const GestureKey swing = GetParam().key;
        hands.Tap(swing);
        EXPECT_EQ(Starts(JERK_FRAMES), 1) << "a tap between two frames";
        hands.Tap(swing);
        Frames(JERK_FRAMES);
        hands.Tap(swing);
        EXPECT_EQ(Starts(JERK_FRAMES), 1) << "the second of two taps in a row";
        // Held past the jerk the remote hangs swung back; let go and pressed again it jerks.
        hands.Hold(swing, true);
        EXPECT_EQ(Starts(JERK_FRAMES * 2), 1) << "held";
        hands.PressAgain(swing);
        EXPECT_EQ(Starts(JERK_FRAMES), 1) << "let go and pressed again between two frames";
        hands.Hold(swing, false);
    }
    void Shaken(GestureHands& hands) {
        const GestureKey swing = GetParam().key;
        bool shaken = false;
        for (int tap = 0; tap < 12; ++tap) {
            hands.Tap(swing);
            shaken = Frames(3).find('+') != std::string::npos || shaken;
        }
        EXPECT_TRUE(shaken) << "taps again and again";
    }
    void Rocked(GestureHands& hands) {
        for (const float right : {-1.0f, 1.0f, -1.0f, 1.0f}) {
            hands.Tilt(right, 0.0f);
            EXPECT_EQ(Frames(3), "+..") << "tilted to " << right;
        }
        hands.Tilt(0.0f, 0.0f);
    }
    // The swing is the swing key or the pad's stick click, the button the row's.
    void Swung(GestureHands& hands) {
        const GestureKey button = GetParam().key;
        EXPECT_EQ(Starts(SWING_FRAMES), 0) << "held forward";
        hands.Hold(PadLiveMapping::SWING, true);
        EXPECT_EQ(Starts(SWING_FRAMES), 0) << "swung back and held still";
        hands.Hold(button, true);
        hands.Hold(PadLiveMapping::SWING, false);
        EXPECT_EQ(Starts(SWING_FRAMES), 1) << "swung forward with the button held";
        hands.Hold(button, false);
    }

    // Each tap is an action of its own, a frame let go between, though all came between two
    // frames or while the button stood held; the frames after them catch up.
    void PressedFast(GestureHands& hands) {
        const GestureKey key = GetParam().key;
        for (const int taps : {2, 3}) {
            for (int tap = 0; tap < taps; ++tap) {
                hands.Tap(key);
            }
            const std::string seen = Frames(2 * taps + 1);
            EXPECT_EQ(Count(seen), taps) << seen << ": " << taps << " taps between two frames";
        }
        hands.Hold(key, true);
        EXPECT_EQ(Frames(1), "+") << "held";
        hands.PressAgain(key);
        hands.PressAgain(key);
        EXPECT_EQ(Frames(5), ".+.+.") << "let go and pressed again twice between two frames";
        hands.Hold(key, false);
        Frames(1);
        std::string seen;
        for (int frame = 0; frame < 3; ++frame) {
            hands.Tap(key);
            hands.Tap(key);
            seen += Frames(1);
        }
        seen += Frames(10);
        EXPECT_EQ(Count(seen), 6) << seen << ": two taps between every two frames";
    }
    // Both tilt keys tapped in turn between two frames: a turn each way. A pad's stick has no
    // taps: it tilts as far as it is pushed when the frame comes.
    void RockedFast(GestureHands& hands) {
        if (hands.OnPad()) {
            return;
        }
        for (int beat = 0; beat < 3; ++beat) {
            hands.TapTilt(-1.0f);
            hands.TapTilt(1.0f);
            const std::string seen = Frames(3);
            EXPECT_EQ(Count(seen), 2) << seen << ": left and right tapped between two frames";
        }
    }
    // A flurry of taps between two frames shakes for longer than one tap; taps between every
    // two frames shake in every frame.
    void ShakenFast(GestureHands& hands) {
        const GestureKey swing = GetParam().key;
        int shaking[2] = {};
        for (int flurry = 0; flurry < 2; ++flurry) {
            for (int tap = 0; tap < 1 + 2 * flurry; ++tap) {
                hands.Tap(swing);
            }
            shaking[flurry] = Count(Frames(5 * JERK_FRAMES));
        }
        EXPECT_GT(shaking[0], 0) << "one tap";
        EXPECT_GT(shaking[1], shaking[0]) << "three taps between two frames";
        std::string seen;
        for (int frame = 0; frame < 12; ++frame) {
            hands.Tap(swing);
            hands.Tap(swing);
            seen += Frames(1);
        }
        EXPECT_EQ(seen.find('.', 2), std::string::npos) << seen << ": two taps between every two frames";
    }
};

TEST_P(TutorialGestureOnADevice, ActsOnEveryPress) {
    PlayOnEveryDevice(&TutorialGestureOnADevice::AsTheTutorialAsks);
}

// The gestures made of taps, at the slowest frames the game runs (a weak machine's).
class TutorialTapsAtALowFrameRate : public TutorialGestureOnADevice {
protected:
    TutorialTapsAtALowFrameRate() { frameTime = SLOW_FRAME_TIME; }
};

TEST_P(TutorialTapsAtALowFrameRate, ActOnEveryTap) {
    PlayOnEveryDevice(&TutorialGestureOnADevice::TappedFasterThanTheFrames);
}

std::vector<TutorialGesture> TappedGestures() {
    std::vector<TutorialGesture> tapped;
    std::copy_if(std::begin(TUTORIAL_GESTURES), std::end(TUTORIAL_GESTURES), std::back_inserter(tapped),
                 [](const TutorialGesture& row) { return row.gesture == PRESSED_BUTTON || row.gesture == SHAKEN_REMOTE ||
                                                                                    row.gesture == ROCKED_REMOTE; });
    return tapped;
}

std::string GestureName(const testing::TestParamInfo<TutorialGesture>& info) {
    std::string name = std::string(info.param.event) + "_" + info.param.action;
    for (char& c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = keep ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Events, TutorialGestureOnADevice, testing::ValuesIn(TUTORIAL_GESTURES), GestureName);
INSTANTIATE_TEST_SUITE_P(Events, TutorialTapsAtALowFrameRate, testing::ValuesIn(TappedGestures()), GestureName);

}  // namespace
