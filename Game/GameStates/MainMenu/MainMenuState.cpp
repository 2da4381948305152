/*
 * Drives the main menu: it builds one screen object per state, switches between them in steps, and
 * draws the shared backdrop. Switch closes the current screen, and UpdateTransition enters the
 * next one once the old menu has left the front. Messages reach a screen only once its menu is in
 * front and taking input. Each frame, the panorama eases toward its target, the clouds follow and
 * drift, and a fading colour theme is blended under the current one. The character display and its
 * cast are created in Init and removed in Exit.
 */
#include "Game/GameStates/MainMenu/MainMenuState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/CareerStageSelectSubState.h"
#include "Game/GameStates/MainMenu/CharacterCustomizationSubState.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/CharacterSelectionSubState.h"
#include "Game/GameStates/MainMenu/CreditsSubState.h"
#include "Game/GameStates/MainMenu/CustomTournamentSubState.h"
#include "Game/GameStates/MainMenu/DefaultSubState.h"
#include "Game/GameStates/MainMenu/MainMenuSubState.h"
#include "Game/GameStates/MainMenu/MultiplayerModeSelectSubState.h"
#include "Game/GameStates/MainMenu/OptionsAudioSubState.h"
#include "Game/GameStates/MainMenu/OptionsHighscoreSelectSubState.h"
#include "Game/GameStates/MainMenu/OptionsHighscoreSubState.h"
#include "Game/GameStates/MainMenu/OptionsSubState.h"
#include "Game/GameStates/MainMenu/PlayerCountSubState.h"
#include "Game/GameStates/MainMenu/PredefinedTournamentSubState.h"
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"
#include "Game/GameStates/MainMenu/SelectControlsSubState.h"
#include "Game/GameStates/MainMenu/WiimoteSelectSubState.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/Texture.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this distance from its target the panorama slows down, so it settles without overshoot.
constexpr float slowDown = 0.25f;
// Panorama speed (widths per second) while it is further away than slowDown.
constexpr float PAN_SPEED = 0.25f;
// The clouds follow a fifth of the panorama's movement and drift on their own.
constexpr float CLOUD_PAN_SHARE = 0.2f;
// The drift is in cloud-texture widths per second, so at 0.005 one full wrap takes 200 seconds.
constexpr float CLOUD_DRIFT = 0.005f;
// A theme cross-fade lasts half a second.
constexpr float COLOR_FADE_SPEED = 2.0f;

// The main menu that runs: the selection footer asks it for the competition it shows.
const MainMenuState* running = nullptr;

// Returns -1 whenever no main menu is running, for example before Init or after Exit.
int RunningCompetition() {
    return running != nullptr ? running->selectedCompetitionIndex : -1;
}

// A missing image is skipped. The current theme gets layer 1, a fading one layer 0, and a hidden
// one layer -1.
void ShowImage(MenuImage* image, bool visible, float opacity, int layer) {
    if (image == nullptr) {
        return;
    }
    image->SetBoolState(MenuItem::STATE_VISIBLE, visible, false);
    image->SetOpacity(opacity);
    image->zLayer = layer;
}

// Returns null when the item is null or its named child is not an image.
MenuImage* ImageChild(const MenuItem* item, const char* name) {
    return item != nullptr ? dynamic_cast<MenuImage*>(item->GetChild(name)) : nullptr;
}

// The game reaches the state only by its name; the game program links this library whole.
[[maybe_unused]] const bool registered = (MainMenuState::Register(), true);

}  // namespace

// The static initializer above calls this during static initialization.
void MainMenuState::Register() {
    FactoryRegister<GameState, MainMenuState>::RegisterOnce(CLASS_NAME);
}

MainMenuState::MainMenuState() {
    CreateScreens();
}

MainMenuState::~MainMenuState() {
    // Deleting an empty slot, such as the balance-board or no-state slot, does nothing.
    for (MainMenuSubState*& screen : subStates) {
        delete screen;
        screen = nullptr;
    }
}

template <class Screen>
void MainMenuState::CreateScreen(States state) {
    // Each screen is given this state so it can call back into it.
    subStates[state] = new Screen(this);
}

