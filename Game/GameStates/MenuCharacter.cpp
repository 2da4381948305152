#include "Game/GameStates/MenuCharacter.h"

#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Library/Graphics/2d/Render2d.h"

void MenuCharacter::DoRender(MenuTraversalState*) {
    if (character == nullptr) {
        return;
    }
    // The 2D pass holds screen matrices; ending it gives the character the scene's own.
    Render2d* const render2d = Render2d::Instance();
    render2d->End();
    character->Render();
    render2d->Begin(true, true);
}
