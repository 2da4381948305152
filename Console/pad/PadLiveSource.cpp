#include "Console/pad/PadLiveSource.h"

#include "Console/os/OSReport.h"
#include "Console/pad/KPAD.h"
#include "Console/pad/PadBoardScale.h"
#include "Console/pad/PadPicturePointer.h"
#include "Console/pad/PadTyping.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

namespace {

constexpr f32 GRAVITY = 9.80665f;
constexpr f32 AXIS_MAX = 32767.0f;
constexpr f32 TRIGGER_PRESSED = 0.5f;
constexpr Uint32 RUMBLE_MS = 10000;
// A right stick resting within this of its middle leaves remote 1's pointer to the mouse.
constexpr f32 STICK_REST = 0.25f;

struct PadButton {
    SDL_GameControllerButton button;
    u32 bit;
};

constexpr PadButton PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, KPAD_BUTTON_A},
    {SDL_CONTROLLER_BUTTON_B, KPAD_BUTTON_B},
    {SDL_CONTROLLER_BUTTON_X, KPAD_BUTTON_1},
    {SDL_CONTROLLER_BUTTON_Y, KPAD_BUTTON_2},
    {SDL_CONTROLLER_BUTTON_START, KPAD_BUTTON_PLUS},
    {SDL_CONTROLLER_BUTTON_BACK, KPAD_BUTTON_MINUS},
    {SDL_CONTROLLER_BUTTON_GUIDE, KPAD_BUTTON_HOME},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KPAD_BUTTON_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KPAD_BUTTON_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KPAD_BUTTON_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KPAD_BUTTON_RIGHT},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KPAD_BUTTON_C},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KPAD_BUTTON_Z},
};

struct KeyButton {
    PadLiveMapping::Key key;
    u32 bit;
};

constexpr KeyButton KEY_BUTTONS[] = {
    {PadLiveMapping::KEY_A, KPAD_BUTTON_A},         {PadLiveMapping::KEY_B, KPAD_BUTTON_B},
    {PadLiveMapping::KEY_1, KPAD_BUTTON_1},         {PadLiveMapping::KEY_2, KPAD_BUTTON_2},
    {PadLiveMapping::KEY_PLUS, KPAD_BUTTON_PLUS},   {PadLiveMapping::KEY_MINUS, KPAD_BUTTON_MINUS},
    {PadLiveMapping::KEY_HOME, KPAD_BUTTON_HOME},   {PadLiveMapping::KEY_UP, KPAD_BUTTON_UP},
    {PadLiveMapping::KEY_DOWN, KPAD_BUTTON_DOWN},   {PadLiveMapping::KEY_LEFT, KPAD_BUTTON_LEFT},
    {PadLiveMapping::KEY_RIGHT, KPAD_BUTTON_RIGHT}, {PadLiveMapping::KEY_C, KPAD_BUTTON_C},
    {PadLiveMapping::KEY_Z, KPAD_BUTTON_Z},
};

f32 Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<f32>(SDL_GameControllerGetAxis(pad, axis)) / AXIS_MAX;
}

bool KeyboardHeld(s32 key) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const SDL_Scancode code = SDL_GetScancodeFromKey(key);
    return state != nullptr && code > SDL_SCANCODE_UNKNOWN && code < count && state[code] != 0;
}

PadLiveSource::Mouse WindowMouse() {
    PadLiveSource::Mouse mouse;
    mouse.buttons = SDL_GetMouseState(&mouse.x, &mouse.y);
    if (SDL_Window* window = SDL_GetMouseFocus()) {
        SDL_GetWindowSize(window, &mouse.width, &mouse.height);
    }
    return mouse;
}

f32 Direction(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

PadLiveSource::PadLiveSource(const PadLiveMapping& liveMapping)
    : mapping(liveMapping), keyQuery(KeyboardHeld), mouseQuery(WindowMouse) {
    for (PadSwingMotion& swing : swings) {
        swing = PadSwingMotion(mapping.swingStrength, mapping.swingFrames, mapping.throwFrames);
    }
}

PadLiveSource::~PadLiveSource() {
    latch.Stop();
    for (void*& controller : controllers) {
        if (controller != nullptr) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
            controller = nullptr;
        }
    }
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    }
}

bool PadLiveSource::Start() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    latch.Start();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        OSReport("Game pads cannot be read: %s\n", SDL_GetError());
        return false;
    }
    started = true;
    return true;
}

int PadLiveSource::GetControllerCount() const {
    const std::lock_guard<std::mutex> lock(controllersLock);
    int count = 0;
    for (void* controller : controllers) {
        count += controller != nullptr ? 1 : 0;
    }
    return count;
}