// One line per screen. A screen not built yet holds a plain screen, on which only "Back"
// does anything (and only once a back target is set).
void MainMenuState::CreateScreens() {
    CreateScreen<DefaultSubState>(STATE_MAIN);
    CreateScreen<OptionsSubState>(STATE_OPTIONS);

    // Character screens.
    CreateScreen<CharacterSelectionSubState>(STATE_CHARACTER_SELECT);
    CreateScreen<CharacterCustomizationSubState>(STATE_CHARACTER_CUSTOMIZATION);

    // Controls and event selection.
    CreateScreen<SelectControlsSubState>(STATE_SELECT_CONTROLS);
    CreateScreen<CareerStageSelectSubState>(STATE_CAREER_STAGE_SELECT);
    CreateScreen<QuickplayEventSelectSubState>(STATE_QUICKPLAY_EVENT_SELECT);
    CreateScreen<WiimoteSelectSubState>(STATE_WIIMOTE_SELECT);
    CreateScreen<CustomTournamentSubState>(STATE_MULTIPLAYER_CUSTOM_TOURNAMENT);
    CreateScreen<PredefinedTournamentSubState>(STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT);

    // Player count and multiplayer mode.
    CreateScreen<PlayerCountSubState>(STATE_PLAYERCOUNT);
    CreateScreen<MultiplayerModeSelectSubState>(STATE_MULTIPLAYER_MODE_SELECT);

    // Credits, highscores and audio options.
    CreateScreen<CreditsSubState>(STATE_CREDITS);
    CreateScreen<OptionsHighscoreSelectSubState>(STATE_OPTIONS_HIGHSCORE_SELECT);
    CreateScreen<OptionsHighscoreSubState>(STATE_OPTIONS_HIGHSCORE);
    CreateScreen<OptionsAudioSubState>(STATE_OPTIONS_AUDIO);
}

MainMenuSubState* MainMenuState::GetSubState(States state) const {
    // Out-of-range indices return null rather than reading past the array.
    return state >= 0 && state < STATE_COUNT ? subStates[state] : nullptr;
}

bool MainMenuState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    // The display exists before any screen is entered, because the character screens use it.
    InitCharacterDisplay();
    currentColor = oldColor = MenuHelper::MC_GREY;
    oldColorAlpha = 0.0f;
    cloudsPos = 0.0f;
    // The current and target positions start equal, so no slide runs on entry.
    panPos = targetPanPos = START_PAN_POS;
    Cursors::Instance()->ShowCursor(0, true, 0.0f);
    FindBackground();
    // The backdrop is looked up before the first screen opens, so the first frames have their
    // images.
    SwitchToFirstScreen();
    WiiInput* const input = WiiInput::Instance();
    for (int i = 0; i < PlayerLogic::CHANNEL_COUNT; ++i) {
        // Only channel 0 is required.
        input->SetRequired(i, i == 0);
    }
    PrepareProfiles();
    OfferProfileDeletion();
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Play(MENU_MUSIC, true);
    input->SetAllActive(true);
    // The footer's source is set last, once the state is fully set up, and Exit clears it first.
    running = this;
    SelectionLogic::SetCompetitionSource(&RunningCompetition);
    return true;
}

void MainMenuState::InitCharacterDisplay() {
    CastManager* const casts = CastManager::Instance();
    customizationCast = casts->CreateCast(CUSTOMIZATION_CAST, CUSTOMIZATION_SETTINGS, Cast::GROUP_GAMESTATE);
    // The display is created and initialized even when the cast could not be created, in which
    // case Init receives null.
    characterDisplay = new CharacterDisplay();
    if (customizationCast != nullptr) {
        customizationCast->AddMember(characterDisplay, CUSTOMIZATION_MEMBER, false, false);
    }
    characterDisplay->Init(customizationCast);
    casts->LoadAllSettings(Cast::GROUP_GAMESTATE);
}

void MainMenuState::ExitCharacterDisplay() {
    if (characterDisplay == nullptr) {
        return;
    }
    // The display is shut down and removed from the cast before it is deleted.
    characterDisplay->Exit();
    if (customizationCast != nullptr) {
        customizationCast->RemoveMember(characterDisplay);
    }
    delete characterDisplay;
    characterDisplay = nullptr;
}

