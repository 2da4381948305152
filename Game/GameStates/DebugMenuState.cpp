/*
 * Drives a debug screen for starting a discipline event directly, through three menus switched by
 * state. In STATE_MAIN the arrows step through competitions that have events, and the event
 * buttons pick one. A single-player pick starts the event at once; with multiplayer set, the event
 * is held in eventToStart and the player-count menu follows. The player count either starts the
 * event on the balance board or leads to the remote menu, which polls remotes every frame and
 * starts once enough are found. Update and OnMessage both dispatch on state, and menu holds the
 * current state's menu until an event starts or the state exits.
 */
#include "Game/GameStates/DebugMenuState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Game/GameStates/TestStateInput.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/Util/Color.h"
#include "Library/Util/IRect.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Competition types are counted from 0 through BIATHLON_COMPETITION; the stepping below wraps
// modulo this count.
constexpr int COMPETITIONS = BIATHLON_COMPETITION + 1;
// The frame-buffer region the state blacks out each frame.
constexpr IRect BLACK_REGION = {0, 0, 1024, 768};

// The id is looked up by name on every call, including each try in TestMsg.
int MessageId(const char* name) {
    return MessageServer::Instance()->GetMessageId(name);
}

bool IsDebugMenuMessage(int message, const char* name) {
    return message == MessageId(name);
}

// data is read as a MenuMessage; null data gives a null sender.
MenuItem* Sender(void* data) {
    const auto* const message = static_cast<const MenuMessage*>(data);
    return message != nullptr ? message->sender : nullptr;
}

}  // namespace

// The program creates the state by its class name.
static FactoryRegister<GameState, DebugMenuState> debugMenuStateRegistration(DebugMenuState::CLASS_NAME);

// Player settings are reset to defaults on each entry, before the competition is chosen.
bool DebugMenuState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    PlayerLogic::Instance()->SetToDefault();
    state = STATE_MAIN;
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    competitionIndex = StartCompetition();
    UpdateCompetitionDisplay();
    Cursors::Instance()->ShowAllCursors(true);
    return true;
}

bool DebugMenuState::HasEvents(int competition) {
    return EventLogic::Instance()->GetEventCountByCompetition(static_cast<CompetitionType>(competition)) > 0;
}

// The current event's competition, or the downhill, moved on to the first with events. Past
// the last competition the search starts once more from the first; when no competition has an
// event it stays where it started and the screen offers no event.
CompetitionType DebugMenuState::StartCompetition() {
    const DisciplineEvent* const current = EventLogic::Instance()->GetCurrentEvent();
    // An out-of-range type from the current event also falls back to the downhill.
    int start = current != nullptr ? current->competitionType : FIRST_COMPETITION;
    if (start < 0 || start >= COMPETITIONS) {
        start = FIRST_COMPETITION;
    }
    for (int step = 0; step < COMPETITIONS; ++step) {
        // Example: starting at the last competition, step 1 checks competition 0.
        const int competition = (start + step) % COMPETITIONS;
        if (HasEvents(competition)) {
            return static_cast<CompetitionType>(competition);
        }
    }
    return static_cast<CompetitionType>(start);
}

bool DebugMenuState::Exit() {
    const bool done = BaseState::Exit();
    menu = nullptr;
    return done;
}

// Refreshes the competition's name (parts joined by a space) and the event buttons from the
// available and total event counts. The gender toggle is shown only for skiing competitions.
void DebugMenuState::UpdateCompetitionDisplay() {
    ScreenItems::SetText(ScreenItems::Find<MenuItem>(menu, "CompetitionText"),
                         EventLogic::GetCompetitionFullName(competitionIndex, " ").c_str());
    UpdateEventButtons(EventLogic::Instance()->GetEventCountByCompetition(competitionIndex),
                       DisciplineEvent::GetTotalCompetitionEventCount(competitionIndex));
    ScreenItems::SetVisible(ScreenItems::Find<MenuItem>(menu, "Gendertoggle"),
                            DisciplineEvent::DiscplineOfCompetition(competitionIndex) == DISCIPLINE_SKIING);
}

