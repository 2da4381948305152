/*
 * A preview state made by name through the factory. It shows the MenuPreview menu over a white
 * background with one main image visible at a time. Update steps through the images and wraps
 * around.
 */
#include "Game/GameStates/MenuPreviewState.h"

#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Game/GameStates/TestStateInput.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Util/Color.h"

// The program creates the state by its class name.
static FactoryRegister<GameState, MenuPreviewState> menuPreviewStateRegistration(MenuPreviewState::CLASS_NAME);

bool MenuPreviewState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    // Starts at image 0, so only MainImage1 is visible at first.
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    currentImage = 0;
    ShowCurrentImage();
    return true;
}

bool MenuPreviewState::Exit() {
    MenuManager::Instance()->CloseMenu(MENU, CLOSE_FLAGS, false);
    menu = nullptr;
    return BaseState::Exit();
}

bool MenuPreviewState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    if (TestStateInput::Pressed(NEXT_ACTION)) {
        // Wraps around: after image 4 comes 0 again.
        currentImage = (currentImage + 1) % IMAGES;
        ShowCurrentImage();
    }
    return true;
}

// The item names count from 1 but currentImage counts from 0, so currentImage 2 shows MainImage3
// and hides the other four.
void MenuPreviewState::ShowCurrentImage() {
    for (int image = 0; image < IMAGES; ++image) {
        ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("MainImage%d", image + 1)),
                                image == currentImage);
    }
}

// The white quad is drawn after the base pass.
bool MenuPreviewState::Render2d() {
    BaseState::Render2d();
    ::Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color::WHITE);
    return true;
}
