/*
 * Runs the balance board calibration as a state machine. Update reads the board each frame and
 * hands control to one UpdateX method per state, and every step change goes through SwitchTo.
 * SwitchTo hides all pictures, then shows the step's picture, description and, for timed steps, an
 * emptied progress bar, taking them from two tables indexed by State. Init opens the menu, looks
 * up its pictures, marks the board as calibrating and hides the cursors; Exit undoes the last two.
 * The timed steps share calibrationWaitTimer, which the code resets before entering each of them,
 * and Update ends the calibration only through Finish.
 */
#include "Game/GameStates/BalanceBoardCalibrationState.h"

#include "Game/Input/wii/GameAction.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <algorithm>
#include <cmath>

namespace {

// The title and body texts of each step; 0 for a step that shows none.
struct StepLook {
    int title;
    int body;
    // Steps with the bar get it reset to zero width and shown on entry; the other steps leave it
    // hidden by HideAll.
    bool hasBar;
};

// Indexed by State, so the entries must keep the enum's order; sizing the array by STATE_COUNT
// makes extra entries a compile error, while missing ones would be zero-filled and show nothing.
constexpr StepLook STEP_LOOKS[BalanceBoardCalibrationState::STATE_COUNT] = {
    {20001, 20002, false},  // not connected
    {0, 0, false},          // connect wait
    {20003, 20004, false},  // step off
    {20005, 20006, true},   // setting the zero point
    {20019, 20020, false},  // battery empty
    {20007, 20008, true},   // step on
    {20009, 20010, false},  // nobody detected
    {20011, 20012, true},   // measuring
    {20013, 20014, false},  // too heavy
    {20015, 20016, false},  // done
    {20017, 20018, false},  // malfunction
};

// Black at three-quarters opacity, laid over the whole screen each 2D frame.
constexpr Color BACKDROP(0.0f, 0.0f, 0.0f, 0.75f);

// A picture the screen needs but lacks stays out, with a warning, rather than stop the
// calibration.
MenuImage* FindImage(Menu* menu, const char* name) {
    // A missing menu gives no item, so every picture comes back null and the screen runs with no
    // pictures.
    MenuItem* const item = menu != nullptr ? menu->GetItem(name) : nullptr;
    // Null both when the item is absent and when it exists but is not an image; SetVisible ignores
    // null, so the steps still switch.
    auto* const image = dynamic_cast<MenuImage*>(item);
    if (image == nullptr) {
        Warning("BalanceBoardCalibrationState: the menu \"%s\" has no picture \"%s\"",
                BalanceBoardCalibrationState::MENU, name);
    }
    return image;
}

void SetVisible(MenuImage* image, bool visible) {
    if (image != nullptr) {
        image->SetBoolState(MenuItem::STATE_VISIBLE, visible, false);
    }
}

}  // namespace

// The options, control-selection and debug screens push the overlay by name.
static FactoryRegister<GameState, BalanceBoardCalibrationState> balanceBoardCalibrationStateRegistration(BalanceBoardCalibrationState::CLASS_NAME);

void BalanceBoardCalibrationState::Register() {
    FactoryRegister<GameState, BalanceBoardCalibrationState>::RegisterOnce(CLASS_NAME);
}

bool BalanceBoardCalibrationState::Init() {
    state = STATE_NOT_CONNECTED;
    // Counts the step-on timeouts over the whole calibration; the retry from "nobody detected"
    // keeps it, so the third timeout ends in malfunction.
    noLoadDetectedAfter10secs = 0;
    MenuManager* const menus = MenuManager::Instance();
    menus->ShowMenu(MENU, 0, false);
    // Looked up after ShowMenu; the picture and text lookups below all go through this pointer.
    menu = menus->GetMenu(MENU, false);
    if (menu == nullptr) {
        Warning("BalanceBoardCalibrationState: no menu \"%s\"", MENU);
    }
    // The bar is optional: without it the timed steps show no progress.
    progressBar = menu != nullptr ? dynamic_cast<MenuImage*>(menu->GetItem("Progress")) : nullptr;
    if (progressBar != nullptr) {
        // The full-size rectangle is kept as the 100% reference: SwitchTo shrinks the live
        // rectangle to zero and SetProgress rebuilds it from this copy.
        progressBarRect = progressBar->rect.rect;
    }
    connectImage = FindImage(menu, "WbcTurnOn");
    syncImage = FindImage(menu, "WbcSyncButton");
    stepOffImage = FindImage(menu, "WbcStepOff");
    stepOnImage = FindImage(menu, "WbcStepOn");
    measuringImage = FindImage(menu, "WbcMeasuring");
    successImage = FindImage(menu, "WbcSuccess");
    failImage = FindImage(menu, "WbcFail");
    batteryImage = FindImage(menu, "WbcBattery");
    Show(connectImage);
    // Cleared again in Exit and checked nowhere else here, so the flag lasts exactly as long as
    // the overlay.
    BalanceBoardInput::Instance()->isCalibrating = true;
    Cursors* const cursors = Cursors::Instance();
    // Remembers whether the cursors were shown so that Exit can restore that rather than forcing
    // them on.
    cursorsShown = cursors->showCursors;
    cursors->ShowCursors(false);
    SwitchTo(STATE_NOT_CONNECTED);
    isInitialized = true;
    return true;
}