// Pads that went away are let go; new ones take the first free channel.
void PadLiveSource::ScanControllers() {
    SDL_GameControllerUpdate();
    const std::lock_guard<std::mutex> lock(controllersLock);
    for (void*& controller : controllers) {
        if (controller != nullptr && !SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(controller))) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
            controller = nullptr;
        }
    }
    const int joysticks = SDL_NumJoysticks();
    for (int index = 0; index < joysticks; ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        bool known = false;
        for (void* controller : controllers) {
            known = known || (controller != nullptr &&
                              SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                  static_cast<SDL_GameController*>(controller))) == id);
        }
        for (int chan = 0; chan < CONTROLLERS; ++chan) {
            void*& controller = controllers[chan];
            if (!known && controller == nullptr) {
                SDL_GameController* opened = SDL_GameControllerOpen(index);
                if (opened != nullptr && SDL_GameControllerHasSensor(opened, SDL_SENSOR_ACCEL)) {
                    SDL_GameControllerSetSensorEnabled(opened, SDL_SENSOR_ACCEL, SDL_TRUE);
                }
                controller = opened;
                ++attachments[chan];
                known = true;
            }
        }
    }
}

void* PadLiveSource::Controller(s32 chan) const {
    const std::lock_guard<std::mutex> lock(controllersLock);
    return chan >= 0 && chan < CONTROLLERS ? controllers[chan] : nullptr;
}

bool PadLiveSource::Held(PadLiveMapping::Key key) const {
    const s32 code = mapping.keys[key];
    if (typing && PadPressLatch::TypedOf(code, 0) != 0) {
        return false;
    }
    return keysDown[key] || pressed.HasKey(code);
}

void PadLiveSource::ReadKeys() {
    for (int key = 0; key < PadLiveMapping::KEY_COUNT; ++key) {
        keysDown[key] = keyQuery != nullptr && keyQuery(mapping.keys[key]);
    }
}

// Once a frame, before remote 1 is read.
void PadLiveSource::TakeKeyboardAndMouse() {
    ReadKeys();
    mouseNow = mouseQuery != nullptr ? mouseQuery() : Mouse();
    pressed = latch.TakeKeyboardAndMouse();
    typing = PadTyping::Get().TakeAsked();
    for (s32 i = 0; typing && i < pressed.typedCount; ++i) {
        PadTyping::Get().Type(pressed.typed[i]);
    }
}

// right and forward in -1..1 of the tilt angle. The events read one tilt, about the remote's
// x axis: a remote held sideways (as the races hold it) turns about it when tilted left and
// right, one pointed at the screen when tipped forward and back. So left and forward tilt it
// the same way, right and back the other.
void PadLiveSource::Tilt(f32 right, f32 forward, f32* acc) const {
    const f32 radians = mapping.tiltAngle * 3.14159265f / 180.0f;
    const f32 pitch = std::fmax(-1.0f, std::fmin(1.0f, forward - right)) * radians;
    acc[0] = 0.0f;
    acc[1] = -std::cos(pitch);
    acc[2] = std::sin(pitch);
}