void MainMenuState::FindBackground() {
    // The backdrop menu is shown rather than only loaded; when it is missing, every image stays
    // null and the drawing code skips them.
    backgroundMenu = MenuManager::Instance()->ShowMenu(BACKGROUND_MENU, 0, false);
    if (backgroundMenu == nullptr) {
        Warning("Main menu: the menu \"%s\" is missing; the screens go on without a backdrop\n", BACKGROUND_MENU);
        return;
    }
    for (int c = 0; c < MenuHelper::MC_COUNT; ++c) {
        const MenuItem* const theme = backgroundMenu->GetItem(THEME_ITEMS[c]);
        backgroundTop[c] = ImageChild(theme, THEME_TOP);
        backgroundBottom[c] = ImageChild(theme, THEME_BOTTOM);
        if (backgroundTop[c] == nullptr || backgroundBottom[c] == nullptr) {
            Warning("Main menu: the theme \"%s\" lacks its images \"%s\" and \"%s\"\n", THEME_ITEMS[c], THEME_TOP,
                    THEME_BOTTOM);
        }
    }
    const Texture* const grey =
        backgroundBottom[MenuHelper::MC_GREY] != nullptr ? backgroundBottom[MenuHelper::MC_GREY]->GetTexture() : nullptr;
    // The panorama size is taken from the grey theme's bottom texture. Without it the size is
    // zero, so the panorama rect is empty.
    backgroundSize = grey != nullptr ? Vector2(static_cast<float>(grey->GetWidth()), static_cast<float>(grey->GetHeight()))
                                     : Vector2();
    clouds = dynamic_cast<MenuImage*>(backgroundMenu->GetItem(CLOUDS_ITEM));
    if (clouds == nullptr) {
        Warning("Main menu: the image \"%s\" is missing from \"%s\"\n", CLOUDS_ITEM, BACKGROUND_MENU);
    }
}

// Written directly: no cross-fade starts and the theme shortcut is left alone.
void MainMenuState::SwitchToFirstScreen() {
    PlayerLogic* const players = PlayerLogic::Instance();
    // The mode the players left in picks the screen and theme to return to; an unset mode opens
    // the top menu.
    switch (players->gameMode) {
    case GAMEMODE_1P_CAREER:
        currentColor = MenuHelper::MC_BLUE;
        Switch(STATE_CAREER_STAGE_SELECT);
        break;
    case GAMEMODE_1P_QUICKPLAY:
        currentColor = MenuHelper::MC_ORANGE;
        Switch(STATE_QUICKPLAY_EVENT_SELECT);
        break;
    case GAMEMODE_MULTIPLAYER:
        currentColor = MenuHelper::MC_RED;
        if (players->multiplayerMode == MULTIPLAYERMODE_CUSTOM_TOURNAMENT) {
            Switch(STATE_MULTIPLAYER_CUSTOM_TOURNAMENT);
        } else if (players->multiplayerMode == MULTIPLAYERMODE_PREDEFINED_TOURNAMENT) {
            Switch(STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT);
        } else {
            Switch(STATE_QUICKPLAY_EVENT_SELECT);
        }
        break;
    case GAMEMODE_CREDITS:
        currentColor = MenuHelper::MC_GREEN;
        Switch(STATE_OPTIONS);
        // Credits mode is cleared, so the next entry opens the top menu instead of the options
        // screen again.
        players->gameMode = GAMEMODE_NONE_SET;
        break;
    default:
        Switch(STATE_MAIN);
        break;
    }
}

void MainMenuState::PrepareProfiles() {
    SaveGameManager* const saves = SaveGameManager::Instance();
    // Profiles are prepared only while the save system reports OK; a failed preparation shows the
    // file-system error menu.
    if (saves->GetStatus() == STATUS_OK && !saves->PrepareProfiles()) {
        MenuManager::Instance()->ShowMenu(FILE_SYSTEM_ERROR_MENU, 0, false);
    }
}

