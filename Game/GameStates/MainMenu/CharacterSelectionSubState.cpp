/*
 * Runs the main menu's character selection: each slot button gets its portrait and highlight, and
 * the shared CharacterDisplay shows the selected slot's character or, for a slot that is unused or
 * taken, a curling silhouette. EnterState starts from a free slot and records it for the current
 * player. Menu messages then select, choose, edit, delete or change the outfit, and each change
 * ends in UpdateDisplay, which rebuilds every slot before the stamps and the character. In
 * multiplayer currentPlayer counts up as players choose, and TakenBy reads the choices of the
 * players below it, so the order of ChooseCharacter calls decides which slots are stamped.
 */
#include "Game/GameStates/MainMenu/CharacterSelectionSubState.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/CharacterCustomizationSubState.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Game/GameStates/MenuCharacter.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"

namespace {

// Each RotateLeft or RotateRight message turns the display by this fixed step, as if one frame of
// a thirtieth of a second had passed, whatever the real frame time.
constexpr float SELECTION_ROTATE_STEP = 1.0f / 30.0f;

bool IsMultiplayer() {
    return PlayerLogic::Instance()->gameMode == GAMEMODE_MULTIPLAYER;
}

// Menu colour by game mode: quick play orange, multiplayer red, every other mode blue.
MenuHelper::MenuColor ThemeOf(GameMode mode) {
    switch (mode) {
        case GAMEMODE_1P_QUICKPLAY:
            return MenuHelper::MC_ORANGE;
        case GAMEMODE_MULTIPLAYER:
            return MenuHelper::MC_RED;
        default:
            return MenuHelper::MC_BLUE;
    }
}

// The name as the name lines show it.
String SpacedName(const char* name) {
    return String::Create("<spacing 1>%s</spacing>", name);
}

}  // namespace

CharacterType CharacterSelectionSubState::StepOutfit(CharacterType type, int direction) {
    static constexpr CharacterType OUTFITS[] = {CHARACTER_SKIING, CHARACTER_SNOWBOARDING, CHARACTER_BOBSLEDDING,
                                                CHARACTER_CURLING, CHARACTER_BIATHLON};
    constexpr int count = static_cast<int>(sizeof(OUTFITS) / sizeof(OUTFITS[0]));
    // Linear search for the type's index; at ends at count when the type is not in the list.
    int at = 0;
    while (at < count && OUTFITS[at] != type) {
        ++at;
    }
    // A type that is no outfit of these screens steps from the first.
    at = at < count ? at : 0;
    // Adding count keeps the sum non-negative for direction -1: skiing at 0 with -1 gives (0 - 1 +
    // 5) % 5 = 4, biathlon, and biathlon with +1 gives (4 + 1 + 5) % 5 = 0, skiing. Directions
    // must stay above -count.
    return OUTFITS[(at + direction + count) % count];
}

void CharacterSelectionSubState::PrepareState(States) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    // Back leads to the player count screen in multiplayer and to the top menu otherwise.
    returnToState = IsMultiplayer() ? MainMenuState::STATE_PLAYERCOUNT : MainMenuState::STATE_MAIN;
    mainMenuState->SwitchMenuColor(ThemeOf(players->gameMode));
    // Only loaded here; EnterState shows it.
    MenuManager::Instance()->LoadMenu(MENU, false);
}

bool CharacterSelectionSubState::IsCharacterFree(unsigned int slot) const {
    // Free means the slot holds a character and no earlier player has taken it; with currentPlayer
    // 0, as in single player, every used slot is free.
    return CharacterManager::Instance()->IsUsed(slot) && TakenBy(slot) < 0;
}

int CharacterSelectionSubState::TakenBy(unsigned int slot) const {
    const CharacterManager* const characters = CharacterManager::Instance();
    // Only players before the current one count, capped at PLAYER_COUNT. The current player's own
    // entry, which EnterState and DeleteCharacter set to the selected slot, is left out, so the
    // selection never marks itself as taken.
    for (int player = 0; player < currentPlayer && player < CharacterManager::PLAYER_COUNT; ++player) {
        if (characters->GetCurrentCharacter(static_cast<unsigned int>(player)) == slot) {
            return player;
        }
    }
    return -1;
}

