#pragma once
#include "Game/Disciplines/DisciplineState.h"
#include "Library/Math/Vector3.h"

#include <vector>

class AudioStream;
class BiathlonCameraController;
class BiathlonCharacter;
class BiathlonCharacterController;
class BiathlonCourse;
class BiathlonInputSettings;
class BiathlonLogic;
class BiathlonShootingArea;
class BiathlonShootingCharacterController;
class BiathlonSkiingCharacterController;
class Camera;
class HudBalanceIndicator;
class HudBullets;
class HudCountdown;
class HudIngameTutorial;
class HudMap;
class HudPlayer;
class HudPulseIndicator;
class HudRythmIndicator;
class HudShootingInfo;
class HudTimer;
class InputMapper;
class Light;
class MotionBlurSettings;
class ShootingCrosshair;
class SpeedLine;

// The biathlon competition: each human player skis the whole course in turn. The state builds
// the cast (course, skier, logic, the skiing and the shooting controller, cameras, crosshair,
// effects), hands the player from the skiing to the shooting controller at each range and
// back, feeds the HUD, the motion blur and the speed lines, and scores the run: the skiing
// time with the penalties for the misses.
class BiathlonState : public DisciplineState {
public:
    static constexpr const char* CLASS_NAME = "BiathlonState";
    static constexpr const char* HUD_MENU = "BiathlonHud";
    static constexpr const char* CAMERA_NAME = "BiathlonCamera";
    static constexpr const char* AMBIENCE_STREAM = "STRM_AMB_BIATHLON_LOOP";
    static constexpr const char* MUSIC = "STRM_MUSIC_BIATHLON2";
    static constexpr float COUNTDOWN_TIME = 3.0f;
    static constexpr float START_EXHAUSTION = 0.5f;
    static constexpr int INPUT_FIRE = 149;
    static constexpr int INPUT_RELOAD = 151;
    // The result's lines: the skiing time, the penalties and the total.
    enum ResultText : int {
        TEXT_PENALTY_TIME = 30005,
        TEXT_SKIING_TIME = 30011,
        TEXT_TOTAL_TIME = 30012,
    };

    BiathlonState();
    ~BiathlonState() override;

    const char* GetClassName() override { return CLASS_NAME; }
    bool OnInit() override;
    bool Exit() override;
    bool OnUpdate(float deltaTime) override;
    bool Render() override;
    void ResetGame(bool first) override;
    void OnRestart() override;
    void OnEnterPhase(Phase newPhase) override;
    void OnLeavePhase(Phase oldPhase) override;
    float GetRaceTime() override;
    void TriggerCheckpoint(float goodTime, float badTime) override;
    // The skiing time, the penalties and the total, while the result is shown.
    void RenderFinalScore(float alpha) override;
    void OnPauseStateChanged(bool) override {}
    // Messages (the pause menu's buttons, the result overlays') are the base state's to answer:
    // a state that swallowed them left its player stuck in the pause menu.

    void InitGameCast();
    // A race on a damaged disc that could never reach its finish stops the game (RaceFiles).
    void RequireRaceFiles() const;
    void SetShooting(bool on);
    void ChangeCharacterController(BiathlonCharacterController* controller);
    void UpdateHud(float deltaTime);
    void UpdateMotionBlur(float deltaTime);
    // The range's position; the origin for a range the level lacks.
    Vector3 GetShootingAreaPosition(int index) const;

    bool isShooting = false;
    BiathlonCharacter* character = nullptr;
    BiathlonSkiingCharacterController* skiingController = nullptr;
    BiathlonShootingCharacterController* shootingController = nullptr;
    BiathlonCharacterController* activeController = nullptr;
    float timer = 0.0f;
    Light* light = nullptr;
    Camera* camera = nullptr;
    BiathlonCameraController* camControllers[2] = {};
    BiathlonCourse* course = nullptr;
    InputMapper* inputMapper = nullptr;
    BiathlonInputSettings* inputSettings = nullptr;
    BiathlonLogic* logic = nullptr;
    HudPulseIndicator* hudPulse = nullptr;
    HudTimer* hudTimer = nullptr;
    HudBullets* hudBullets = nullptr;
    HudPlayer* hudPlayer = nullptr;
    HudMap* hudMap = nullptr;
    HudCountdown* hudCountdown = nullptr;
    HudRythmIndicator* hudRythmIndicator = nullptr;
    HudShootingInfo* hudShootingInfo = nullptr;
    HudIngameTutorial* hudIngameTutorial = nullptr;
    HudBalanceIndicator* hudBalanceIndicator = nullptr;
    int currentPlayerIndex = 0;
    // Entry i is the level's "ShootingArea<i>", null where it lacks one.
    std::vector<BiathlonShootingArea*> shootingAreas;
    ShootingCrosshair* crosshair = nullptr;
    float defaultFov = 0.0f;
    MotionBlurSettings* motionBlurSettings = nullptr;
    SpeedLine* speedLine = nullptr;
    AudioStream* ambienceStream = nullptr;
    int checkPointCount = 0;

private:
    void InitInput();
    void InitHud();
    void InitImageSpace();
    void LoadCasts();
    void CollectSections();
    void UpdateShooting(float deltaTime);
    void Fire();
    void UpdateSkiing();
    void EnterPostGame();
    void EnterRange();
    void LeaveRange();
    void ShowSkiingHud(bool show);
    void DestroyGameCast();
};
