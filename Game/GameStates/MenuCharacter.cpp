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
    // The 2D pass holds screen matrices; the character draws with its own camera's.
    Render2d* const render2d = Render2d::Instance();
    render2d->End();
    // The picture goes into this item's box alone, and nothing of the figure outside the
    // camera's frame (the body below the face camera's view) covers other items.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const IRect screen = graphics->GetViewPort();
    CalculateScreenRect(state);
    const IRect box = BoxOnScreen(screen);
    if (box.width > 0 && box.height > 0) {
        const float windowAspect = float(graphics->GetWindowWidth()) / float(graphics->GetWindowHeight());
        graphics->SetViewPort(box);
        graphics->SetScissorRect(box);
        character->RenderFramed(SeenAspect(box, screen, windowAspect));
        graphics->SetScissorRect(screen);
        graphics->SetViewPort(screen);
    }
    render2d->Begin(true, true);
}

IRect MenuCharacter::BoxOnScreen(const IRect& screen) const {
    const int left = std::clamp(static_cast<int>(std::floor(screenRect.x)), 0, screen.width);
    const int top = std::clamp(static_cast<int>(std::floor(screenRect.y)), 0, screen.height);
    const int right = std::clamp(static_cast<int>(std::ceil(screenRect.x + screenRect.width)), left, screen.width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(screenRect.y + screenRect.height)), top, screen.height);
    return IRect(screen.x + left, screen.y + top, right - left, bottom - top);
}

float MenuCharacter::SeenAspect(const IRect& box, const IRect& screen, float windowAspect) {
    if (box.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        return windowAspect;
    }
    return float(box.width) / float(box.height) * windowAspect * float(screen.height) / float(screen.width);
}
