/*
 * Turns the game's action numbers into values from the remotes, reading WiiInput directly on each
 * call. ReadInput maps pad -1 to channel 0 and rejects channels outside WiiInput's range. It then
 * looks the action up in BUTTON_ACTIONS and answers from one of the three button words. If the
 * action is not in that table, it takes every analog reading once and picks one of them. Numbers
 * answered by neither path return InputMapper::NOT_FOUND. The only state this mapper changes is
 * WiiInput's own: a TAKE action clears the triggered bits it matched, so later questions in the
 * same frame see them differently.
 */
#include "Game/Input/wii/InputMapperGame.h"

#include "Console/pad/KPAD.h"
#include "Game/Input/wii/GameAction.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Input/wii/WiiInput.h"

#include <algorithm>
#include <cmath>

namespace {

// Which button word an action tests: the buttons newly pressed this frame, the buttons held now,
// or the buttons released this frame.
enum Word { PRESSED, HELD, RELEASED };

// How a matched action becomes its value; an action that does not match answers 0.0 whatever its
// Answer is.
enum Answer {
    BIT,      // the mask's value
    ONE,      // 1.0
    TAKE,     // 1.0, and later readers in this frame see no press
    QUARTER,  // the mask's value times a quarter: the free camera's speeds
};

// An action of buttons: true when any bit of mask is set in the word while every button of
// alsoHeld is held.
struct ButtonAction {
    // The GameAction.h number, compared by FindButtonAction.
    int id;
    Word word;
    u32 mask;
    Answer answer;
    // Buttons that must all be held in addition to the mask; 0 adds no condition, since any word
    // masked by 0 equals 0.
    u32 alsoHeld;
};

// Both Z and C, so the ZC actions need the two held together, not either one.
constexpr u32 ZC = KPAD_BUTTON_Z | KPAD_BUTTON_C;

// Several numbers read the same button in the same word, and each is answered on its own. The
// exception is TAKE entries, which call RemoveTriggered with their mask when they match. A mask
// with two bits, such as the high-score up-or-right entry, matches when either bit is set.
constexpr ButtonAction BUTTON_ACTIONS[] = {
    {INPUT_B_PRESSED, PRESSED, KPAD_BUTTON_B, BIT, 0},
    {INPUT_A_PRESSED, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_UP_PRESSED, PRESSED, KPAD_BUTTON_UP, BIT, 0},
    {INPUT_DOWN_PRESSED, PRESSED, KPAD_BUTTON_DOWN, BIT, 0},
    {INPUT_LEFT_PRESSED, PRESSED, KPAD_BUTTON_LEFT, BIT, 0},
    {INPUT_RIGHT_PRESSED, PRESSED, KPAD_BUTTON_RIGHT, BIT, 0},
    {INPUT_DOWN_HELD_33, HELD, KPAD_BUTTON_DOWN, BIT, 0},
    {INPUT_DEBUG_MENU_UP, PRESSED, KPAD_BUTTON_UP, ONE, 0},
    {INPUT_DEBUG_MENU_DOWN, PRESSED, KPAD_BUTTON_DOWN, ONE, 0},
    {INPUT_DEBUG_MENU_LEFT, PRESSED, KPAD_BUTTON_LEFT, ONE, 0},
    {INPUT_DEBUG_MENU_RIGHT, PRESSED, KPAD_BUTTON_RIGHT, ONE, 0},
    {INPUT_MENU_CLICK, PRESSED, KPAD_BUTTON_A, ONE, 0},
    {INPUT_MENU_CLICK_HELD, HELD, KPAD_BUTTON_A, ONE, 0},
    {INPUT_MENU_BACK, PRESSED, KPAD_BUTTON_B, BIT, 0},
    {INPUT_MENU_SELECT, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_MENU_CONFIRM, PRESSED, KPAD_BUTTON_A, ONE, 0},
    {INPUT_SLIDER_STEP, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_SLIDER_CLICK, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_KEYBOARD_SHIFT, PRESSED, KPAD_BUTTON_1, BIT, 0},
    {INPUT_KEYBOARD_BACKSPACE, PRESSED, KPAD_BUTTON_MINUS, BIT, 0},
    {INPUT_ANY_BUTTON_PRESSED, PRESSED, InputMapperGame::ANY_BUTTON_MASK, ONE, 0},
    {INPUT_HOME, PRESSED, KPAD_BUTTON_HOME, BIT, 0},
    {INPUT_PAUSE, PRESSED, KPAD_BUTTON_MINUS, BIT, 0},
    {INPUT_C_HELD_B_PRESSED, PRESSED, KPAD_BUTTON_B, ONE, KPAD_BUTTON_C},
    {INPUT_FREECAM_ACTIVE, HELD, KPAD_BUTTON_C, BIT, 0},
    {INPUT_FREECAM_FORWARD, HELD, KPAD_BUTTON_UP, QUARTER, 0},
    {INPUT_FREECAM_BACKWARD, HELD, KPAD_BUTTON_DOWN, QUARTER, 0},
    {INPUT_FREECAM_LEFT, HELD, KPAD_BUTTON_LEFT, QUARTER, 0},
    {INPUT_FREECAM_RIGHT, HELD, KPAD_BUTTON_RIGHT, QUARTER, 0},
    {INPUT_FREECAM_FAST, HELD, KPAD_BUTTON_Z, BIT, 0},
    {INPUT_C_HELD_A_PRESSED, PRESSED, KPAD_BUTTON_A, ONE, KPAD_BUTTON_C},
    {INPUT_Z_HELD_64, HELD, KPAD_BUTTON_Z, BIT, 0},
    {INPUT_A_HELD, HELD, KPAD_BUTTON_A, BIT, 0},
    {INPUT_B_HELD, HELD, KPAD_BUTTON_B, BIT, 0},
    {INPUT_UP_HELD, HELD, KPAD_BUTTON_UP, BIT, 0},
    {INPUT_DOWN_HELD, HELD, KPAD_BUTTON_DOWN, BIT, 0},
    {INPUT_RIGHT_HELD, HELD, KPAD_BUTTON_RIGHT, BIT, 0},
    {INPUT_LEFT_HELD, HELD, KPAD_BUTTON_LEFT, BIT, 0},
    {INPUT_CONTINUE, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_B_PRESSED_72, PRESSED, KPAD_BUTTON_B, BIT, 0},
    {INPUT_B_RELEASED, RELEASED, KPAD_BUTTON_B, BIT, 0},
    {INPUT_UP_PRESSED_74, PRESSED, KPAD_BUTTON_UP, BIT, 0},
    {INPUT_DOWN_PRESSED_75, PRESSED, KPAD_BUTTON_DOWN, BIT, 0},
    {INPUT_RIGHT_PRESSED_76, PRESSED, KPAD_BUTTON_RIGHT, BIT, 0},
    {INPUT_LEFT_PRESSED_77, PRESSED, KPAD_BUTTON_LEFT, BIT, 0},
    {INPUT_ONE_HELD, HELD, KPAD_BUTTON_1, BIT, 0},
    {INPUT_ONE_PRESSED, PRESSED, KPAD_BUTTON_1, BIT, 0},
    {INPUT_TWO_HELD, HELD, KPAD_BUTTON_2, BIT, 0},
    {INPUT_TWO_PRESSED, PRESSED, KPAD_BUTTON_2, BIT, 0},
    {INPUT_PLUS_HELD, HELD, KPAD_BUTTON_PLUS, BIT, 0},
    {INPUT_PLUS_PRESSED, PRESSED, KPAD_BUTTON_PLUS, BIT, 0},
    {INPUT_MINUS_HELD, HELD, KPAD_BUTTON_MINUS, BIT, 0},
    {INPUT_MINUS_PRESSED, PRESSED, KPAD_BUTTON_MINUS, BIT, 0},
    {INPUT_ONE_PRESSED_89, PRESSED, KPAD_BUTTON_1, BIT, 0},
    {INPUT_C_HELD, HELD, KPAD_BUTTON_C, BIT, 0},
    {INPUT_C_PRESSED, PRESSED, KPAD_BUTTON_C, BIT, 0},
    {INPUT_Z_HELD, HELD, KPAD_BUTTON_Z, BIT, 0},
    {INPUT_Z_PRESSED, PRESSED, KPAD_BUTTON_Z, BIT, 0},
    {INPUT_Z_RELEASED, RELEASED, KPAD_BUTTON_Z, BIT, 0},
    {INPUT_ZC_A_PRESSED, PRESSED, KPAD_BUTTON_A, ONE, ZC},
    {INPUT_ZC_UP_PRESSED, PRESSED, KPAD_BUTTON_UP, ONE, ZC},
    {INPUT_ZC_DOWN_PRESSED, PRESSED, KPAD_BUTTON_DOWN, ONE, ZC},
    {INPUT_ZC_LEFT_PRESSED, PRESSED, KPAD_BUTTON_LEFT, ONE, ZC},
    {INPUT_ZC_RIGHT_PRESSED, PRESSED, KPAD_BUTTON_RIGHT, ONE, ZC},
    {INPUT_A_PRESSED_110, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_A_PRESSED_111, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_TAKE_RIGHT, PRESSED, KPAD_BUTTON_RIGHT, TAKE, 0},
    {INPUT_TAKE_LEFT, PRESSED, KPAD_BUTTON_LEFT, TAKE, 0},
    {INPUT_TAKE_A_114, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_A_PRESSED_115, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_CURLING_A, PRESSED, KPAD_BUTTON_A, ONE, 0},
    {INPUT_SKIP, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_SKIP_SLIDE, PRESSED, InputMapperGame::ANY_BUTTON_MASK, ONE, 0},
    {INPUT_PLAYER_CONFIRM, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_A_PRESSED_120, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_MINUS_PRESSED_121, PRESSED, KPAD_BUTTON_MINUS, BIT, 0},
    {INPUT_BOARD_CALIBRATE, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_BOARD_NEXT, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_BOARD_CANCEL, PRESSED, KPAD_BUTTON_B, BIT, 0},
    {INPUT_ONE_PRESSED_125, PRESSED, KPAD_BUTTON_1, BIT, 0},
    {INPUT_DEMO_Z_HELD, HELD, KPAD_BUTTON_Z, BIT, 0},
    {INPUT_TEST_A_HELD, HELD, KPAD_BUTTON_A, BIT, 0},
    {INPUT_TEST_A_PRESSED, PRESSED, KPAD_BUTTON_A, BIT, 0},
    {INPUT_MINUS_PRESSED_132, PRESSED, KPAD_BUTTON_MINUS, BIT, 0},
    {INPUT_DISPLAY_MINUS_HELD, HELD, KPAD_BUTTON_MINUS, ONE, 0},
    {INPUT_DISPLAY_PLUS_HELD, HELD, KPAD_BUTTON_PLUS, ONE, 0},
    {INPUT_HIGHSCORE_UP_RIGHT, PRESSED, KPAD_BUTTON_UP | KPAD_BUTTON_RIGHT, ONE, 0},
    {INPUT_HIGHSCORE_DOWN_LEFT, PRESSED, KPAD_BUTTON_DOWN | KPAD_BUTTON_LEFT, ONE, 0},
    {INPUT_HIGHSCORE_CONFIRM, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_TUTORIAL_LEFT, PRESSED, KPAD_BUTTON_LEFT, BIT, 0},
    {INPUT_TUTORIAL_RIGHT, PRESSED, KPAD_BUTTON_RIGHT, BIT, 0},
    {INPUT_TUTORIAL_CONFIRM, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_RANKING_CONFIRM, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_CREDITS_SKIP, PRESSED, KPAD_BUTTON_A, TAKE, 0},
    {INPUT_TAKE_A_143, PRESSED, KPAD_BUTTON_A, TAKE, 0},
};

// A linear scan that returns the first entry with that number. The nullptr result sends ReadInput
// to the analog path.
const ButtonAction* FindButtonAction(int input) {
    for (const ButtonAction& action : BUTTON_ACTIONS) {
        if (action.id == input) {
            return &action;
        }
    }
    return nullptr;
}

// For example, INPUT_C_HELD_B_PRESSED answers 1.0 when B is in this frame's triggered word and C
// is in the held word. If C is not held, it answers 0.0 even when B was pressed.
float AnswerButtons(const ButtonAction& action, int channel) {
    WiiInput* const input = WiiInput::Instance();
    const u32 word = action.word == PRESSED ? input->GetButtonsTriggered(channel)
                     : action.word == HELD  ? input->GetButtons(channel)
                                            : input->GetButtonsReleased(channel);
    // The extra buttons are always tested against the held word, even for PRESSED and RELEASED
    // actions.
    const bool held = (input->GetButtons(channel) & action.alsoHeld) == action.alsoHeld;
    if (!InputMapperGame::IsAnyButtonPressed(word, action.mask) || !held) {
        return 0.0f;
    }
    switch (action.answer) {
    case BIT:
        // The value is the mask itself, so a match with mask 0x8 answers 8.0. A non-match answers
        // 0.
        return static_cast<float>(action.mask);
    case QUARTER:
        // For example, a held mask of 0x8 answers 8.0 × 0.25 = 2.0.
        return static_cast<float>(action.mask) * InputMapperGame::FREECAM_STEP;
    case TAKE:
        // Clears the matched bits from this channel's triggered word after the press has counted
        // for this action.
        input->RemoveTriggered(channel, action.mask);
        return 1.0f;
    // Covers ONE.
    default:
        return 1.0f;
    }
}

// The readings the analog actions are made of, taken once per question.
struct Readings {
    // Already passed through ScaleAxis with STICK_DEAD_ZONE, so a stick value lies in [-1, 1] with
    // a dead band around zero.
    float stickX = 0.0f;
    float stickY = 0.0f;
    float aimX = 0.0f;
    float aimY = 0.0f;
    // The remote's x, y and z in order; AnswerAnalog indexes into this array.
    float acc[3] = {0.0f, 0.0f, 0.0f};
    float nunchuk[3] = {0.0f, 0.0f, 0.0f};
};

// Queries the stick, aim, remote and nunchuk sensors on every call, even when only one value is
// asked for.
Readings Read(int channel) {
    const WiiInput* input = WiiInput::Instance();
    Readings readings;
    float x = 0.0f;
    float y = 0.0f;
    input->GetStickPosition(channel, x, y);
    readings.stickX = InputMapperGame::ScaleAxis(x, InputMapperGame::STICK_DEAD_ZONE);
    readings.stickY = InputMapperGame::ScaleAxis(y, InputMapperGame::STICK_DEAD_ZONE);
    input->GetAimPosition(channel, readings.aimX, readings.aimY);
    input->GetAcceleration(channel, readings.acc[0], readings.acc[1], readings.acc[2]);
    input->GetNunchukAcceleration(channel, readings.nunchuk[0], readings.nunchuk[1], readings.nunchuk[2]);
    return readings;
}

// The angle in radians of the remote's x-y acceleration, measured from the y axis. For example, x
// 1 and y 0 give π/2. Below a length of 0.05 the angle is not meaningful, so it answers NO_ROLL.
// For example, x 0.03 and y 0.03 give 0.0018, which is below 0.0025.
float Roll(const Readings& readings) {
    const float x = readings.acc[0];
    const float y = readings.acc[1];
    if (x * x + y * y < InputMapperGame::ROLL_MIN_LENGTH_SQUARED) {
        return InputMapperGame::NO_ROLL;
    }
    return std::atan2(x, y);
}

float AnswerAnalog(int input, const Readings& r) {
    switch (input) {
    // These numbers are answered here with zero, not NOT_FOUND, so they never fall through to
    // another mapper.
    case INPUT_NONE:
    case INPUT_NONE_52:
    case INPUT_NONE_53:
        return 0.0f;
    case INPUT_STICK_X:
        return r.stickX;
    case INPUT_STICK_Y:
        return r.stickY;
    case INPUT_POINTER_X:
        return InputMapperGame::AimToScreenX(r.aimX);
    case INPUT_POINTER_Y:
        return InputMapperGame::AimToScreenY(r.aimY);
    case INPUT_FREECAM_TURN_X:
        return r.stickX * InputMapperGame::FREECAM_TURN;
    case INPUT_FREECAM_TURN_Y:
        // Negated, so a stick y of 0.5 turns by -10.
        return -r.stickY * InputMapperGame::FREECAM_TURN;
    case INPUT_ACCEL_X:
    case INPUT_ACCEL_Y:
    case INPUT_ACCEL_Z:
        // Indexes by the offset from INPUT_ACCEL_X. This needs the three numbers to be consecutive
        // and in x, y, z order; the same holds for the nunchuk numbers below.
        return r.acc[input - INPUT_ACCEL_X];
    case INPUT_ROLL:
        return Roll(r);
    case INPUT_NUNCHUK_ACCEL_X:
    case INPUT_NUNCHUK_ACCEL_Y:
    case INPUT_NUNCHUK_ACCEL_Z:
        return r.nunchuk[input - INPUT_NUNCHUK_ACCEL_X];
    case INPUT_STICK_LEFT:
        // Only the left half of the stick, as a positive magnitude: x -0.4 answers 0.4, and any x
        // ≥ 0 answers 0.
        return r.stickX < 0.0f ? -r.stickX : 0.0f;
    case INPUT_STICK_RIGHT:
        return r.stickX > 0.0f ? r.stickX : 0.0f;
    default:
        // Leaves the number for the next registered mapper.
        return InputMapper::NOT_FOUND;
    }
}

// Answers 0 when there is no render target, so pointer positions then come out as 0.
float RenderTargetSide(bool width) {
    const RenderTarget* target = GraphicsManager::Instance()->GetRenderTarget();
    if (target == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(width ? target->GetWidth() : target->GetHeight());
}

// Maps an aim of [-1, 1] onto [0, side] and divides by the correction ratio. For example, side 640
// and value 0.5 give (320 + 160) / ratio, which is 480 at ratio 1. A value of -2 is clamped to -1
// and gives 0.
float AimToScreen(float value, float side, float ratio) {
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    return (0.5f * side + 0.5f * clamped * side) / ratio;
}

}  // namespace

float InputMapperGame::ReadInput(int input, int pad) {
    // Pad -1 reads the first remote.
    const int channel = pad == -1 ? 0 : pad;
    if (channel < 0 || channel >= WiiInput::MAX_CONTROLLERS) {
        return NOT_FOUND;
    }
    // Button actions come first, so a number found in the table never reaches the analog switch.
    if (const ButtonAction* action = FindButtonAction(input)) {
        return AnswerButtons(*action, channel);
    }
    return AnswerAnalog(input, Read(channel));
}

// Nothing is kept between frames; each ReadInput reads WiiInput live.
void InputMapperGame::Update(float) {}

float InputMapperGame::ScaleAxis(float value, float deadZone) {
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    const float magnitude = std::fabs(value);
    if (magnitude < deadZone) {
        return 0.0f;
    }
    return (magnitude - deadZone) / (1.0f - deadZone) * sign;
}

// The horizontal position uses the target's width and the x correction ratio; AimToScreenY uses
// the height and the y ratio.
float InputMapperGame::AimToScreenX(float value) {
    return AimToScreen(value, RenderTargetSide(true), Align2d::correctionRatio.x);
}

float InputMapperGame::AimToScreenY(float value) {
    return AimToScreen(value, RenderTargetSide(false), Align2d::correctionRatio.y);
}

// True when the two words share any bit. For example, buttons 0x2000 with ANY_BUTTON_MASK 0x1F1F
// share none, so the answer is false.
bool InputMapperGame::IsAnyButtonPressed(unsigned int buttons, unsigned int mask) {
    return mask != 0 && (buttons & mask) != 0;
}