// A click pressed since the last frame points where it was pressed: the press and its place
// are read together, wherever the mouse went after.
void PadLiveSource::ReadMouse(PadChannelInput& input) const {
    Mouse mouse = mouseNow;
    mouse.buttons |= pressed.mouseButtons;
    if (pressed.mouseButtons != 0) {
        mouse.x = pressed.mouseX;
        mouse.y = pressed.mouseY;
    }
    input.hold |= (mouse.buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 ? KPAD_BUTTON_A : 0;
    input.hold |= (mouse.buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0 ? KPAD_BUTTON_B : 0;
    // Away from the window, or on its black bars, the mouse points nowhere.
    input.pointerValid = mouse.width > 0 && mouse.height > 0 &&
                         PadPointerOnPicture(mouse.x, mouse.y, mouse.width, mouse.height, pictureWidth,
                                             pictureHeight, input.pos);
}

void PadLiveSource::ReadKeyboardRemote(PadChannelInput& input) {
    for (const KeyButton& button : KEY_BUTTONS) {
        input.hold |= Held(button.key) ? button.bit : 0;
    }
    ReadMouse(input);
    input.stick[0] = Direction(Held(PadLiveMapping::STICK_LEFT), Held(PadLiveMapping::STICK_RIGHT));
    input.stick[1] = Direction(Held(PadLiveMapping::STICK_DOWN), Held(PadLiveMapping::STICK_UP));
    Tilt(Direction(Held(PadLiveMapping::TILT_LEFT), Held(PadLiveMapping::TILT_RIGHT)),
         Direction(Held(PadLiveMapping::TILT_BACK), Held(PadLiveMapping::TILT_FORWARD)), input.acc);
}

u32 PadLiveSource::LatchedKeyboardAndMouse() const {
    u32 latched = 0;
    for (const KeyButton& button : KEY_BUTTONS) {
        const s32 code = mapping.keys[button.key];
        const bool typed = typing && PadPressLatch::TypedOf(code, 0) != 0;
        latched |= !typed && pressed.HasKey(code) ? button.bit : 0;
    }
    latched |= (pressed.mouseButtons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 ? KPAD_BUTTON_A : 0;
    latched |= (pressed.mouseButtons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0 ? KPAD_BUTTON_B : 0;
    return latched;
}

// A button pressed since the last frame that already stood held in it was let go and pressed
// again in between (its state is read before the latch is taken): let go in this frame, held in
// the next one whether or not it is still down, as a remote sampling faster than the frames
// would have seen it. The swing likewise: pressed again, the remote swings again (a shake made
// of quick taps). Then the frame's swing moves the remote.
void PadLiveSource::ShowPressesAgain(s32 chan, const Latched& latched, bool swingHeld, PadChannelInput& input) {
    const u32 again = latched.buttons & lastHold[chan];
    input.hold = (input.hold | pressedAgain[chan]) & ~again;
    pressedAgain[chan] = again;
    const bool swingPressedAgain = latched.swing && lastSwing[chan];
    const bool swung = (swingHeld || swingAgain[chan]) && !swingPressedAgain;
    swingAgain[chan] = swingPressedAgain;
    lastSwing[chan] = swung;
    swings[chan].Next(swung, input.acc);
}

bool PadLiveSource::IsTiltKeyHeld() const {
    return Held(PadLiveMapping::TILT_LEFT) || Held(PadLiveMapping::TILT_RIGHT) ||
           Held(PadLiveMapping::TILT_FORWARD) || Held(PadLiveMapping::TILT_BACK);
}

void PadLiveSource::ReadController(void* handle, PadChannelInput& input, bool& swingHeld, Latched& latched) {
    SDL_GameController* pad = static_cast<SDL_GameController*>(handle);
    // The buttons' state before the latch: see keysDown.
    for (const PadButton& button : PAD_BUTTONS) {
        input.hold |= SDL_GameControllerGetButton(pad, button.button) != 0 ? button.bit : 0;
    }
    swingHeld = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSTICK) != 0;
    const u32 pressedButtons = latch.TakePad(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
    for (const PadButton& button : PAD_BUTTONS) {
        latched.buttons |= (pressedButtons & (1u << button.button)) != 0 ? button.bit : 0;
    }
    input.hold |= latched.buttons;
    // A click of the stick between two frames still swings.
    latched.swing = (pressedButtons & (1u << SDL_CONTROLLER_BUTTON_RIGHTSTICK)) != 0;
    swingHeld = swingHeld || latched.swing;
    input.hold |= Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TRIGGER_PRESSED ? KPAD_BUTTON_C : 0;
    input.hold |= Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TRIGGER_PRESSED ? KPAD_BUTTON_Z : 0;
    input.stick[0] = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    input.stick[1] = -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // The right stick points like a remote aimed at the screen; pushed beyond the screen's
    // edge it points nowhere, as a remote aimed past the screen does.
    input.pos[0] = Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX) * mapping.pointerReach;
    input.pos[1] = Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY) * mapping.pointerReach;
    input.pointerValid = std::fabs(input.pos[0]) <= 1.0f && std::fabs(input.pos[1]) <= 1.0f;
    f32 sensor[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerGetSensorData(pad, SDL_SENSOR_ACCEL, sensor, 3) == 0) {
        input.acc[0] = sensor[0] / GRAVITY;
        input.acc[1] = -sensor[1] / GRAVITY;
        input.acc[2] = sensor[2] / GRAVITY;
        return;
    }
    Tilt(Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX), -Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY), input.acc);
}

