/*
 * Edits one character slot's looks on the main menu's shared CharacterDisplay, whose
 * currentOptions hold the working copy while this screen is open. The six appearance options run
 * off the OPTIONS table. A message without a parameter opens the shared popup in that option's
 * mode, and one with an index writes that field and redraws the buttons and the popup. Gender,
 * camera, rotation, outfit stepping and the name keyboard are handled directly in OnMessage. Only
 * Save copies the working copy into CharacterManager's slot, marks the slot used and writes
 * profile 0 before switching back.
 */
#include "Game/GameStates/MainMenu/CharacterCustomizationSubState.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/CharacterSelectionSubState.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Game/GameStates/MenuCharacter.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuMasterTemplate.h"
#include "Library/Text/TextManager.h"

namespace {

// Passed to Rotate as the time step of each rotate message, so each message changes the spin speed
// by rotationAcceleration / 30.
constexpr float CUSTOMIZATION_ROTATE_STEP = 1.0f / 30.0f;
// The gender button's text id is GENDER_TEXT plus the gender value.
constexpr int GENDER_TEXT = 70101;
constexpr const char* GENDER_BUTTON = "GenderButton";

}  // namespace

// One appearance option: the message that sets it or opens its popup, the field it sets and
// its range, the camera it wants, its popup group and items, and the button that names it.
struct CharacterCustomizationSubState::Option {
    // How the popup's choices follow the gender: not at all, by the frames of the choice
    // button, or by the frame of the button's child image "Image".
    enum GenderLook : int { GENDER_NONE = 0, GENDER_CHOICE_FRAME = 1, GENDER_CHILD_IMAGE = 2 };

    const char* message;
    // A member pointer into CustomizationOptions, so one code path reads and writes any of the six
    // fields.
    int CustomizationOptions::*field;
    // Choices run from 0 to count - 1. The same bound limits index messages.
    int count;
    bool faceCamera;
    const char* group;
    // Format patterns for the popup's choice items and frame items, filled with the choice index.
    const char* choiceItem;
    const char* frameItem;
    GenderLook genderLook;
    const char* button;
    // The button's text id is firstText plus the field's value: hair colour 2 gives 70503.
    int firstText;
};

// Rows are in PopupMode order, because OnOptionMessage turns a row's position into popupMode and
// UpdatePopupDisplay indexes OPTIONS with it.
const CharacterCustomizationSubState::Option CharacterCustomizationSubState::OPTIONS[PM_COUNT] = {
    {"HairColor", &CustomizationOptions::hairColor, CustomizationOptions::HAIR_COLOR_COUNT, true, "HairColors",
     "HairColorImage%d", "HairColor%d", Option::GENDER_NONE, "HairColorButton", 70501},
    {"SkinColor", &CustomizationOptions::skinColor, CustomizationOptions::SKIN_COLOR_COUNT, true, "SkinColors",
     "SkinColorImage%d", "SkinColor%d", Option::GENDER_CHOICE_FRAME, "SkinColorButton", 70601},
    {"OutfitColor", &CustomizationOptions::outfitColor, CustomizationOptions::OUTFIT_COLOR_COUNT, false,
     "OutfitColors", "OutfitImage%d", "OutfitColor%d", Option::GENDER_CHOICE_FRAME, "OutfitColorButton", 70701},
    {"HairStyle", &CustomizationOptions::hairStyle, CustomizationOptions::HAIRSTYLE_COUNT, true, "Hairstyles",
     "HairStyle%d", "HairStyle%d", Option::GENDER_CHILD_IMAGE, "HairStyleButton", 70201},
    {"EyeShape", &CustomizationOptions::eyeShape, CustomizationOptions::EYE_SHAPE_COUNT, true, "EyeShapes",
     "EyeShape%d", "EyeShape%d", Option::GENDER_CHILD_IMAGE, "EyeShapeButton", 70301},
    {"MouthShape", &CustomizationOptions::mouthShape, CustomizationOptions::MOUTH_SHAPE_COUNT, true, "MouthShapes",
     "MouthShape%d", "MouthShape%d", Option::GENDER_CHILD_IMAGE, "MouthShapeButton", 70401},
};

// Does nothing when the display has no model.
void CharacterCustomizationSubState::TakeOffGear(CharacterDisplay& display) {
    CharacterModel* const model = display.GetModel();
    if (model != nullptr) {
        model->EnableEquipment(false);
        model->EnableHeadGear(false);
    }
}

