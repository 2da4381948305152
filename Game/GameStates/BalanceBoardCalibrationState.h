#pragma once
#include "Game/BaseState.h"
#include "Library/Util/FRect.h"

class Menu;
class MenuImage;
class MenuItem;

// Guides the player through connecting and calibrating the balance board: switch the board on
// and sync it, step off so that the zero point can be set, step on and stand still for two
// seconds, then see success or failure. It runs as an overlay above the state that pushed it,
// removes itself, and tells the game state the outcome ("WbcCalibrationDone" or
// "WbcCalibrationFailed"). Its screen is the menu "BalanceBoardCalibration"; each step shows its
// own pictures and description.
class BalanceBoardCalibrationState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "BalanceBoardCalibrationState";
    static constexpr const char* MENU = "BalanceBoardCalibration";
    static constexpr const char* DONE_MESSAGE = "WbcCalibrationDone";
    static constexpr const char* FAILED_MESSAGE = "WbcCalibrationFailed";

    enum State : int {
        STATE_NOT_CONNECTED = 0,
        STATE_CONNECT_WAIT = 1,
        STATE_PROMPT_STEP_OFF = 2,
        STATE_SETTINGZEROPOINT = 3,
        STATE_BATTERY_LEVEL_ZERO = 4,
        STATE_PROMPT_STEP_ON = 5,
        STATE_PROMPT_COULD_NOT_DETECT = 6,
        STATE_2SEC_AVERAGING = 7,
        STATE_LOAD_EXCEEDED = 8,
        STATE_CALIBRATION_DONE = 9,
        STATE_BALANCEBOARD_MALFUNCTION = 10,
        STATE_COUNT = 11,
    };

    // The board counts as stepped on above this total; the calibration refuses more than the
    // limit.
    static constexpr float MIN_LOAD = 2.0f;
    static constexpr float MAX_LOAD = 150.0f;
    // A sensor whose mean over the measurement stays this close to its reading at the moment
    // the player was detected did not follow the load: it is stuck.
    static constexpr float MIN_SENSOR_CHANGE = 2.0f;
    static constexpr float ZERO_POINT_TIME = 2.0f;
    static constexpr float STEP_ON_TIME = 10.0f;
    static constexpr float MEASURE_TIME = 2.0f;
    static constexpr int MAX_STEP_ON_TIMEOUTS = 3;
    static constexpr float SYNC_PICTURE_TIME = 3.0f;

    // Registers the state in the game-state factory under its name (once).
    static void Register();

    ~BalanceBoardCalibrationState() override = default;

    bool Init() override;
    bool Exit() override;
    // False only when the base update answers false.
    bool Update(float deltaTime) override;
    bool Render() override { return true; }
    bool Render2d() override;
    const char* GetClassName() override { return CLASS_NAME; }

    void SwitchTo(State next);
    // The description becomes the title's text and the body's text, one line under the other.
    void SetDescriptionTexts(int title, int body);

    State GetState() const { return state; }

private:
    void HideAll();
    void Show(MenuImage* image);
    // The bar over its full width times fraction (its position and height unchanged).
    void SetProgress(float fraction);
    // Closes the menu, removes this overlay and tells the game state; with failure the board
    // is deactivated first and the menu manager hears of it too when told. This object is
    // gone afterwards.
    void Finish(bool success, bool tellMenuManager);
    bool IsConfirmed(int action) const;

    void UpdateNotConnected(float deltaTime);
    void UpdateStepOff();
    void UpdateZeroPoint(float deltaTime);
    void UpdateBatteryEmpty();
    void UpdateStepOn(float deltaTime);
    void UpdateAveraging(float deltaTime);
    void StartAveraging();
    bool AreSensorsFollowing();

    State state = STATE_NOT_CONNECTED;
    Menu* menu = nullptr;
    MenuImage* progressBar = nullptr;
    MenuImage* connectImage = nullptr;
    MenuImage* syncImage = nullptr;
    MenuImage* stepOffImage = nullptr;
    MenuImage* stepOnImage = nullptr;
    MenuImage* measuringImage = nullptr;
    MenuImage* successImage = nullptr;
    MenuImage* failImage = nullptr;
    MenuImage* batteryImage = nullptr;
    FRect progressBarRect;
    bool cursorsShown = true;
    float syncConnectImageTimer = 0.0f;
    bool syncImageShown = false;
    int noLoadDetectedAfter10secs = 0;
    float calibrationWaitTimer = 0.0f;
    float initialLoads[4] = {};
    float averagedLoads[4] = {};
    int numMeasuredLoads = 0;
    bool hasAlreadyMeasured = false;
};
