#pragma once
#include "Tests/Support/LiveRemote.h"

#include <SDL2/SDL.h>

#include <memory>

// A player's hands on a PC, for a whole run played through the live remote: either the keyboard
// and the mouse, or one game pad alone. Every key and mouse press reaches the game as SDL
// delivers it, an event on SDL's queue (which the live source latches), and a key held stays in
// the keyboard's state (the live source's key query) until its release event; the pad is SDL's
// own virtual joystick. A tap is pressed and let go at once, between two frames, as a quick
// click on a slow machine comes.
class LiveHands {
public:
    // The gestures the events ask for, by what the remote does.
    enum Hand { A, B, MINUS, TWO, LEFT, RIGHT, UP, DOWN, SWING };

    explicit LiveHands(bool usesPad) : pad(usesPad) {
        Spot() = PadLiveSource::Mouse{0, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, WINDOW_WIDTH, WINDOW_HEIGHT};
        if (!pad) {
            remote.SetMouseQuery([] { return Spot(); });
        }
    }

    // False when the pad cannot be made here.
    bool Start() { return !pad || remote.PlugPad(); }
    bool UsesPad() const { return pad; }

    // Held from now on (down) or let go.
    void Hold(Hand hand, bool down) {
        if (held[hand] == down) {
            return;
        }
        held[hand] = down;
        if (pad) {
            remote.Pad()->Button(PadButton(hand), down);
        } else {
            PushKey(hand, down);
            remote.Hold(KeyOf(hand), down);
        }
    }
    // Pressed and let go before the next frame: A as a left click and B as a right click of the
    // mouse on every other tap, so that both of the mouse's buttons play too.
    void Tap(Hand hand) {
        if (pad) {
            remote.Pad()->Button(PadButton(hand), true);
            SDL_PumpEvents();
            remote.Pad()->Button(PadButton(hand), held[hand]);
            SDL_PumpEvents();
            return;
        }
        mouseTurn = !mouseTurn;
        if (mouseTurn && (hand == A || hand == B)) {
            Click(hand);
            return;
        }
        PushKey(hand, true);
        PushKey(hand, false);
    }
    // A click of the mouse's left button (A) or its right one (B), pressed and let go before
    // the next frame.
    static void Click(Hand hand) { PushClick(hand == B ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT); }
    // The remote tilted, each in -1..1: right (+) or left, forward (+) or back (raised). The
    // keys tilt all the way or not at all; the pad's right stick in proportion.
    void Tilt(float right, float forward) {
        if (pad) {
            remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTX, Stick(right));
            remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTY, Stick(-forward));
            return;
        }
        HoldKey(PadLiveMapping::TILT_LEFT, right < -0.5f);
        HoldKey(PadLiveMapping::TILT_RIGHT, right > 0.5f);
        HoldKey(PadLiveMapping::TILT_FORWARD, forward > 0.5f);
        HoldKey(PadLiveMapping::TILT_BACK, forward < -0.5f);
    }

    // The pointer on the screen, each in -1..1 from the middle (x right, y down): the mouse over
    // the window or the pad's right stick, which also tilts a pad without motion sensors.
    void Point(float x, float y) {
        if (pad) {
            const float reach = remote.Mapping().pointerReach;
            remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTX, Stick(x / reach));
            remote.Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTY, Stick(y / reach));
            return;
        }
        Spot().x = static_cast<s32>((x + 1.0f) * 0.5f * static_cast<float>(WINDOW_WIDTH));
        Spot().y = static_cast<s32>((y + 1.0f) * 0.5f * static_cast<float>(WINDOW_HEIGHT));
    }

    static void Frames(int count, float deltaTime) { LiveRemote::Frames(count, deltaTime); }

    // A key's press or release as SDL delivers it, an event on its queue.
    static void PushKeyCode(s32 key, bool down) {
        SDL_Event event;
        SDL_zero(event);
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
        // Nobody drains the queue of a run without a window: the latch has what it needs.
        SDL_FlushEvent(event.type);
    }

    // A click of a mouse button at that spot of the window, pressed and let go, as SDL delivers
    // it.
    static void PushClickAt(Uint8 button, s32 x, s32 y) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event;
            SDL_zero(event);
            event.type = type;
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
            SDL_FlushEvent(type);
        }
    }

private:
    static constexpr s32 WINDOW_WIDTH = 640;
    static constexpr s32 WINDOW_HEIGHT = 480;

    // Where the mouse is over the window.
    static PadLiveSource::Mouse& Spot() {
        static PadLiveSource::Mouse spot;
        return spot;
    }
    static Sint16 Stick(float value) {
        const float clamped = value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
        return static_cast<Sint16>(clamped * 32767.0f);
    }
    static PadLiveMapping::Key KeyOf(Hand hand) {
        constexpr PadLiveMapping::Key KEYS[] = {PadLiveMapping::KEY_A,     PadLiveMapping::KEY_B,
                                                PadLiveMapping::KEY_MINUS, PadLiveMapping::KEY_2,
                                                PadLiveMapping::KEY_LEFT,  PadLiveMapping::KEY_RIGHT,
                                                PadLiveMapping::KEY_UP,    PadLiveMapping::KEY_DOWN,
                                                PadLiveMapping::SWING};
        return KEYS[hand];
    }
    static SDL_GameControllerButton PadButton(Hand hand) {
        constexpr SDL_GameControllerButton BUTTONS[] = {
            SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_BACK,
            SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
            SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_RIGHTSTICK};
        return BUTTONS[hand];
    }
    void HoldKey(PadLiveMapping::Key key, bool down) {
        if (remote.Held(key) != down) {
            PushKeyCode(remote.Mapping().keys[key], down);
            remote.Hold(key, down);
        }
    }
    void PushKey(Hand hand, bool down) const { PushKeyCode(remote.Mapping().keys[KeyOf(hand)], down); }
    static void PushClick(Uint8 button) { PushClickAt(button, Spot().x, Spot().y); }

    LiveRemote remote;
    const bool pad;
    bool held[SWING + 1] = {};
    bool mouseTurn = false;
};