bool CharacterCustomizationSubState::SaveProfile() {
    SaveGameManager* const saves = SaveGameManager::Instance();
    if (saves->GetStatus() == STATUS_OK && !saves->SaveProfile(0)) {
        MenuManager::Instance()->ShowMenu(MainMenuState::FILE_SYSTEM_ERROR_MENU, 0, false);
        return false;
    }
    return true;
}

void CharacterCustomizationSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
}

void CharacterCustomizationSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_CHARACTER_SELECT;
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    // The Dialog item is hidden on every entry.
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, "Dialog"), false);
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    // The menu's character item is pointed at the shared display. This happens even when the
    // display is null.
    auto* const model = ScreenItems::Find<MenuCharacter>(menu, "CharacterModel");
    if (model != nullptr) {
        model->character = display;
    }
    if (display == nullptr) {
        return;
    }
    CharacterManager* const characters = CharacterManager::Instance();
    const unsigned int slot = display->selectedCharacter;
    // An unused slot is first given the default new-character name, and then its options are
    // copied into the display.
    if (!characters->IsUsed(slot)) {
        characters->GetCustomizationOptions(slot).SetName(TextManager::Instance()->GetText(NEW_NAME_TEXT, 0));
    }
    // The display keeps its own copy of the options, so the slot stays unchanged until Save.
    display->SetCurrentOptions(characters->GetCustomizationOptions(slot));
    display->Activate(true);
    display->renderSilhouette = false;
    display->acceptUserInput = true;
    TakeOffGear(*display);
    UpdateDisplay();
}

void CharacterCustomizationSubState::LeaveState(States) {
    MenuManager* const menus = MenuManager::Instance();
    // A popupMode of PM_COUNT marks that no option popup is open.
    if (popup != nullptr) {
        menus->CloseMenu(POPUP, 0, false);
        popup = nullptr;
        popupMode = PM_COUNT;
    }
    menus->CloseMenu(MENU, 0, false);
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (display != nullptr) {
        // The face camera is turned off so the display starts in the body view when it is used
        // next.
        display->isFaceCamera = false;
        display->Activate(false);
    }
    menu = nullptr;
}

void CharacterCustomizationSubState::UpdateDisplay() {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (menu == nullptr || display == nullptr) {
        return;
    }
    // Gear is taken off again on every redraw.
    TakeOffGear(*display);
    const CustomizationOptions& shown = display->currentOptions;
    ScreenItems::SetText(ScreenItems::Find<MenuItem>(menu, "CharacterName"),
                         String::Create("<spacing 1>%s</spacing>", shown.GetName()).c_str());
    ScreenItems::SetText(ScreenItems::Find<MenuItem>(menu, "NameButton"), shown.GetName());
    SetButtonTextId(GENDER_BUTTON, GENDER_TEXT + shown.gender);
    for (const Option& option : OPTIONS) {
        // Each option button's text follows the current value: eye shape 1 gives 70302.
        SetButtonTextId(option.button, option.firstText + shown.*option.field);
    }
}

void CharacterCustomizationSubState::SetButtonTextId(const char* itemName, int textId) {
    auto* const button = ScreenItems::Find<MenuButton>(menu, itemName);
    if (button != nullptr && button->GetCaption() != nullptr) {
        button->GetCaption()->textId = textId;
    }
}

void CharacterCustomizationSubState::UpdatePopupDisplay() {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (popup == nullptr || display == nullptr) {
        return;
    }
    for (const Option& option : OPTIONS) {
        // Every group is hidden first, so only the current mode's group stays visible.
        ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, option.group), false);
    }
    // With PM_COUNT no group is shown and the title and choices are left as they are.
    if (popupMode >= PM_COUNT) {
        return;
    }
    const Option& option = OPTIONS[popupMode];
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, option.group), true);
    // Popup titles are consecutive text ids in PopupMode order.
    ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(popup, "Title"), POPUP_TITLE_TEXT + popupMode);
    ShowOptions(option, display->currentOptions.*option.field);
}