void MainMenuState::OfferProfileDeletion() {
    // A popup appears only when profile 0 is corrupted.
    if (SaveGameManager::Instance()->GetProfileStatus(0) != SaveGameManager::PROFILE_CORRUPTED) {
        return;
    }
    PopupMessage::DisplayMessage(TextManager::Instance()->GetText(CORRUPTED_PROFILE_TEXT, 0),
                                 PopupMessage::TYPE_DELETE_PROFILE, 0, "DeleteProfile", "");
}

void MainMenuState::Switch(States targetState) {
    MainMenuSubState* const target = GetSubState(targetState);
    if (target == nullptr) {
        Warning("Main menu: there is no screen %d to switch to\n", static_cast<int>(targetState));
        return;
    }
    MainMenuSubState* const current = Current();
    // For the first screen there is no menu to close, so it is prepared and entered at once and
    // starts in the enter step.
    if (current == nullptr) {
        target->PrepareState(STATE_NO_STATE);
        target->EnterState(STATE_NO_STATE);
        currentState = targetState;
        currentTransition = TRANSITION_ENTER;
        return;
    }
    // Going to the current screen's return target slides the panorama back by PAN_STEP, and any
    // other target slides it forward. For example, 0.8 becomes 1.3 after one step deeper.
    if (targetState == current->GetReturnToState()) {
        BackwardPanorama();
    } else {
        ForwardPanorama();
    }
    current->LeaveState(targetState);
    // During the leave step the old state stays current, so Current() still returns the leaving
    // screen until EnterNextScreen runs.
    target->PrepareState(currentState);
    currentTransition = TRANSITION_LEAVE;
    nextState = targetState;
}

void MainMenuState::SwitchMenuColor(MenuHelper::MenuColor color) {
    oldColor = currentColor;
    currentColor = color;
    MenuHelper::Instance()->SetMenuColor(color);
    if (oldColor != currentColor) {
        // The fade starts only on a real change, and Update then lowers it by 2 per second. It
        // takes 0.5 s from 1.
        oldColorAlpha = 1.0f;
    }
}

bool MainMenuState::Update(float deltaTime) {
    if (!BaseState::Update(deltaTime)) {
        return false;
    }
    if (characterDisplay != nullptr) {
        characterDisplay->Update(deltaTime);
    }
    UpdatePanorama(deltaTime);
    oldColorAlpha = std::max(0.0f, oldColorAlpha - COLOR_FADE_SPEED * deltaTime);
    UpdateBackground();
    // The backdrop is updated here only while some other menu, or none, is in front.
    if (backgroundMenu != nullptr && MenuManager::Instance()->GetFrontMenu() != backgroundMenu) {
        backgroundMenu->Update(deltaTime);
    }
    UpdateTransition(deltaTime);
    return true;
}

void MainMenuState::UpdatePanorama(float deltaTime) {
    const float d = targetPanPos - panPos;
    float speed = PAN_SPEED;
    // Beyond 0.25 the panorama moves at a fixed 0.25 widths per second. Closer than that, speed
    // scales with distance: at d = 0.1 the speed is 0.1, so it eases in without overshooting.
    if (std::fabs(d) < slowDown) {
        speed *= std::fabs(d) / slowDown;
    }
    const float step = speed * deltaTime;
    panPos += std::clamp(d, -step, step);
    // The clouds move by at most a fifth of the panorama's step, in the same direction.
    cloudsPos += std::clamp(d, -CLOUD_PAN_SHARE * step, CLOUD_PAN_SHARE * step);
    // fmod keeps the cloud position within (-1, 1), and a backward slide can leave it negative.
    cloudsPos = std::fmod(cloudsPos, 1.0f);
    cloudsPos = std::fmod(cloudsPos + CLOUD_DRIFT * deltaTime, 1.0f);
    const Texture* const cloudTexture = clouds != nullptr ? clouds->GetTexture() : nullptr;
    if (cloudTexture != nullptr) {
        const float w = static_cast<float>(cloudTexture->GetWidth());
        const float h = static_cast<float>(cloudTexture->GetHeight());
        // Half the cloud texture's width is shown, starting at cloudsPos times that width.
        clouds->SetTextureRect(FRect(cloudsPos * w, 0.0f, 0.5f * w, h), -1);
    }
}

