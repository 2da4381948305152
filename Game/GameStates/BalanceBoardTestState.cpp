/*
 * Shows the balance board's state as a debug screen. The state owns the board's input for its
 * lifetime: it initialises the board in Init, shuts it down in Exit and advances it in Update.
 * Update also lets the zero-point action set the zero point once, and Render2d turns the board's
 * connection, zero point and weight into lines of text over a black background.
 */
#include "Game/GameStates/BalanceBoardTestState.h"

#include "Game/GameStates/TestStateInput.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Util/Color.h"

#include <cstdio>

// The program creates the state by its class name.
static FactoryRegister<GameState, BalanceBoardTestState> balanceBoardTestStateRegistration(BalanceBoardTestState::CLASS_NAME);

bool BalanceBoardTestState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    // The board is started here and stopped in Exit, so it runs only while this state is active.
    BalanceBoardInput::Instance()->Init();
    return true;
}

bool BalanceBoardTestState::Exit() {
    BalanceBoardInput::Instance()->Exit();
    return BaseState::Exit();
}

bool BalanceBoardTestState::Update(float deltaTime) {
    // The base update's answer is ignored; the board is updated on every frame regardless.
    BaseState::Update(deltaTime);
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->Update(deltaTime);
    // The action matters only while the board is connected and its zero point is unset, so it sets
    // the zero point at most once until the board loses it.
    if (board->IsConnected() && !board->IsZeroPointSet() && TestStateInput::Pressed(ZERO_POINT_ACTION)) {
        board->SetZeroPoint(true);
    }
    return true;
}

bool BalanceBoardTestState::Render2d() {
    BaseState::Render2d();
    ::Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color::BLACK);
    TextDisplay* const text = TextDisplay::Instance();
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    if (!board->IsConnected()) {
        text->Draw("WBC is not connected", 20.0f, 20.0f);
        if (board->IsPaired()) {
            text->Draw("WBC is paired", TEXT_X, 50.0f);
        } else {
            text->Draw("No WBC is paired", TEXT_X, 20.0f);
        }
        return true;
    }
    text->Draw("WBC is connected", TEXT_X, 20.0f);
    if (!board->IsZeroPointSet()) {
        text->Draw("Press A to set zero point", TEXT_X, 50.0f);
        return true;
    }
    text->Draw("Zero point is set", TEXT_X, 50.0f);
    char weight[48];
    // The weight is printed with %f into 48 bytes; snprintf cuts off anything longer.
    std::snprintf(weight, sizeof(weight), "Weight is %f", static_cast<double>(board->GetWeightValue()));
    text->Draw(weight, TEXT_X, 80.0f);
    return true;
}
