#pragma once
#include "Library/GameElements/GameElement.h"

class BiathlonCharacter;
class BiathlonLogic;
class Cast;

// What the skiing and the shooting controllers share: the player whose remote they read, the
// skier they drive and the race logic they report to. The state updates only the controller
// it has made active.
class BiathlonCharacterController : public GameElement {
public:
    BiathlonCharacterController(BiathlonCharacter* character, BiathlonLogic* logic);
    ~BiathlonCharacterController() override = default;

    // The skier updates.
    void Update(float deltaTime) override;
    void Reset() override {}

    virtual void OnSwitchState() {}
    virtual void EnableSound(bool) {}
    virtual void AddSettingsToCast(Cast*) {}
    virtual void SetActiveController(bool on) { active = on; }

    // The remote channel of the player.
    int GetPad() const;

    int playerIndex = 0;
    bool allowUserInput = true;
    bool active = false;
    // Not owned.
    BiathlonCharacter* character;
    BiathlonLogic* logic;
};