void CharacterCustomizationSubState::ShowOptions(const Option& option, int value) const {
    // Frame 1 for female and 0 for any other gender. Options with GENDER_NONE ignore it. Callers
    // have already checked the display for null.
    const int genderFrame = mainMenuState->characterDisplay->currentOptions.gender == CustomizationOptions::GENDER_FEMALE ? 1 : 0;
    for (int i = 0; i < option.count; ++i) {
        MenuItem* const choice = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name(option.choiceItem, i));
        MenuItem* const frame = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name(option.frameItem, i));
        if (option.genderLook == Option::GENDER_CHOICE_FRAME) {
            ScreenItems::SetImageFrame(choice, genderFrame);
            ScreenItems::SetButtonFrames(choice, genderFrame, genderFrame);
        } else if (option.genderLook == Option::GENDER_CHILD_IMAGE) {
            ScreenItems::SetImageFrame(ScreenItems::Child<MenuItem>(choice, "Image"), genderFrame);
        }
        // The current choice cannot be picked again, and its frame item gets frames 2 and 2. The
        // other choices get 0 and 1.
        const bool current = i == value;
        ScreenItems::SetSelectable(choice, !current);
        ScreenItems::SetButtonFrames(frame, current ? 2 : 0, current ? 2 : 1);
    }
}

bool CharacterCustomizationSubState::OnOptionMessage(const Option& option, void* data) {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    const char* const parameter = ScreenItems::Parameter(data);
    // An empty parameter opens the popup for this option, and popupMode becomes the row's index in
    // OPTIONS: EyeShape gives 4.
    if (*parameter == '\0') {
        popup = MenuManager::Instance()->ShowMenu(POPUP, 0, false);
        popupMode = static_cast<PopupMode>(&option - OPTIONS);
    } else {
        // The value indexes the look's tables: one outside the option's range is not taken.
        int value = 0;
        if (ReadIndex(data, option.count, value) && display != nullptr) {
            // The edit is made on a copy and set back through SetCurrentOptions, which rebuilds
            // the model for the new look.
            CustomizationOptions edited = display->currentOptions;
            edited.*option.field = value;
            display->SetCurrentOptions(edited);
            // Changing the outfit colour also plays the body animation.
            if (option.field == &CustomizationOptions::outfitColor) {
                display->TouchBody();
            }
        }
    }
    if (display != nullptr) {
        // Each option sets its own camera: the face view for head options and the body view for
        // the outfit colour.
        display->isFaceCamera = option.faceCamera;
    }
    UpdateDisplay();
    UpdatePopupDisplay();
    return true;
}

bool CharacterCustomizationSubState::OnGender(void* data) {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (display == nullptr) {
        return true;
    }
    const String parameter(ScreenItems::Parameter(data));
    CustomizationOptions edited = display->currentOptions;
    // An empty parameter toggles the gender, and otherwise the parameter's ending picks it. Female
    // is checked first because any text ending in Female also ends in "male" under a
    // case-insensitive compare. A parameter ending in neither keeps the gender but still resyncs
    // the model.
    if (parameter.IsEmpty()) {
        edited.gender = edited.gender == CustomizationOptions::GENDER_FEMALE ? CustomizationOptions::GENDER_MALE
                                                                             : CustomizationOptions::GENDER_FEMALE;
    } else if (parameter.EndsWithNoCase("Female")) {
        edited.gender = CustomizationOptions::GENDER_FEMALE;
    } else if (parameter.EndsWithNoCase("Male")) {
        edited.gender = CustomizationOptions::GENDER_MALE;
    }
    display->SetCurrentOptions(edited);
    display->isFaceCamera = false;
    UpdateDisplay();
    return true;
}

void CharacterCustomizationSubState::ShowKeyboard() {
    Menu* const names = MenuManager::Instance()->ShowMenu(NAME_MENU, 0, false);
    auto* const title = ScreenItems::Find<MenuMasterTemplate>(names, NAME_TEMPLATE);
    if (title != nullptr) {
        title->titleId = NAME_TITLE_TEXT;
    }
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    auto* const keyboard = ScreenItems::Find<MenuKeyboard>(names, NAME_KEYBOARD);
    if (keyboard != nullptr) {
        // The keyboard starts from the shown name, or from an empty name when there is no display.
        const String shown(display != nullptr ? display->currentOptions.GetName() : "");
        // Both callbacks are member delegates bound to this state.
        keyboard->StartEditing(
            shown,
            MenuKeyboard::Callback(new MenuKeyboard::Callback::MemberDelegate<CharacterCustomizationSubState>(
                this, &CharacterCustomizationSubState::OnKeyboardEnter)),
            MenuKeyboard::Callback(new MenuKeyboard::Callback::MemberDelegate<CharacterCustomizationSubState>(
                this, &CharacterCustomizationSubState::OnKeyboardCancel)));
    }
    // Rotation input stays off while typing. CloseNameMenu turns it back on after both enter and
    // cancel.
    if (display != nullptr) {
        display->acceptUserInput = false;
    }
}