void DebugMenuState::UpdateEventButtons(int events, int totalEvents) {
    MenuItem* buttons[EVENT_BUTTONS] = {};
    for (int i = 0; i < EVENT_BUTTONS; ++i) {
        buttons[i] = ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Event%dButton", i + 1));
        // All buttons are looked up first; if any is missing, nothing on the screen is changed.
        if (buttons[i] == nullptr) {
            return;
        }
    }
    for (int i = 0; i < EVENT_BUTTONS; ++i) {
        // With 2 events of 3: buttons 1 and 2 are enabled, button 3 shows disabled, and button 4
        // is hidden.
        buttons[i]->SetBoolState(MenuItem::STATE_ENABLED, i < events, true);
        buttons[i]->SetBoolState(MenuItem::STATE_VISIBLE, i < totalEvents, false);
    }
    const MenuItem* const left = menu->GetItem("LeftArrow");
    const MenuItem* const right = menu->GetItem("RightArrow");
    const bool arrowSelected = (left != nullptr && left->GetBoolState(MenuItem::STATE_SELECTED)) ||
                               (right != nullptr && right->GetBoolState(MenuItem::STATE_SELECTED));
    // Keeping an arrow's selection lets the arrows be pressed again; otherwise focus moves to the
    // first event button, or to nothing when there are no events.
    if (!arrowSelected) {
        menu->DeselectAll();
        if (events > 0) {
            menu->Select("Event1Button", false);
        }
    }
}

void DebugMenuState::LeftArrow() {
    StepCompetition(-1);
}

void DebugMenuState::RightArrow() {
    StepCompetition(1);
}

// Steps around the competitions, wrapping, to the next with events; back at the start when no
// other has any.
void DebugMenuState::StepCompetition(int step) {
    const int start = competitionIndex;
    int competition = start;
    do {
        // Adding COMPETITIONS keeps the sum non-negative when stepping left: from 0 it goes to
        // COMPETITIONS - 1.
        competition = (competition + step + COMPETITIONS) % COMPETITIONS;
    } while (competition != start && !HasEvents(competition));
    competitionIndex = static_cast<CompetitionType>(competition);
    UpdateCompetitionDisplay();
}

bool DebugMenuState::Update(float deltaTime) {
    // The base update's result is ignored; this state always reports true.
    BaseState::Update(deltaTime);
    switch (state) {
        case STATE_MAIN:
            UpdateMain(deltaTime);
            break;
        case STATE_PLAYERCOUNT:
            UpdatePlayerCount(deltaTime);
            break;
        case STATE_WIIMOTE:
            UpdateWiimote(deltaTime);
            break;
        case STATE_COUNT:
            break;
    }
    return true;
}

void DebugMenuState::UpdateMain(float) {
    // The board caption is refreshed every frame from the board's state.
    ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(menu, "BalanceCalibButton"),
                           BalanceBoardInput::Instance()->IsActivated() ? BOARD_ON_TEXT : BOARD_OFF_TEXT);
    // Left wins when both are pressed in the same frame; pad input is cleared after a step.
    if (TestStateInput::Pressed(LEFT_ACTION)) {
        LeftArrow();
        WiiInput::Instance()->ClearPadInput();
    } else if (TestStateInput::Pressed(RIGHT_ACTION)) {
        RightArrow();
        WiiInput::Instance()->ClearPadInput();
    }
}

// The player-count menu is driven only by messages.
void DebugMenuState::UpdatePlayerCount(float) {}

bool DebugMenuState::IsWiimoteAvailable(int remote) {
    const WiiInput* const input = WiiInput::Instance();
    // A remote counts only once connected, and only as a plain remote or with a nunchuk; other
    // device types are left out.
    if (!input->IsPadConnectionDone(remote)) {
        return false;
    }
    const unsigned int type = input->GetDeviceType(remote);
    return type == WiiInput::DEVICE_CORE || type == WiiInput::DEVICE_NUNCHUK;
}

int DebugMenuState::CalcRequiredWiimotes() const {
    // With no event held, one remote is enough.
    return eventToStart != nullptr ? eventToStart->GetMinWiimoteCount(playerCount) : 1;
}

void DebugMenuState::UpdateWiimote(float) {
    // Availability is polled every frame for each channel and the assignments are recomputed from
    // it, so plugging in a remote updates the screen.
    bool available[PlayerLogic::CHANNEL_COUNT] = {};
    int availableCount = 0;
    for (int remote = 0; remote < PlayerLogic::CHANNEL_COUNT; ++remote) {
        available[remote] = IsWiimoteAvailable(remote);
        availableCount += available[remote] ? 1 : 0;
    }
    PlayerLogic::Instance()->CalcWiimoteAssignments(available);
    ShowPlayers(availableCount);
}