bool CharacterSelectionSubState::FindUsedCharacter() {
    // Tries every slot once, starting at the current selection and wrapping: from slot 10 with
    // SLOT_COUNT 12 the order is 10, 11, 0, 1 and so on. With no free slot selectedCharacter keeps
    // its value and the result is false.
    for (unsigned int step = 0; step < CharacterManager::SLOT_COUNT; ++step) {
        const unsigned int slot = (selectedCharacter + step) % CharacterManager::SLOT_COUNT;
        if (IsCharacterFree(slot)) {
            selectedCharacter = slot;
            return true;
        }
    }
    return false;
}

void CharacterSelectionSubState::EnterState(States previous) {
    // Coming back from the customisation keeps the player being asked and the slot. Any other
    // entry starts again at player 0; multiplayer also starts the search at slot 0, while single
    // player starts it at the last selection.
    if (previous != MainMenuState::STATE_CHARACTER_CUSTOMIZATION) {
        currentPlayer = 0;
        if (IsMultiplayer()) {
            selectedCharacter = 0;
        }
    }
    // With no free slot the previous selection stays and is still recorded below for the current
    // player.
    FindUsedCharacter();
    CharacterManager::Instance()->SetCurrentCharacter(selectedCharacter, static_cast<unsigned int>(currentPlayer));
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    // The menu's CharacterModel item is handed the display.
    auto* const model = ScreenItems::Find<MenuCharacter>(menu, "CharacterModel");
    if (model != nullptr) {
        model->character = display;
    }
    if (display != nullptr) {
        display->selectedCharacter = selectedCharacter;
        display->Activate(true);
        display->ResetRotation();
    }
    UpdateDisplay();
}

void CharacterSelectionSubState::LeaveState(States) {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (display != nullptr) {
        display->Activate(false);
        // ShowCharacter may have switched the display to the curling outfit for a silhouette; this
        // puts back the outfit chosen on this screen.
        if (display->GetCharacterType() != currentCharacterType) {
            display->SetCharacterType(static_cast<CharacterType>(currentCharacterType));
        }
    }
    if (popup != nullptr) {
        ClosePopup();
    }
    MenuManager::Instance()->CloseMenu(MENU, 0, false);
    // With menu null, UpdateDisplay does nothing until the next EnterState.
    menu = nullptr;
}

void CharacterSelectionSubState::Update(float) {
    if (mainMenuState->characterDisplay != nullptr) {
        // The display's user input is switched off while a popup is open.
        mainMenuState->characterDisplay->acceptUserInput = popup == nullptr;
    }
}

void CharacterSelectionSubState::UpdateDisplay() {
    if (menu == nullptr) {
        return;
    }
    // ShowSlot hides each stamp and makes each button selectable again, so ShowTakenStamps must
    // run after it.
    for (unsigned int slot = 0; slot < CharacterManager::SLOT_COUNT; ++slot) {
        ShowSlot(slot);
    }
    CharacterManager* const characters = CharacterManager::Instance();
    const bool used = characters->IsUsed(selectedCharacter);
    const bool multiplayer = IsMultiplayer();
    auto* const name = ScreenItems::Find<MenuText>(menu, "CharacterName");
    if (name != nullptr) {
        ScreenItems::SetText(name, used ? SpacedName(characters->GetCustomizationOptions(selectedCharacter).GetName()).c_str() : "");
        name->textHAlign = multiplayer ? 1 : 2;
    }
    MenuItem* const playerNumber = ScreenItems::Find<MenuItem>(menu, "PlayerNumber");
    // Hidden first so it stays hidden outside multiplayer; the multiplayer branch below fills and
    // shows it again.
    ScreenItems::SetVisible(playerNumber, false);
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, "CareerInfo"),
                            PlayerLogic::Instance()->gameMode == GAMEMODE_1P_CAREER && used);
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, "RotateInfo"), used);
    ShowCharacter();
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, "PlayerInfo"), multiplayer);
    if (multiplayer) {
        const char* const format = TextManager::Instance()->GetText(PLAYER_LINE_TEXT, 0);
        // The text database line is a format filled with the 1-based player number, so
        // currentPlayer 1 shows as 2.
        ScreenItems::SetText(playerNumber, String::Create(format, currentPlayer + 1).c_str());
        ScreenItems::SetVisible(playerNumber, true);
        ShowTakenStamps();
    }
}

