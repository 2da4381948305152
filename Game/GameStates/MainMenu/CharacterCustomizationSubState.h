#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"
#include "Library/Util/String.h"

class CharacterDisplay;
class Menu;
class MenuKeyboard;

// Edits the look of one character slot on the menu's 3D character: gender, the head's shapes
// and colours and the outfit colour, each chosen in an option popup or set by a button, and
// the name typed on the on-screen keyboard. Edits change only the shown character until
// "Save" stores them in the slot and writes the profile; "Cancel" leaves the slot as it was.
class CharacterCustomizationSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "CharacterCustomizationMenu";
    static constexpr const char* POPUP = "CharacterCustomizationPopupMenu";
    static constexpr const char* NAME_MENU = "EnterNameMenu";
    static constexpr const char* NAME_TEMPLATE = "EnterNameMenu|MasterTemplate";
    static constexpr const char* NAME_KEYBOARD = "EnterNameMenu|MenuGroup|MenuKeyboard";
    static constexpr int NAME_TITLE_TEXT = 70900;
    static constexpr int POPUP_TITLE_TEXT = 12120;
    static constexpr int NEW_NAME_TEXT = 72000;

    enum PopupMode : int {
        PM_HAIR_COLOR = 0,
        PM_SKIN_COLOR = 1,
        PM_OUTFIT_COLOR = 2,
        PM_HAIR_STYLE = 3,
        PM_EYE_SHAPE = 4,
        PM_MOUTH_SHAPE = 5,
        PM_COUNT = 6,
    };

    explicit CharacterCustomizationSubState(MainMenuState* host) : MainMenuSubState(host) {}

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;

    void ShowKeyboard();
    void OnKeyboardEnter(MenuKeyboard* keyboard, const String& text);
    void OnKeyboardCancel(MenuKeyboard* keyboard, const String& text);
    void UpdateDisplay();
    void UpdatePopupDisplay();
    void SetButtonTextId(const char* itemName, int textId);

    // The menus show characters without equipment and head gear.
    static void TakeOffGear(CharacterDisplay& display);
    // Writes the profile unless the storage is in error already; false, with the storage
    // error menu shown, when the write fails.
    static bool SaveProfile();

    Menu* menu = nullptr;
    Menu* popup = nullptr;
    PopupMode popupMode = PM_COUNT;

private:
    struct Option;
    static const Option OPTIONS[PM_COUNT];

    bool OnOptionMessage(const Option& option, void* data);
    bool OnGender(void* data);
    void ShowOptions(const Option& option, int value) const;
    void CloseNameMenu();
    void Save();
};