void DebugMenuState::ShowPlayers(int available) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    for (int player = 0; player < PLAYERS; ++player) {
        // Rows Player1 to Player4; rows beyond playerCount are hidden but still filled.
        MenuItem* const item = ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Player%d", player + 1));
        ScreenItems::SetVisible(item, player < playerCount);
        ScreenItems::SetText(ScreenItems::Child<MenuItem>(item, "PlayerName"), players->GetPlayerName(player).c_str());
        char number[12];
        // Remote numbers are shown from 1, so channel 0 reads "1".
        std::snprintf(number, sizeof(number), "%d", players->GetWiiMote(player) + 1);
        ScreenItems::SetText(ScreenItems::Child<MenuItem>(item, "WiimoteNr"), number);
    }
    // Continue is enabled and visible only with enough remotes, and it is selected each time the
    // screen is refreshed.
    const bool enough = available >= CalcRequiredWiimotes();
    ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(menu, "InfoText"),
                           enough ? ENOUGH_REMOTES_TEXT : TOO_FEW_REMOTES_TEXT);
    MenuItem* const next = ScreenItems::Find<MenuItem>(menu, "Continue");
    if (next != nullptr) {
        next->SetBoolState(MenuItem::STATE_ENABLED, enough, true);
        next->SetBoolState(MenuItem::STATE_VISIBLE, enough, false);
        ScreenItems::SelectOnly(menu, "Continue");
    }
}

bool DebugMenuState::OnMessage(int message, void* data) {
    // Messages go only to the current state's handler; STATE_COUNT handles none.
    switch (state) {
        case STATE_MAIN:
            return OnMainMessage(message, data);
        case STATE_PLAYERCOUNT:
            return OnPlayerCountMessage(message, data);
        case STATE_WIIMOTE:
            return OnWiimoteMessage(message, data);
        case STATE_COUNT:
            break;
    }
    return false;
}

bool DebugMenuState::OnMainMessage(int message, void* data) {
    if (IsDebugMenuMessage(message, "Left")) {
        LeftArrow();
        return true;
    }
    if (IsDebugMenuMessage(message, "Right")) {
        RightArrow();
        return true;
    }
    int event = 0;
    // Event1 to Event4 give indices 0 to 3 into the shown competition's events.
    if (TestMsg("Event", message, EVENT_BUTTONS, event)) {
        SelectEvent(EventLogic::Instance()->GetEventByCompetition(competitionIndex, static_cast<unsigned int>(event)));
        return true;
    }
    if (IsDebugMenuMessage(message, "ToggleBalanceBoard")) {
        return ToggleBalanceBoard();
    }
    // Calibration results are taken here and need no action.
    if (IsDebugMenuMessage(message, "WbcCalibrationDone") || IsDebugMenuMessage(message, "WbcCalibrationFailed")) {
        return true;
    }
    if (IsDebugMenuMessage(message, "ToggleGender")) {
        femaleAvatar = !femaleAvatar;
        // The caption is GENDER_TEXT for male and GENDER_TEXT + 1 for female, set on the button
        // that sent the message.
        ScreenItems::SetTextId(Sender(data), GENDER_TEXT + (femaleAvatar ? 1 : 0));
        return true;
    }
    if (IsDebugMenuMessage(message, "ToggleMultiplayer")) {
        startMultiplayer = !startMultiplayer;
        ScreenItems::SetTextId(Sender(data), MULTIPLAYER_TEXT + (startMultiplayer ? 1 : 0));
        return false;
    }
    return false;
}

// An active board is only switched off; an inactive one is switched on and calibrated.
bool DebugMenuState::ToggleBalanceBoard() {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    if (board->IsActivated()) {
        board->Deactivate();
    } else {
        board->Activate();
        // The calibration state is pushed as an overlay over this state.
        MainProgram::Instance()->PushOverlay(CALIBRATION_STATE, {});
    }
    return true;
}

