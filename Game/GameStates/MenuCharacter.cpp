#include "Game/GameStates/MenuCharacter.h"

#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"

#include <algorithm>
#include <cmath>

void MenuCharacter::DoRender(MenuTraversalState* state) {
    if (character == nullptr) {
        return;
    }
    // The 2D pass holds screen matrices; ending it gives the character the scene's own.
    Render2d* const render2d = Render2d::Instance();
    render2d->End();
    // The character's projection spans the whole screen: drawing is cut to this item's box, so
    // that nothing of the figure (the body below the face camera's view) covers other items.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const IRect screen = graphics->GetViewPort();
    CalculateScreenRect(state);
    graphics->SetScissorRect(BoxOnScreen(screen));
    character->Render();
    graphics->SetScissorRect(screen);
    render2d->Begin(true, true);
}

IRect MenuCharacter::BoxOnScreen(const IRect& screen) const {
    const int left = std::clamp(static_cast<int>(std::floor(screenRect.x)), 0, screen.width);
    const int top = std::clamp(static_cast<int>(std::floor(screenRect.y)), 0, screen.height);
    const int right = std::clamp(static_cast<int>(std::ceil(screenRect.x + screenRect.width)), left, screen.width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(screenRect.y + screenRect.height)), top, screen.height);
    return IRect(screen.x + left, screen.y + top, right - left, bottom - top);
}