void CharacterSelectionSubState::ShowSlot(unsigned int slot) const {
    // Buttons are named from 1: slot 0 is "Character1".
    auto* const button = ScreenItems::Find<MenuButton>(menu, ScreenItems::Name("Character%d", static_cast<int>(slot) + 1));
    auto* const portrait = ScreenItems::Child<MenuPortrait>(button, "Portrait");
    // A button without a portrait child is left as it is.
    if (portrait == nullptr) {
        return;
    }
    ScreenItems::SetVisible(ScreenItems::Child<MenuItem>(button, "Stamp"), false);
    ScreenItems::SetSelectable(button, true);
    // Two frames are needed because both texture rectangles below are set.
    while (button->GetFrameCount() < 2) {
        button->AddFrame();
    }
    const bool selectedAndFree = slot == selectedCharacter && IsCharacterFree(slot);
    for (int frame = 0; frame < 2; ++frame) {
        button->ChangeTexture(String(BUTTON_TEXTURE), frame);
    }
    // The texture is a grid of CELL-sized cells: a selected free slot uses the cell at (64, 64)
    // for both frames; any other slot uses (0, 0) for frame 0 and (64, 0) for frame 1.
    button->SetTextureRect(FRect(selectedAndFree ? CELL : 0.0f, selectedAndFree ? CELL : 0.0f, CELL, CELL), 0);
    button->SetTextureRect(FRect(CELL, selectedAndFree ? CELL : 0.0f, CELL, CELL), 1);
    ScreenItems::SetText(button, "");
    CharacterManager* const characters = CharacterManager::Instance();
    const bool used = characters->IsUsed(slot);
    // An unused slot keeps the portrait's previous options; isUsed set to false marks it empty.
    if (used) {
        portrait->SetCustomizationOptions(characters->GetCustomizationOptions(slot));
    }
    portrait->isUsed = used;
    ScreenItems::SetVisible(button, true);
    ScreenItems::SetVisible(portrait, true);
}

void CharacterSelectionSubState::ShowTakenStamps() const {
    for (unsigned int slot = 0; slot < CharacterManager::SLOT_COUNT; ++slot) {
        // TakenBy only looks at players before currentPlayer, so stamps appear only after the
        // first multiplayer choice.
        const int player = TakenBy(slot);
        if (player < 0) {
            continue;
        }
        MenuItem* const button = ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Character%d", static_cast<int>(slot) + 1));
        MenuItem* const stamp = ScreenItems::Child<MenuItem>(button, "Stamp");
        ScreenItems::SetVisible(stamp, true);
        // The stamp shows the 1-based player number, and the button stops being selectable so the
        // character cannot be picked again.
        ScreenItems::SetText(ScreenItems::Child<MenuItem>(stamp, "PlayerNr"), String::Create("%d", player + 1).c_str());
        ScreenItems::SetSelectable(button, false);
    }
}

void CharacterSelectionSubState::ShowCharacter() {
    const bool free = IsCharacterFree(selectedCharacter);
    // The action buttons appear only for a free slot; otherwise the help item takes their place.
    for (const char* item : {"Continue", "Edit", "Delete"}) {
        ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, item), free);
    }
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, "Help"), !free);
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (display == nullptr) {
        return;
    }
    display->renderSilhouette = !free;
    if (free) {
        // The outfit is set only when it differs from the display's current one.
        if (display->GetCharacterType() != currentCharacterType) {
            display->SetCharacterType(static_cast<CharacterType>(currentCharacterType));
        }
        display->SetCurrentOptions(CharacterManager::Instance()->GetCustomizationOptions(selectedCharacter));
        CharacterCustomizationSubState::TakeOffGear(*display);
        return;
    }
    // A slot that is not free shows a silhouette: options reset with an empty name, the curling
    // outfit and renderSilhouette on. currentCharacterType stays unchanged, so the next free slot
    // gets the chosen outfit back.
    CustomizationOptions silhouette;
    silhouette.Reset("");
    if (display->GetCharacterType() != CHARACTER_CURLING) {
        display->SetCharacterType(CHARACTER_CURLING);
    }
    display->SetCurrentOptions(silhouette);
}

