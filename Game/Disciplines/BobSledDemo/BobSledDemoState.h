#pragma once
#include "Game/Disciplines/DisciplineState.h"
#include "Game/GameElements/HeldTexture.h"
#include "Game/Input/wii/GameAction.h"
#include "Library/Math/Vector3.h"

#include <vector>

class Camera;
class DemoBobSled;
class DemoBobSledCameraController;
class EditableSplineElement;
class GrannyModel;
class Light;
class Prop;
class TrailFx;

// A stand-alone bobsled run with its own simple sled and camera and its screen texts in
// English. It runs when the configuration names it as the start state: it waits for the start
// button, runs the sled down the track read as the competition reads it, and at the finish
// sorts the run's time into a list that starts with three preset times. Restart and the way
// back to the menu work at any moment. The discipline phases are not used.
class BobSledDemoState : public DisciplineState {
public:
    static constexpr const char* CLASS_NAME = "BobSledDemoState";
    // The generic actions of the game's mapper, on remote 0: the stick steers, Z holds the
    // front view, A starts and restarts, 1 leaves to the menu.
    static constexpr int INPUT_STEER_UP = INPUT_STICK_LEFT;
    static constexpr int INPUT_STEER_DOWN = INPUT_STICK_RIGHT;
    static constexpr int INPUT_FRONT_VIEW = INPUT_DEMO_Z_HELD;
    static constexpr int INPUT_START = INPUT_TEST_A_HELD;
    static constexpr int INPUT_RESTART = INPUT_TEST_A_PRESSED;
    static constexpr int INPUT_MENU = INPUT_ONE_PRESSED;
    static constexpr const char* MENU_STATE = "MainMenuState";
    static constexpr float PRESET_TIMES[] = {57.736f, 59.473f, 62.374f};
    static constexpr int SHOWN_RANKS = 3;

    // The run beyond this share of the track is over.
    static constexpr float FINISH_PROGRESS = 0.999f;
    static constexpr float CURVE_LOOKAHEAD = 0.6f;
    static constexpr float MIN_CURVE_ANGLE = 0.0007f;
    // Radians per second of the buttons and of the board's lean.
    static constexpr float BUTTON_STEER_RATE = 1.5f;
    static constexpr float BOARD_DEADZONE = 0.25f;
    static constexpr float BOARD_STEER = 0.5f;
    static constexpr float BOARD_BASE_RATE = 0.75f;
    // The resting angle's pull by the curve and the speed.
    static constexpr float CURVE_PULL = 2.7f * 10.0f;
    // The ideal line: near gains, far loses.
    static constexpr float LINE_NEAR = 0.2f;
    static constexpr float LINE_FAR = 0.4f;
    static constexpr float MAX_STRAY = 2.0f;
    static constexpr float LINE_GAIN = 8.0f;
    static constexpr float LINE_LOSS = 16.0f;
    static constexpr float TOP_SPEED = 20.0f;
    static constexpr float FLOOR_SPEED = 9.0f;
    static constexpr float START_SPEED = 3.0f;
    static constexpr float STEERING_RELAXATION = 0.1f;
    static constexpr float FREE_RELAXATION = 0.5f;
    static constexpr float OBSTACLE_SPEED_LOSS = 20.0f;
    // The crash's search for the ice: steps of this angle towards the bottom of the channel.
    static constexpr float EDGE_SEARCH_STEP = 0.1f;
    static constexpr float SPARK_TIME = 0.3f;
    static constexpr float GREEN_RATE = 5.0f;
    static constexpr float BASE_FOV_DEGREES = 45.0f;
    static constexpr float FOV_SPREAD_DEGREES = 20.0f;
    // The motion blur: full strength from this speed on, over this range.
    static constexpr float BLUR_STRENGTH = 0.85f;
    static constexpr float BLUR_FROM_SPEED = 10.0f;
    static constexpr float BLUR_SPEED_RANGE = 10.0f;
    static constexpr float START_BLUR = 0.95f;
    // The blur centres on this point above the sled.
    static constexpr float BLUR_POINT_HEIGHT = 0.15f;
    static constexpr float MPH_FACTOR = 3.6f;

    BobSledDemoState();
    ~BobSledDemoState() override;

    const char* GetClassName() override { return CLASS_NAME; }
    bool OnInit() override;
    bool OnUpdate(float deltaTime) override;
    bool Exit() override;
    bool Render() override;
    bool Render2d() override;
    bool OnMessage(int message, void* data) override;
    void ResetGame(bool) override {}

    // A new run from the start: waiting for the start button; the list is kept.
    void ResetRace();
    // One physics step of the run.
    void DoStep();
    // The index of the run's time in the list (the first equal one), -1 when it has none.
    int OwnRank() const;
    // One text of the screen: the white copy's place, centred on the screen's middle or from
    // the left; the run's own entry in the list is highlighted.
    struct ScreenLine {
        static constexpr int ROOM = 48;
        char text[ROOM] = {};
        float x = 0.0f;
        float y = 0.0f;
        float scale = 1.0f;
        bool centred = false;
        bool highlighted = false;
    };
    static constexpr int MAX_SCREEN_LINES = 12;
    // The closest two of the screen's lines stand this far apart (the finish screen's last
    // two). A line that would be taller than that in the font at hand is drawn that tall, so
    // that no line runs into the next; a line that fits is drawn at its own scale.
    static constexpr float CLOSEST_LINES = 20.0f;
    // The scale a line of that scale is drawn at, in a font of that line height at scale 1.
    static float TextScale(float scale, float lineHeight);
    // The texts the screen shows for the run as it stands, in drawing order; their count.
    int ScreenLines(ScreenLine (&lines)[MAX_SCREEN_LINES]) const;

    Camera* camera = nullptr;
    DemoBobSledCameraController* cameraController = nullptr;
    EditableSplineElement* raceTrack = nullptr;
    EditableSplineElement* idealLine = nullptr;
    DemoBobSled* sled = nullptr;
    Prop* idealLineProp = nullptr;
    float balanceBoardLeanFactor = 0.0f;
    float balanceBoardWeight = 0.0f;
    float raceProgress = 0.0f;
    float coveredDistance = 0.0f;
    bool raceStarted = false;
    bool raceEnded = false;
    float raceTime = 0.0f;
    float currentSpeed = 0.0f;
    bool doWaitForStart = true;
    // Ascending; only grows.
    std::vector<float> rankings;
    float targetGreenValue = 0.0f;
    float currentGreenValue = 0.0f;
    float rotAngle = 0.0f;
    // Radians; asked for by the line's follow factor and applied to no camera.
    float targetFov = BASE_FOV_DEGREES * 3.14159265358979f / 180.0f;
    // Time not simulated yet.
    float timeAdd = 0.0f;
    Light* light = nullptr;
    HeldTexture blobShadow;
    TrailFx* trailFx = nullptr;
    GrannyModel* testModel = nullptr;

private:
    void InitCast();
    void InitCamera();
    void UpdateBalanceBoard();
    void UpdateRace(float deltaTime);
    void UpdateMotionBlur();
    void Finish();
    // The steering of the step; steering tells which ways the player steers.
    void Steer(bool& steersUp, bool& steersDown);
    void FollowIdealLine();
    void LimitSpeed();
    bool Crash(const Vector3& centre, const Vector3& tangent, Vector3& position, Vector3& normal);
    void Pose(const Vector3& position, const Vector3& normal, const Vector3& tangent);
    void RenderShadow();
    static float ScreenHeight();
    static bool ReadAction(int action);
};
