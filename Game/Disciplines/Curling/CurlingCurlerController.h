#pragma once
#include "Library/GameElements/GameElement.h"

class CurlingAi;
class CurlingCharacter;
class CurlingSettings;

// What the thrower's and the sweepers' controllers share: the player whose remote drives the
// curler, the character it moves and draws, the discipline's settings and the computer
// opponent that plays the computer's stones. The element's matrix places the character.
class CurlingCurlerController : public GameElement {
public:
    CurlingCurlerController() = default;
    ~CurlingCurlerController() override = default;

    void UpdateModelMatrices() override;
    // The character while the element is visible.
    void Render() override;

    int playerIndex = 0;
    CurlingCharacter* character = nullptr;
    CurlingSettings* settings = nullptr;
    CurlingAi* curlingAi = nullptr;
};