void CharacterCustomizationSubState::OnKeyboardEnter(MenuKeyboard*, const String& text) {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (display != nullptr) {
        // The name is written straight into the working copy without SetCurrentOptions, so the
        // model is not rebuilt for a name change.
        display->currentOptions.SetName(text.c_str());
    }
    UpdateDisplay();
    CloseNameMenu();
}

void CharacterCustomizationSubState::OnKeyboardCancel(MenuKeyboard*, const String&) {
    CloseNameMenu();
}

void CharacterCustomizationSubState::CloseNameMenu() {
    MenuManager::Instance()->CloseMenu(NAME_MENU, 0, false);
    if (mainMenuState->characterDisplay != nullptr) {
        mainMenuState->characterDisplay->acceptUserInput = true;
    }
}

void CharacterCustomizationSubState::Save() {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (display != nullptr) {
        CharacterManager* const characters = CharacterManager::Instance();
        // The slot is marked used and overwritten before the profile write. If the write fails,
        // the slot keeps the new values in memory and the state stays here with the error menu
        // shown.
        characters->SetUsed(display->selectedCharacter, true);
        characters->GetCustomizationOptions(display->selectedCharacter) = display->currentOptions;
    }
    if (SaveProfile()) {
        mainMenuState->Switch(returnToState);
    }
}

int CharacterCustomizationSubState::OnMessage(int message, void* data) {
    for (const Option& option : OPTIONS) {
        // Option messages are matched first, in table order.
        if (message == MessageId(option.message)) {
            return OnOptionMessage(option, data) ? 1 : 0;
        }
    }
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (message == MessageId("Gender")) {
        return OnGender(data) ? 1 : 0;
    }
    if (message == MessageId("FaceCamera") || message == MessageId("CharacterCamera")) {
        if (display != nullptr) {
            // FaceCamera selects the face view, and CharacterCamera selects the body view.
            display->isFaceCamera = message == MessageId("FaceCamera");
        }
        return 1;
    }
    if (message == MessageId("EditText")) {
        ShowKeyboard();
        return 1;
    }
    if (message == MessageId("Accept")) {
        // Accept closes any option popup and returns the camera to the body view before the base
        // class handles it.
        if (popup != nullptr) {
            MenuManager::Instance()->CloseMenu(POPUP, 0, false);
            popup = nullptr;
            popupMode = PM_COUNT;
        }
        if (display != nullptr) {
            display->isFaceCamera = false;
        }
        return MainMenuSubState::OnMessage(message, data);
    }
    if (message == MessageId("RotateLeft") || message == MessageId("RotateRight")) {
        if (display != nullptr) {
            // RotateLeft passes -1 and RotateRight passes +1, each with CUSTOMIZATION_ROTATE_STEP
            // as the time step.
            display->Rotate(message == MessageId("RotateLeft") ? -1 : 1, CUSTOMIZATION_ROTATE_STEP);
        }
        return MainMenuSubState::OnMessage(message, data);
    }
    if (message == MessageId("Outfit")) {
        const String side(ScreenItems::Parameter(data));
        // Only "left" or "right", in any case, step the outfit type. Any other parameter is
        // ignored but still counts as handled.
        const bool left = side.CompareNoCase("left") == 0;
        if (display != nullptr && (left || side.CompareNoCase("right") == 0)) {
            display->SetCharacterType(CharacterSelectionSubState::StepOutfit(display->GetCharacterType(), left ? -1 : 1));
        }
        return 1;
    }
    if (message == MessageId("Save")) {
        Save();
        return 1;
    }
    if (message == MessageId("Cancel")) {
        // Leaves without copying the working copy into the slot.
        mainMenuState->Switch(returnToState);
        return 1;
    }
    return MainMenuSubState::OnMessage(message, data);
}
