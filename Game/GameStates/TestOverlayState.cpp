/*
 * A test overlay that takes its number from the init parameters, darkens the whole screen and
 * prints that number at a spot offset by it. Update checks the remove action first and returns
 * right after popping itself, so a frame never both removes and pushes. Otherwise the push action
 * raises this overlay's own number and pushes a new overlay of the same class with that number.
 */
#include "Game/GameStates/TestOverlayState.h"

#include "Game/GameStates/TestStateInput.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Main/MainProgram.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Util/Color.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The program creates the state by its class name.
static FactoryRegister<GameState, TestOverlayState> testOverlayStateRegistration(TestOverlayState::CLASS_NAME);

void TestOverlayState::SetInitParameters(const std::vector<ParamEntry>& params) {
    BaseState::SetInitParameters(params);
    for (const ParamEntry& param : params) {
        if (std::strcmp(param.name.c_str(), "number") == 0) {
            // Base 10; a value with no leading digits yields 0.
            testNumber = static_cast<int>(std::strtol(param.value.c_str(), nullptr, 10));
        }
    }
}

bool TestOverlayState::Init() {
    return BaseState::Init();
}

bool TestOverlayState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    if (TestStateInput::Pressed(REMOVE_ACTION)) {
        MainProgram::Instance()->PopOverlay(this);
        return true;
    }
    if (TestStateInput::Pressed(PUSH_ACTION)) {
        ++testNumber;
        char number[16];
        // 16 bytes hold any int in decimal with its sign, e.g. "-2147483648" is 11 characters plus
        // the terminator.
        std::snprintf(number, sizeof(number), "%d", testNumber);
        MainProgram::Instance()->PushOverlay(CLASS_NAME, {{"number", number}});
    }
    return true;
}

bool TestOverlayState::Render2d() {
    BaseState::Render2d();
    ::Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color(0.0f, 0.0f, 0.0f, SHADE_ALPHA));
    char text[64];
    std::snprintf(text, sizeof(text), "This is the overlay state no. %d!", testNumber);
    // Each number shifts the text 5 units down and right: number 0 draws at (20, 20), number 3 at
    // (35, 35).
    const float position = 20.0f + 5.0f * static_cast<float>(testNumber);
    TextDisplay* const display = TextDisplay::Instance();
    display->PushStyle();
    display->fontStyle.textColor[0] = Color::WHITE;
    display->fontStyle.textColor[1] = Color::WHITE;
    display->Draw(text, position, position);
    display->PopStyle();
    return true;
}