bool BalanceBoardCalibrationState::Exit() {
    BalanceBoardInput::Instance()->isCalibrating = false;
    Cursors::Instance()->ShowCursors(cursorsShown);
    return true;
}

void BalanceBoardCalibrationState::HideAll() {
    // The progress bar is in the list too, so every step switch hides it unless the new step's
    // look shows it again.
    for (MenuImage* const image : {connectImage, stepOffImage, stepOnImage, failImage, successImage, batteryImage,
                                   measuringImage, syncImage, progressBar}) {
        SetVisible(image, false);
    }
}

void BalanceBoardCalibrationState::Show(MenuImage* image) {
    SetVisible(image, true);
}

void BalanceBoardCalibrationState::SwitchTo(State next) {
    HideAll();
    state = next;
    // Built on each call because the pictures are only known after Init; indexed by State like
    // STEP_LOOKS. The connect wait has no picture, and the fail picture serves "nobody detected",
    // "too heavy" and malfunction alike.
    MenuImage* const pictures[STATE_COUNT] = {connectImage, nullptr,       stepOffImage, stepOffImage,
                                              batteryImage, stepOnImage,   failImage,    measuringImage,
                                              failImage,    successImage,  failImage};
    const StepLook& look = STEP_LOOKS[next];
    // A step with title 0 keeps whatever description the previous step left.
    if (look.title != 0) {
        SetDescriptionTexts(look.title, look.body);
    }
    Show(pictures[next]);
    if (look.hasBar && progressBar != nullptr) {
        // The emptied bar also sits at the origin until the next SetProgress puts it back at its
        // stored position.
        progressBar->rect.rect = FRect(0.0f, 0.0f, 0.0f, 0.0f);
        Show(progressBar);
    }
}

void BalanceBoardCalibrationState::SetDescriptionTexts(int title, int body) {
    auto* const text = menu != nullptr ? dynamic_cast<MenuText*>(menu->GetItem("DescriptionText1")) : nullptr;
    if (text == nullptr) {
        return;
    }
    TextManager* const texts = TextManager::Instance();
    // The title is read into a copy: the database may answer both from one buffer.
    const String titleText(texts->GetText(title, 0));
    // The two texts join with a line break into the one description item; a missing text item
    // leaves the description unchanged.
    text->text = String::Create("%s<br>%s", titleText.c_str(), texts->GetText(body, 0));
}

void BalanceBoardCalibrationState::SetProgress(float fraction) {
    if (progressBar == nullptr) {
        return;
    }
    FRect bar = progressBarRect;
    // Example: a stored width of 200 and a fraction of 0.25 give a bar 50 wide, starting where the
    // full bar starts.
    bar.width *= fraction;
    progressBar->rect.rect = bar;
}

bool BalanceBoardCalibrationState::IsConfirmed(int action) const {
    // Any nonzero reading of the action on the first controller counts as confirmation.
    return InputController::Instance()->ReadInput(action, 0) != 0.0f;
}

void BalanceBoardCalibrationState::Finish(bool success, bool tellMenuManager) {
    if (!success) {
        BalanceBoardInput::Instance()->Deactivate();
    }
    MenuManager* const menus = MenuManager::Instance();
    menus->CloseMenu(MENU, 0, false);
    MessageServer* const server = MessageServer::Instance();
    // The id is fetched before PopOverlay because this object is deleted there; only locals are
    // used afterwards.
    const int message = server->GetMessageId(success ? DONE_MESSAGE : FAILED_MESSAGE);
    MainProgram* const program = MainProgram::Instance();
    // Removing the overlay deletes this object: nothing of it is used after.
    program->PopOverlay(this);
    // Only the "too heavy" ending passes true; cancel, malfunction and success report to the game
    // state alone.
    if (tellMenuManager) {
        server->SendMessage(menus, message, nullptr);
    }
    if (GameState* const game = program->GetGame()) {
        game->OnMessage(message, nullptr);
    }
}