void CharacterSelectionSubState::UpdatePopupDisplay() {
    if (popup == nullptr) {
        return;
    }
    const Career& career = CharacterManager::Instance()->GetCareer(selectedCharacter);
    int medals[3] = {0, 0, 0};
    // The three totals are written in MEDALS order into GoldInfo, SilverInfo and BronzeInfo.
    career.CalcTotalMedials(medals[0], medals[1], medals[2]);
    for (int medal = 0; medal < 3; ++medal) {
        ScreenItems::SetText(ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("%sInfo", MEDALS[medal])),
                             String::Create("%d", medals[medal]).c_str());
    }
    const int finished = static_cast<int>(career.GetFinishedStages());
    // The trophy and the stage rows appear only once at least one stage is finished.
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, "Trophy"), finished > 0);
    if (finished > 0) {
        ShowStages(finished);
    }
}

void CharacterSelectionSubState::ShowStages(int finishedStages) {
    const Career& career = CharacterManager::Instance()->GetCareer(selectedCharacter);
    for (int stage = 0; stage < static_cast<int>(Career::STAGE_COUNT); ++stage) {
        // Stage containers count from 1 and show only for finished stages.
        const ScreenItems::Name container("Stage%d", stage + 1);
        ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, container), stage < finishedStages);
        if (stage >= finishedStages) {
            continue;
        }
        // The rank indexes MEDALS: rank 1 on stage 2 shows Stage2_Silver and hides Stage2_Gold and
        // Stage2_Bronze; a rank outside 0 to 2 shows no medal.
        const int rank = career.GetStageRank(static_cast<unsigned int>(stage));
        for (int medal = 0; medal < 3; ++medal) {
            const String image = String::Create("Stage%d_%s", stage + 1, MEDALS[medal]);
            ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, image.c_str()), medal == rank);
        }
    }
    // Stage0 stands for the whole career and shows only when every stage is finished, together
    // with the career rank's medal and trophy.
    const bool complete = finishedStages == static_cast<int>(Career::STAGE_COUNT);
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, "Stage0"), complete);
    if (!complete) {
        return;
    }
    const int rank = career.GetCareerRank();
    for (int medal = 0; medal < 3; ++medal) {
        ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("Stage0_%s", MEDALS[medal])), medal == rank);
        ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("%sTrophy", MEDALS[medal])), medal == rank);
    }
}

void CharacterSelectionSubState::SelectCharacter(unsigned int slot) {
    selectedCharacter = slot;
    if (mainMenuState->characterDisplay != nullptr) {
        mainMenuState->characterDisplay->selectedCharacter = slot;
    }
    // An unused slot opens the customisation screen to create a character there. A used one only
    // refreshes, which shows a silhouette if an earlier player took it.
    if (!CharacterManager::Instance()->IsUsed(slot)) {
        mainMenuState->Switch(MainMenuState::STATE_CHARACTER_CUSTOMIZATION);
    } else {
        UpdateDisplay();
    }
}

void CharacterSelectionSubState::ChooseCharacter() {
    CharacterManager* const characters = CharacterManager::Instance();
    // Single player accepts any used slot for player 0 and goes on to the controls; an unused slot
    // does nothing.
    if (!IsMultiplayer()) {
        if (characters->IsUsed(selectedCharacter)) {
            characters->SetCurrentCharacter(selectedCharacter, 0);
            mainMenuState->Switch(MainMenuState::STATE_SELECT_CONTROLS);
        }
        return;
    }
    if (currentPlayer < PlayerLogic::PLAYER_COUNT) {
        // With two human players: player 0 takes slot 3, currentPlayer becomes 1 and the search
        // skips slot 3 because TakenBy now sees it; after player 1 chooses, currentPlayer is 2 and
        // the screen moves on.
        characters->SetCurrentCharacter(selectedCharacter, static_cast<unsigned int>(currentPlayer));
        ++currentPlayer;
        FindUsedCharacter();
        if (currentPlayer < PlayerLogic::Instance()->GetHumanPlayerCount()) {
            if (mainMenuState->characterDisplay != nullptr) {
                mainMenuState->characterDisplay->selectedCharacter = selectedCharacter;
            }
            UpdateDisplay();
            return;
        }
    }
    // Also reached when currentPlayer is already at PLAYER_COUNT.
    mainMenuState->Switch(MainMenuState::STATE_SELECT_CONTROLS);
}