void MainMenuState::UpdateBackground() {
    // Only the bottom images scroll. With a width of 1000 and panPos 0.8, the rect starts at x =
    // 800 and spans the full width and height.
    const FRect panorama(panPos * backgroundSize.x, 0.0f, backgroundSize.x, backgroundSize.y);
    for (int c = 0; c < MenuHelper::MC_COUNT; ++c) {
        if (c == currentColor) {
            ShowImage(backgroundTop[c], true, 1.0f, 1);
            ShowImage(backgroundBottom[c], true, 1.0f, 1);
        } else if (c == oldColor && oldColorAlpha > 0.0f) {
            ShowImage(backgroundTop[c], true, oldColorAlpha, 0);
            ShowImage(backgroundBottom[c], true, oldColorAlpha, 0);
        } else {
            ShowImage(backgroundTop[c], false, 0.0f, -1);
            ShowImage(backgroundBottom[c], false, 0.0f, -1);
        }
        if (backgroundBottom[c] != nullptr) {
            backgroundBottom[c]->SetTextureRect(panorama, -1);
        }
    }
}

bool MainMenuState::IsScreenMenuInFront() const {
    Menu* const front = MenuManager::Instance()->GetFrontMenu();
    return front != nullptr && front != backgroundMenu && front->AreInputsEnabled(nullptr);
}

void MainMenuState::UpdateTransition(float deltaTime) {
    Cursors* const cursors = Cursors::Instance();
    switch (currentTransition) {
    case TRANSITION_ENTER:
        cursors->ShowCursors(false);
        // Cursors stay hidden until the new screen's menu is in front and takes input.
        if (IsScreenMenuInFront()) {
            currentTransition = TRANSITION_DONE;
        }
        break;
    case TRANSITION_LEAVE: {
        cursors->ShowCursors(false);
        Menu* const front = MenuManager::Instance()->GetFrontMenu();
        // The next screen is entered once the old menu has left the front, leaving no menu or only
        // the backdrop there.
        if (nextState != STATE_NO_STATE && (front == nullptr || front == backgroundMenu)) {
            EnterNextScreen();
        }
        break;
    }
    case TRANSITION_DONE:
    default:
        // Only a settled screen is updated.
        cursors->ShowCursors(ShowCursor());
        if (MainMenuSubState* const current = Current()) {
            current->Update(deltaTime);
        }
        break;
    }
}

void MainMenuState::EnterNextScreen() {
    subStates[nextState]->EnterState(currentState);
    currentState = nextState;
    nextState = STATE_NO_STATE;
    currentTransition = TRANSITION_ENTER;
}

bool MainMenuState::Render() {
    BaseState::Render();
    if (MainMenuSubState* const current = Current()) {
        current->Render();
    }
    return true;
}

bool MainMenuState::Render2d() {
    return BaseState::Render2d();
}

bool MainMenuState::OnMessage(int message, void* data) {
    // The debug switch is handled whatever step the transition is in.
    if (message == MessageServer::Instance()->GetMessageId("DebugMenu")) {
        MainProgram::Instance()->Switch("DebugMenuState", {});
        return true;
    }
    MainMenuSubState* const current = Current();
    // Messages that arrive during a transition, or when no screen is current, are dropped and
    // reported as unhandled.
    if (currentTransition != TRANSITION_DONE || current == nullptr) {
        return false;
    }
    return current->OnMessage(message, data) != 0;
}

bool MainMenuState::Exit() {
    SelectionLogic::SetCompetitionSource(nullptr);
    running = nullptr;
    if (MainMenuSubState* const current = Current()) {
        // The current state is passed as the next state, since no other screen follows.
        current->LeaveState(currentState);
    }
    // All menus are closed immediately, including queued ones, before the character display is
    // removed.
    MenuManager::Instance()->CloseAllMenus(MenuManager::CLOSE_IMMEDIATELY | MenuManager::CLOSE_QUEUED);
    ExitCharacterDisplay();
    // The cast belongs to the state's group and goes with the state.
    customizationCast = nullptr;
    return BaseState::Exit();
}

void MainMenuState::ExitSound() {
    // Only the music channel is stopped.
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
}
