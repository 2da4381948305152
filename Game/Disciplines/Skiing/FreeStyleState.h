#pragma once
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Skiing/FreeStylePoseClock.h"
#include "Library/Math/Matrix4.h"

class Camera;
class FastParticleSystem;
class FirstPersonController;
class FreeStyleCharacterController;
class FreeStyleLogic;
class FreeStyleSettings;
class HudFreeStyleCounter;
class HudFreeStyleMulti;
class HudPlayer;
class HudPrewind;
class HudScore;
class HudText;
class HudTimer;
class HudTrickStatus;
class InputMapper;
class Light;
class TrailFx;
class Voice;

// One freestyle jump competition (skiing or snowboarding): each human player in turn makes two
// jumps off the kicker. The state owns the rider controller that runs a jump, scores the poses
// the rider holds by time and the tricks it completes, applies the prewind multiplier and the
// crash penalty, keeps the better jump as the player's result and lets the crowd follow the
// points. Between the jumps it shows the first jump's result and waits for button A.
class FreeStyleState : public DisciplineState {
public:
    static constexpr const char* CLASS_NAME = "FreeStyleState";
    static constexpr const char* CAMERA_NAME = "FreeStyleCamera";
    static constexpr const char* A_BUTTON_MENU = "AButtonMenu";
    static constexpr const char* POSE_LOOP = "WSD_COUNT_LOOP";
    static constexpr int ROUND_COUNT = 2;
    static constexpr int PARTICLE_SYSTEM_COUNT = 3;
    // The game mapper's button A, pressed this frame.
    static constexpr int INPUT_BUTTON_A = 117;
    // Particle system 1 and 2 burst this long at a landing.
    static constexpr float LAND_PARTICLE_TIME = 0.5f;
    static constexpr float CONFIRM_CAMERA_FADE_TIME = 0.5f;
    enum Text : int {
        TEXT_ROUND = 55250,
        TEXT_NEXT_ROUND = 55251,
        TEXT_BEST = 55304,
    };

    struct ParticleInfo {
        FastParticleSystem* system = nullptr;
        // Seconds until the system stops emitting.
        float timer = 0.0f;
    };

    FreeStyleState();
    ~FreeStyleState() override;

    const char* GetClassName() override { return CLASS_NAME; }
    bool OnMessage(int message, void* data) override;
    bool Exit() override;
    void InitSound() override;
    bool Render() override;
    bool Render2d() override;
    bool OnInit() override;
    bool OnUpdate(float deltaTime) override;
    String GetCastName() override;
    void OnPauseStateChanged(bool paused) override;
    void OnRestart() override;
    void ResetGame(bool first) override;
    void OnLeavePhase(Phase oldPhase) override;
    void OnEnterPhase(Phase newPhase) override;
    void RenderFinalScore(float alpha) override;

    void InitLogic();
    void InitGameCast();
    // A race on a damaged disc that could never reach its finish stops the game (RaceFiles).
    void RequireRaceFiles() const;
    void InitAfterSettingsLoad();
    void UpdateTrail(float deltaTime);
    // The rider's bone in the world, scale included; identity without a controller.
    Matrix4 GetBoneMatrix(const String& bone) const;
    void UpdateParticles(float deltaTime);
    void UpdateFreeStyleLogic(float deltaTime);
    // Rank 1 positive, 2 or 3 neutral, anything else negative.
    int calcHudColor(int player);

    // The round's score (the HUD's when it has one).
    int GetScore() const { return score; }
    bool IsWaitingForNextRound() const { return renderRoundResult; }

    int roundHudColors[ROUND_COUNT] = {2, 2};
    Light* light = nullptr;
    Light* light2 = nullptr;
    Camera* camera = nullptr;
    FirstPersonController* cameraController = nullptr;
    FreeStyleLogic* freeStyleLogic = nullptr;
    FreeStyleCharacterController* characterController = nullptr;
    InputMapper* inputMapper = nullptr;
    FreeStyleSettings* settings = nullptr;
    int currentPlayerIndex = 0;
    int cameraBoneIndex = 0;
    bool isPosing = false;
    // The held pose's time and the time since its last tick.
    FreeStylePoseClock poseClock;
    float logicTimer = 0.0f;
    HudTimer* hudTimer = nullptr;
    HudScore* hudScore = nullptr;
    HudText* hudTitle = nullptr;
    HudTrickStatus* hudStatus = nullptr;
    HudFreeStyleCounter* hudCounter = nullptr;
    HudFreeStyleMulti* hudMultiplicator = nullptr;
    HudPlayer* hudPlayer = nullptr;
    HudPrewind* prewindHud = nullptr;
    TrailFx* trailFx = nullptr;
    ParticleInfo particleSystems[PARTICLE_SYSTEM_COUNT];
    int currentRound = 0;
    float roundPoints[ROUND_COUNT] = {0.0f, 0.0f};
    bool renderRoundResult = false;
    Voice* poseLoop = nullptr;

private:
    void InitHud();
    void InitCamera();
    void InitLights();
    void InitParticleSystems();
    void DestroyCast();
    void SetScore(int value);
    int CounterPoints() const;
    void ShowCounter(bool show);
    void ResetCounter();
    void ShowPlayerCustomisation();
    void ResetRider(bool showPreRace);
    void StartNextRound();
    void EnterPhaseActions(Phase newPhase);
    void EnterPostGame();
    void UpdateRound(float deltaTime);
    void UpdateCamera(float deltaTime);
    void UpdatePoseScoring(float deltaTime);
    void AwardPoseTicks(float deltaTime);
    void EndPose();
    void EndRound();
    void FireLandParticles(int index);
    void OnTrickEnded();
    void RenderRoundLines(float baseY, float step, float alpha) const;
    bool IsSkiing() const;

    int score = 0;
};