// The platform's sensor order: top right, bottom right, top left, bottom left.
void PadLiveSource::ReadBoard(PadChannelInput& input) {
    input.probe = WPAD_ERR_NONE;
    input.devType = WPAD_DEV_BALANCE_CHECKER;
    // The board's keys as they are now: it reads no presses again.
    ReadKeys();
    const bool step = Held(PadLiveMapping::BOARD_STEP);
    // Stepping on or off is the board's press: it also wakes a board the game disconnected.
    input.wake = step && !board.stepHeld;
    if (input.wake) {
        board.on = !board.on;
    }
    board.stepHeld = step;
    const f32 stepSize = 1.0f / static_cast<f32>(mapping.stepFrames);
    board.ramp = board.on ? std::fmin(1.0f, board.ramp + stepSize) : std::fmax(0.0f, board.ramp - stepSize);
    f32 right = Direction(Held(PadLiveMapping::BOARD_LEFT), Held(PadLiveMapping::BOARD_RIGHT));
    f32 forward = Direction(Held(PadLiveMapping::BOARD_BACK), Held(PadLiveMapping::BOARD_FORWARD));
    if (void* pad = Controller(CONTROLLERS - 1)) {
        right += Axis(static_cast<SDL_GameController*>(pad), SDL_CONTROLLER_AXIS_LEFTX);
        forward -= Axis(static_cast<SDL_GameController*>(pad), SDL_CONTROLLER_AXIS_LEFTY);
    }
    const f32 rightShare = 0.5f + 0.5f * mapping.leanShare * std::fmax(-1.0f, std::fmin(1.0f, right));
    const f32 frontShare = 0.5f + 0.5f * mapping.leanShare * std::fmax(-1.0f, std::fmin(1.0f, forward));
    const f32 weight = mapping.bodyWeight * board.ramp;
    input.press[0] = PadBoardRawFromKg(weight * rightShare * frontShare);
    input.press[1] = PadBoardRawFromKg(weight * rightShare * (1.0f - frontShare));
    input.press[2] = PadBoardRawFromKg(weight * (1.0f - rightShare) * frontShare);
    input.press[3] = PadBoardRawFromKg(weight * (1.0f - rightShare) * (1.0f - frontShare));
}

// Remote 1 is the keyboard and mouse together with pad 1: the pad adds its buttons, and its
// stick, tilt and pointer where the keys and mouse leave them at rest.
void PadLiveSource::ReadRemote(s32 chan, PadChannelInput& input) {
    void* pad = Controller(chan);
    Latched latched;
    bool swingHeld = false;
    if (chan == 0) {
        TakeKeyboardAndMouse();
        ReadKeyboardRemote(input);
        latched.buttons = LatchedKeyboardAndMouse();
        latched.swing = !typing && pressed.HasKey(mapping.keys[PadLiveMapping::SWING]);
        swingHeld = Held(PadLiveMapping::SWING);
    }
    if (pad != nullptr) {
        PadChannelInput fromPad;
        Latched fromPadLatched;
        bool padSwing = false;
        ReadController(pad, fromPad, padSwing, fromPadLatched);
        input.hold |= fromPad.hold;
        latched.buttons |= fromPadLatched.buttons;
        latched.swing = latched.swing || fromPadLatched.swing;
        swingHeld = swingHeld || padSwing;
        if (chan != 0 || fromPad.stick[0] != 0.0f || fromPad.stick[1] != 0.0f) {
            input.stick[0] = fromPad.stick[0];
            input.stick[1] = fromPad.stick[1];
        }
        if (chan != 0 || !IsTiltKeyHeld()) {
            std::memcpy(input.acc, fromPad.acc, sizeof(input.acc));
        }
        const bool stickPoints = std::hypot(fromPad.pos[0], fromPad.pos[1]) > STICK_REST * mapping.pointerReach;
        if (chan != 0 || !input.pointerValid || stickPoints) {
            std::memcpy(input.pos, fromPad.pos, sizeof(input.pos));
            input.pointerValid = fromPad.pointerValid;
        }
    }
    if (chan != 0 && pad == nullptr) {
        return;
    }
    ShowPressesAgain(chan, latched, swingHeld, input);
    input.probe = WPAD_ERR_NONE;
    input.devType = mapping.nunchuk[chan] ? WPAD_DEV_FREESTYLE : WPAD_DEV_CORE;
    input.attachment = attachments[chan];
    input.wake = (input.hold & ~lastHold[chan]) != 0;
    lastHold[chan] = input.hold;
}

void PadLiveSource::NextFrame(s32 chan, PadChannelInput& input) {
    if (chan == 0 && started) {
        ScanControllers();
    }
    if (chan == CONTROLLERS - 1 && mapping.board) {
        ReadBoard(input);
        return;
    }
    if (chan >= 0 && chan < CONTROLLERS) {
        ReadRemote(chan, input);
    }
}

void PadLiveSource::Motor(s32 chan, bool on) {
    const std::lock_guard<std::mutex> lock(controllersLock);
    if (chan < 0 || chan >= CONTROLLERS || controllers[chan] == nullptr) {
        return;
    }
    const Uint16 strength = on ? 0xFFFF : 0;
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controllers[chan]), strength, strength,
                             on ? RUMBLE_MS : 0);
}