// The messages prefix1 .. prefix<count>: index is the number less one.
bool DebugMenuState::TestMsg(const char* prefix, int id, int count, int& index) {
    // Example: prefix "Event" and the id of "Event3" give index 2; index is left unchanged when
    // nothing matches.
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof(name), "%s%d", prefix, i + 1);
        if (id == MessageId(name)) {
            index = i;
            return true;
        }
    }
    return false;
}

void DebugMenuState::SelectEvent(DisciplineEvent* event) {
    // Single-player picks go straight to the event, skipping both later menus.
    if (startMultiplayer) {
        eventToStart = event;
        Switch(STATE_PLAYERCOUNT);
    } else {
        StartEvent(event);
    }
}

const char* DebugMenuState::CurrentMenuName() const {
    switch (state) {
        case STATE_PLAYERCOUNT:
            return PLAYER_COUNT_MENU;
        case STATE_WIIMOTE:
            return WIIMOTE_MENU;
        default:
            return MENU;
    }
}

// The old menu is closed before state changes, because CurrentMenuName reads state. Only the two
// later states show a menu here.
void DebugMenuState::Switch(State next) {
    MenuManager* const menus = MenuManager::Instance();
    menus->CloseMenu(CurrentMenuName(), 0, false);
    state = next;
    if (next == STATE_PLAYERCOUNT) {
        menu = menus->ShowMenu(PLAYER_COUNT_MENU, 0, false);
    } else if (next == STATE_WIIMOTE) {
        menu = menus->ShowMenu(WIIMOTE_MENU, 0, false);
        // Fills the remote screen at once rather than waiting for the next Update.
        UpdateWiimote(0.0f);
    }
}

bool DebugMenuState::OnPlayerCountMessage(int message, void*) {
    int count = 0;
    if (!TestMsg("PlayerCount_", message, PLAYERS, count)) {
        return false;
    }
    // PlayerCount_1 to PlayerCount_4 give 1 to 4 players.
    playerCount = count + 1;
    PlayerLogic* const players = PlayerLogic::Instance();
    // The board is used only when activated and allowed by the held event; in that case the remote
    // menu is skipped.
    players->useBalanceBoard = BalanceBoardInput::Instance()->IsActivated() && eventToStart != nullptr &&
                               eventToStart->IsBalanceBoardAllowed();
    if (players->useBalanceBoard) {
        players->SetHumanPlayerCount(playerCount);
        MenuManager::Instance()->CloseMenu(PLAYER_COUNT_MENU, 0, false);
        StartEvent(eventToStart);
    } else {
        Switch(STATE_WIIMOTE);
    }
    return true;
}

bool DebugMenuState::OnWiimoteMessage(int message, void*) {
    if (!IsDebugMenuMessage(message, "StartGame")) {
        return false;
    }
    const MenuItem* const next = ScreenItems::Find<MenuItem>(menu, "Continue");
    // Starts only when Continue is enabled, which ShowPlayers set from the latest remote count.
    if (next != nullptr && next->GetBoolState(MenuItem::STATE_ENABLED)) {
        MenuManager::Instance()->CloseMenu(WIIMOTE_MENU, 0, false);
        PlayerLogic::Instance()->SetHumanPlayerCount(playerCount);
        StartEvent(eventToStart);
    }
    return false;
}

void DebugMenuState::StartEvent(DisciplineEvent* event) {
    // A null event leaves the state and its menus unchanged.
    if (event == nullptr) {
        return;
    }
    // The menu pointer is dropped before the main menu closes.
    menu = nullptr;
    MenuManager::Instance()->CloseMenu(MENU, 0, false);
    EventLogic::Instance()->SetCurrentEvent(event);
    std::vector<GameState::ParamEntry> params;
    // The level parameter is passed only when the event names one; the game state is chosen from
    // the event's competition type.
    if (!event->level.IsEmpty()) {
        params.push_back({"level", event->level});
    }
    if (femaleAvatar) {
        params.push_back({"avatar", "female"});
    }
    MainProgram::Instance()->Switch(DisciplineEvent::GameStateOfCompetition(event->competitionType), params);
}

bool DebugMenuState::Render() {
    BaseState::Render();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // After the base render, both clear flags are set and BLACK_REGION is colored black.
    graphics->SetClearFlags(true, true);
    graphics->ColorRegion(BLACK_REGION, Color::BLACK);
    return true;
}

bool DebugMenuState::Render2d() {
    return BaseState::Render2d();
}
