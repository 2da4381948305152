#pragma once
#include "Game/Disciplines/Player/CharacterType.h"
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;
class MenuItem;

// The twelve character slots as portraits around the menu's 3D character. Each player picks a
// character (in multiplayer one after the other, a character taken by an earlier player
// carries his stamp and cannot be picked again); an unused slot leads to the customisation
// to make a character there. The screen also shows a character's trophies, deletes one, and
// turns the shown outfit through the disciplines.
class CharacterSelectionSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "CharacterSelectMenu";
    static constexpr const char* DELETE_POPUP = "DeleteYesNoMenu";
    static constexpr const char* TROPHY_POPUP = "TrophyPopupMenu";
    static constexpr const char* BUTTON_TEXTURE = "<CP>\\Menu\\<TP>\\Buttons\\button_player_<MC>.tga";
    // The button texture is a grid of cells of this size.
    static constexpr float CELL = 64.0f;
    static constexpr int PLAYER_LINE_TEXT = 12107;
    static constexpr const char* MEDALS[3] = {"Gold", "Silver", "Bronze"};

    explicit CharacterSelectionSubState(MainMenuState* host) : MainMenuSubState(host) {}

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    void Update(float deltaTime) override;
    int OnMessage(int message, void* data) override;

    bool IsCharacterFree(unsigned int slot) const;
    bool FindUsedCharacter();
    void UpdateDisplay();
    void UpdatePopupDisplay();

    // The discipline outfit after type in the direction (-1 or +1), through skiing,
    // snowboarding, bobsledding, curling and biathlon with wrap-around.
    static CharacterType StepOutfit(CharacterType type, int direction);

    Menu* menu = nullptr;
    Menu* popup = nullptr;
    unsigned int selectedCharacter = 0;
    int currentPlayer = 0;
    int currentCharacterType = CHARACTER_SNOWBOARDING;

private:
    void ShowSlot(unsigned int slot) const;
    void ShowTakenStamps() const;
    void ShowCharacter();
    // The earlier player who took the slot, or -1.
    int TakenBy(unsigned int slot) const;
    void SelectCharacter(unsigned int slot);
    void ChooseCharacter();
    void DeleteCharacter();
    void ClosePopup();
    void ShowStages(int finishedStages);
    void SaveProfile() const;
};