bool BalanceBoardCalibrationState::Update(float deltaTime) {
    if (!BaseState::Update(deltaTime)) {
        return false;
    }
    // Checked before anything else, so cancelling works in every step, even while the board is
    // disconnected.
    if (IsConfirmed(INPUT_BOARD_CANCEL)) {
        Finish(false, false);
        return true;
    }
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    // A lost connection in any later step, success included, restarts from the first step; the
    // "not connected" step itself waits in UpdateNotConnected.
    if (state != STATE_NOT_CONNECTED && !board->IsConnected()) {
        SwitchTo(STATE_NOT_CONNECTED);
        return true;
    }
    switch (state) {
        case STATE_NOT_CONNECTED:
            UpdateNotConnected(deltaTime);
            break;
        case STATE_PROMPT_STEP_OFF:
            UpdateStepOff();
            break;
        case STATE_SETTINGZEROPOINT:
            UpdateZeroPoint(deltaTime);
            break;
        case STATE_BATTERY_LEVEL_ZERO:
            UpdateBatteryEmpty();
            break;
        case STATE_PROMPT_STEP_ON:
            UpdateStepOn(deltaTime);
            break;
        case STATE_PROMPT_COULD_NOT_DETECT:
            if (IsConfirmed(INPUT_BOARD_NEXT)) {
                // The ten-second step-on wait starts over in full; the timeout counter is not
                // reset.
                calibrationWaitTimer = 0.0f;
                SwitchTo(STATE_PROMPT_STEP_ON);
            }
            break;
        case STATE_2SEC_AVERAGING:
            UpdateAveraging(deltaTime);
            break;
        case STATE_LOAD_EXCEEDED:
        case STATE_BALANCEBOARD_MALFUNCTION:
            if (IsConfirmed(INPUT_BOARD_NEXT)) {
                Finish(false, state == STATE_LOAD_EXCEEDED);
            }
            break;
        case STATE_CALIBRATION_DONE:
            if (IsConfirmed(INPUT_BOARD_NEXT)) {
                Finish(true, false);
            }
            break;
        default:
            break;
    }
    return true;
}

void BalanceBoardCalibrationState::UpdateNotConnected(float deltaTime) {
    // The timer is not reset in Init, so on the first frame it has usually run out and flips
    // straight to the sync picture; after that the two pictures swap every SYNC_PICTURE_TIME
    // seconds.
    syncConnectImageTimer -= deltaTime;
    if (syncConnectImageTimer < 0.0f) {
        syncImageShown = !syncImageShown;
        syncConnectImageTimer = SYNC_PICTURE_TIME;
        SetVisible(syncImage, syncImageShown);
        SetVisible(connectImage, !syncImageShown);
    }
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    // Both the connection and the board's calibration function are needed; an empty battery
    // branches to its own step instead of asking the player to step off.
    if (board->IsConnected() && board->IsCalibrationFunctionInited()) {
        board->ReadStatus();
        SwitchTo(board->GetBatteryLevel() != 0 ? STATE_PROMPT_STEP_OFF : STATE_BATTERY_LEVEL_ZERO);
    }
}

void BalanceBoardCalibrationState::UpdateStepOff() {
    if (!IsConfirmed(INPUT_BOARD_CALIBRATE)) {
        return;
    }
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    // The zero point is set only with nobody on the board; while someone stands on it, the
    // confirmation is ignored and the prompt stays.
    if (board->IsStandingOn()) {
        return;
    }
    board->SetZeroPoint(false);
    calibrationWaitTimer = 0.0f;
    SwitchTo(STATE_SETTINGZEROPOINT);
}

void BalanceBoardCalibrationState::UpdateZeroPoint(float deltaTime) {
    calibrationWaitTimer += deltaTime;
    // The bar fills over two seconds: after 1 s it is at half, and the clamp holds it at full for
    // as long as the board takes to report the zero point.
    SetProgress(std::clamp(0.5f * calibrationWaitTimer, 0.0f, 1.0f));
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    // Stepping on during the wait throws the zero point away and returns to the step-off prompt.
    if (board->IsStandingOn()) {
        SwitchTo(STATE_PROMPT_STEP_OFF);
    } else if (board->IsZeroPointSet() && calibrationWaitTimer > ZERO_POINT_TIME) {
        calibrationWaitTimer = 0.0f;
        SwitchTo(STATE_PROMPT_STEP_ON);
    }
}