void CharacterSelectionSubState::DeleteCharacter() {
    ClosePopup();
    if (menu != nullptr) {
        // The menu's saved and current selection are dropped before the slot buttons change.
        menu->ClearSavedSelectedItem();
        menu->DeselectAll();
    }
    CharacterManager* const characters = CharacterManager::Instance();
    characters->SetUsed(selectedCharacter, false);
    // The profile is saved right after the slot is marked unused. The search then moves from the
    // deleted slot to the next free one, which is recorded for the current player.
    CharacterCustomizationSubState::SaveProfile();
    FindUsedCharacter();
    characters->SetCurrentCharacter(selectedCharacter, static_cast<unsigned int>(currentPlayer));
    if (mainMenuState->characterDisplay != nullptr) {
        mainMenuState->characterDisplay->selectedCharacter = selectedCharacter;
    }
    UpdateDisplay();
}

void CharacterSelectionSubState::ClosePopup() {
    if (popup != nullptr) {
        // Closing by the popup's own name works for both the delete and the trophy popup.
        MenuManager::Instance()->CloseMenu(popup->GetName(), 0, false);
        popup = nullptr;
    }
}

int CharacterSelectionSubState::OnMessage(int message, void* data) {
    CharacterDisplay* const display = mainMenuState->characterDisplay;
    if (message == MessageId("SelectCharacter")) {
        int slot = 0;
        // The bound is SLOT_COUNT + 1 because the menu numbers slots from 1 to SLOT_COUNT. Every
        // handled message returns 1; others go to the base class.
        if (!ReadIndex(data, CharacterManager::SLOT_COUNT + 1, slot)) {
            return 1;
        }
        // Slots are numbered from 1 in the menu files.
        if (slot == 0) {
            Warning("Main menu: \"SelectCharacter\" names slot 0, but slots count from 1; ignored\n");
            return 1;
        }
        SelectCharacter(static_cast<unsigned int>(slot - 1));
        return 1;
    }
    if (message == MessageId("ChooseCharacter")) {
        ChooseCharacter();
        return 1;
    }
    if (message == MessageId("EditCharacter")) {
        mainMenuState->Switch(MainMenuState::STATE_CHARACTER_CUSTOMIZATION);
        return 1;
    }
    if (message == MessageId("AskDelete")) {
        // The delete question is asked only for a slot that holds a character.
        if (CharacterManager::Instance()->IsUsed(selectedCharacter)) {
            popup = MenuManager::Instance()->ShowMenu(DELETE_POPUP, 0, false);
        }
        return 1;
    }
    if (message == MessageId("ClosePopup")) {
        ClosePopup();
        if (menu != nullptr) {
            menu->DeselectAll();
        }
        return 1;
    }
    if (message == MessageId("Delete")) {
        DeleteCharacter();
        return 1;
    }
    if (message == MessageId("RotateLeft") || message == MessageId("RotateRight")) {
        if (display != nullptr) {
            // -1 turns left and +1 right, by the fixed step; the message still goes on to the base
            // handler.
            display->Rotate(message == MessageId("RotateLeft") ? -1 : 1, SELECTION_ROTATE_STEP);
        }
        return MainMenuSubState::OnMessage(message, data);
    }
    if (message == MessageId("ShowTrophy")) {
        // The popup must be open before UpdatePopupDisplay, which does nothing without it.
        popup = MenuManager::Instance()->ShowMenu(TROPHY_POPUP, 0, false);
        UpdateDisplay();
        UpdatePopupDisplay();
        return 1;
    }
    if (message == MessageId("Accept")) {
        if (popup != nullptr) {
            // Accept closes the trophy popup by its name before the base handler takes the
            // message.
            MenuManager::Instance()->CloseMenu(TROPHY_POPUP, 0, false);
            popup = nullptr;
        }
        return MainMenuSubState::OnMessage(message, data);
    }
    if (message == MessageId("Outfit")) {
        const String side(ScreenItems::Parameter(data));
        // The parameter is compared without case; any value other than left or right is consumed
        // without effect.
        const bool left = side.CompareNoCase("left") == 0;
        if (left || side.CompareNoCase("right") == 0) {
            currentCharacterType = StepOutfit(static_cast<CharacterType>(currentCharacterType), left ? -1 : 1);
            if (display != nullptr) {
                display->SetCharacterType(static_cast<CharacterType>(currentCharacterType));
            }
            // For a slot that is not free, UpdateDisplay shows the curling silhouette again, but
            // currentCharacterType keeps the new outfit.
            UpdateDisplay();
        }
        return 1;
    }
    return MainMenuSubState::OnMessage(message, data);
}
