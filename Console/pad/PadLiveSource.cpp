#include "Console/pad/PadLiveSource.h"

#include "Console/os/OSReport.h"
#include "Console/pad/KPAD.h"
#include "Console/pad/PadBoardScale.h"
#include "Console/pad/PadPicturePointer.h"
#include "Console/pad/PadTyping.h"

#include <SDL2/SDL.h>

#include <bit>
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

u32 BitNumber(u32 bit) {
    return static_cast<u32>(std::countr_zero(bit));
}

f32 Direction(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

PadLiveSource::PadLiveSource(const PadLiveMapping& liveMapping)
    : mapping(liveMapping), keyQuery(KeyboardHeld), mouseQuery(WindowMouse) {
    for (PadSwingMotion& swing : swings) {
        swing = PadSwingMotion(mapping.swingStrength, mapping.swingFrames, mapping.throwSeconds,
                               mapping.throwHoldSeconds);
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

bool PadLiveSource::Types(s32 code) const {
    return typing && PadPressLatch::TypedOf(code, 0) != 0;
}

bool PadLiveSource::Held(PadLiveMapping::Key key) const {
    const s32 code = mapping.keys[key];
    return !Types(code) && (keysDown[key] || pressed.HasKey(code));
}

PadOppositeKeys::Side PadLiveSource::KeySide(PadLiveMapping::Key key) const {
    const s32 code = mapping.keys[key];
    if (Types(code)) {
        return {};
    }
    return {keysDown[key], pressed.PressesOf(code)};
}

f32 PadLiveSource::Turn(PadOppositeKeys& keys, PadLiveMapping::Key negative, PadLiveMapping::Key positive) {
    const bool negativeFirst = pressed.FirstBefore(mapping.keys[negative], mapping.keys[positive]);
    return static_cast<f32>(keys.Next(KeySide(negative), KeySide(positive), negativeFirst));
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
void PadLiveSource::ReadMouse(PadChannelInput& input, FramePresses& presses) const {
    Mouse mouse = mouseNow;
    if (pressed.mouse.Bits() != 0) {
        mouse.x = pressed.mouseX;
        mouse.y = pressed.mouseY;
    }
    input.hold |= (mouse.buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 ? KPAD_BUTTON_A : 0;
    input.hold |= (mouse.buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0 ? KPAD_BUTTON_B : 0;
    presses.buttons.Add(BitNumber(KPAD_BUTTON_A), pressed.mouse.Of(SDL_BUTTON_LEFT - 1));
    presses.buttons.Add(BitNumber(KPAD_BUTTON_B), pressed.mouse.Of(SDL_BUTTON_RIGHT - 1));
    // Away from the window, or on its black bars, the mouse points nowhere.
    input.pointerValid = mouse.width > 0 && mouse.height > 0 &&
                         PadPointerOnPicture(mouse.x, mouse.y, mouse.width, mouse.height, pictureWidth,
                                             pictureHeight, input.pos);
}

void PadLiveSource::ReadKeyboardRemote(PadChannelInput& input, FramePresses& presses) {
    for (const KeyButton& button : KEY_BUTTONS) {
        const s32 code = mapping.keys[button.key];
        if (!Types(code)) {
            input.hold |= keysDown[button.key] ? button.bit : 0;
            presses.buttons.Add(BitNumber(button.bit), pressed.PressesOf(code));
        }
    }
    const s32 swing = mapping.keys[PadLiveMapping::SWING];
    if (!Types(swing)) {
        presses.swingDown = keysDown[PadLiveMapping::SWING];
        presses.swing = pressed.PressesOf(swing);
    }
    ReadMouse(input, presses);
    input.stick[0] = Turn(stickKeys.right, PadLiveMapping::STICK_LEFT, PadLiveMapping::STICK_RIGHT);
    input.stick[1] = Turn(stickKeys.forward, PadLiveMapping::STICK_DOWN, PadLiveMapping::STICK_UP);
    Tilt(Turn(tiltKeys.right, PadLiveMapping::TILT_LEFT, PadLiveMapping::TILT_RIGHT),
         Turn(tiltKeys.forward, PadLiveMapping::TILT_BACK, PadLiveMapping::TILT_FORWARD), input.acc);
}

// Each button's and the swing's presses show one a frame (their state is read before the latch
// is taken, so a press is never counted in two frames). The swing pressed again swings the
// remote again (a shake made of quick taps); then the frame's swing moves the remote.
void PadLiveSource::ShowPresses(s32 chan, const FramePresses& presses, PadChannelInput& input) {
    const u32 down = input.hold;
    input.hold = 0;
    for (u32 number = 0; number < REMOTE_BUTTONS; ++number) {
        const u32 bit = 1u << number;
        input.hold |= buttonPresses[chan][number].Next((down & bit) != 0, presses.buttons.Of(number)) ? bit : 0;
    }
    Swing(chan, swingPresses[chan].Next(presses.swingDown, presses.swing), input);
}

// All readings of a frame start from the frame's tilt; the newest is acc, the earlier ones
// come before it, oldest first.
void PadLiveSource::Swing(s32 chan, bool held, PadChannelInput& input) {
    const PadReadingClock::Readings readings = readingClocks[chan].Next(frameSeconds);
    f32 motion[PadReadingClock::MAX_READINGS][3];
    for (s32 i = 0; i < readings.count; ++i) {
        std::memcpy(motion[i], input.acc, sizeof(input.acc));
    }
    swings[chan].Next(held, frameSeconds, readings, motion);
    input.earlierAccCount = readings.count - 1;
    for (s32 i = 0; i < input.earlierAccCount; ++i) {
        std::memcpy(input.earlierAcc[i], motion[i], sizeof(input.acc));
    }
    std::memcpy(input.acc, motion[input.earlierAccCount], sizeof(input.acc));
}

bool PadLiveSource::IsTiltKeyHeld() const {
    return Held(PadLiveMapping::TILT_LEFT) || Held(PadLiveMapping::TILT_RIGHT) ||
           Held(PadLiveMapping::TILT_FORWARD) || Held(PadLiveMapping::TILT_BACK);
}

void PadLiveSource::ReadController(void* handle, PadChannelInput& input, FramePresses& presses) {
    SDL_GameController* pad = static_cast<SDL_GameController*>(handle);
    // The buttons' state before the latch: see keysDown.
    for (const PadButton& button : PAD_BUTTONS) {
        input.hold |= SDL_GameControllerGetButton(pad, button.button) != 0 ? button.bit : 0;
    }
    presses.swingDown =
        presses.swingDown || SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSTICK) != 0;
    const PadPressLatch::Counts padPresses =
        latch.TakePad(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
    for (const PadButton& button : PAD_BUTTONS) {
        presses.buttons.Add(BitNumber(button.bit), padPresses.Of(button.button));
    }
    // Clicks of the stick between two frames still swing.
    presses.swing += padPresses.Of(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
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
    // The keys as they are now, not as remote 1's read left them: a program may read the board
    // in a frame without remote 1 (a board read alone), and its keys would then be an old
    // frame's. Read after the latch was taken, a key may show held here before its press comes
    // in the next frame's latch; that is harmless, as the board only asks what is held.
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
    FramePresses presses;
    if (chan == 0) {
        TakeKeyboardAndMouse();
        ReadKeyboardRemote(input, presses);
    }
    if (pad != nullptr) {
        PadChannelInput fromPad;
        ReadController(pad, fromPad, presses);
        input.hold |= fromPad.hold;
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
    ShowPresses(chan, presses, input);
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