void BalanceBoardCalibrationState::UpdateBatteryEmpty() {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    // Besides the disconnection check in Update, a lost board here also leads back to the first
    // step.
    if (!board->IsConnected()) {
        SwitchTo(STATE_NOT_CONNECTED);
        return;
    }
    board->ReadStatus();
    if (board->GetBatteryLevel() != 0) {
        SwitchTo(STATE_PROMPT_STEP_OFF);
    }
}

void BalanceBoardCalibrationState::UpdateStepOn(float deltaTime) {
    calibrationWaitTimer += deltaTime;
    // Unclamped: 5 s into the wait shows half; the step ends at 10 s, and SwitchTo then empties
    // the bar.
    SetProgress(calibrationWaitTimer / STEP_ON_TIME);
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    const float weight = board->GetWeightValue();
    // The player counts only while standing and above MIN_LOAD; an overload ends in "too heavy" at
    // once, before any averaging.
    if (board->IsStandingOn() && weight > MIN_LOAD) {
        if (weight > MAX_LOAD) {
            SwitchTo(STATE_LOAD_EXCEEDED);
        } else {
            StartAveraging();
        }
        return;
    }
    // Example with MAX_STEP_ON_TIMEOUTS 3: the first and second timeouts lead to "nobody
    // detected", the third to malfunction.
    if (calibrationWaitTimer > STEP_ON_TIME) {
        ++noLoadDetectedAfter10secs;
        SwitchTo(noLoadDetectedAfter10secs < MAX_STEP_ON_TIMEOUTS ? STATE_PROMPT_COULD_NOT_DETECT
                                                                  : STATE_BALANCEBOARD_MALFUNCTION);
    }
}

void BalanceBoardCalibrationState::StartAveraging() {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    calibrationWaitTimer = 0.0f;
    hasAlreadyMeasured = false;
    // Each of the four sensors' readings at the moment of detection becomes the reference
    // AreSensorsFollowing compares against; the sums start again from zero.
    for (u8 sensor = 0; sensor < 4; ++sensor) {
        initialLoads[sensor] = board->GetWeightValue(sensor);
        averagedLoads[sensor] = 0.0f;
    }
    numMeasuredLoads = 0;
    SwitchTo(STATE_2SEC_AVERAGING);
}

void BalanceBoardCalibrationState::UpdateAveraging(float deltaTime) {
    calibrationWaitTimer += deltaTime;
    // Full at two seconds, matching MEASURE_TIME.
    SetProgress(0.5f * calibrationWaitTimer);
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    for (u8 sensor = 0; sensor < 4; ++sensor) {
        // Every frame adds a sample, the frame the player steps off included; numMeasuredLoads
        // counts them for the mean.
        averagedLoads[sensor] += board->GetWeightValue(sensor);
    }
    ++numMeasuredLoads;
    const float weight = board->GetWeightValue();
    // The player left the board after being seen on it.
    if (hasAlreadyMeasured && (!board->IsStandingOn() || weight < MIN_LOAD)) {
        SwitchTo(STATE_PROMPT_COULD_NOT_DETECT);
        return;
    }
    if (board->IsStandingOn() && weight > MIN_LOAD) {
        // Set after the step-off check, so the first frame on the board only arms it and cannot
        // fail.
        hasAlreadyMeasured = true;
    }
    // Overload is checked on every averaging frame, before the time limit.
    if (weight > MAX_LOAD) {
        SwitchTo(STATE_LOAD_EXCEEDED);
    } else if (calibrationWaitTimer > MEASURE_TIME) {
        SwitchTo(AreSensorsFollowing() ? STATE_CALIBRATION_DONE : STATE_BALANCEBOARD_MALFUNCTION);
    }
}

bool BalanceBoardCalibrationState::AreSensorsFollowing() {
    for (int sensor = 0; sensor < 4; ++sensor) {
        // Turns the sums into means in place, so this must run once per measurement;
        // numMeasuredLoads is at least 1, because UpdateAveraging counts a sample before it can
        // call this.
        averagedLoads[sensor] /= static_cast<float>(numMeasuredLoads);
        // Example: a sensor that read 10 at detection and averages 11 differs by 1, less than
        // MIN_SENSOR_CHANGE, so the whole board is judged faulty.
        if (std::fabs(averagedLoads[sensor] - initialLoads[sensor]) < MIN_SENSOR_CHANGE) {
            return false;
        }
    }
    return true;
}

bool BalanceBoardCalibrationState::Render2d() {
    BaseState::Render2d();
    ::Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, BACKDROP);
    return true;
}
