#pragma once
#include "Library/Input/InputMapper.h"

// The game's general mapper, registered first: it answers the actions of menus, cursors and
// pointer, the on-screen keyboard, sliders, pause, skip and confirm prompts, the overlays, the
// board's calibration screen, the free camera and the debug screens, straight from the
// remotes' current readings. Every number it does not answer is left to the discipline
// mappers. The action numbers are GameAction.h's.
class InputMapperGame : public InputMapper {
public:
    static constexpr float STICK_DEAD_ZONE = 0.1f;
    // An acceleration shorter than this in x and y has no roll.
    static constexpr float ROLL_MIN_LENGTH_SQUARED = 0.0025f;
    static constexpr float NO_ROLL = -999.0f;
    static constexpr float FREECAM_STEP = 0.25f;
    static constexpr float FREECAM_TURN = 20.0f;
    // Left, right, down, up, plus, 2, 1, B, A and minus.
    static constexpr unsigned int ANY_BUTTON_MASK = 0x1F1F;

    float ReadInput(int input, int pad) override;
    void Update(float deltaTime) override;

    static float ScaleAxis(float value, float deadZone);
    static float AimToScreenX(float value);
    static float AimToScreenY(float value);
    static bool IsAnyButtonPressed(unsigned int buttons, unsigned int mask);
};
