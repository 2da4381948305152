#pragma once
#include "Game/Disciplines/Curling/CurlingStones.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Events/Team.h"

class AudioStream;
class Camera;
class CameraElement;
class CurlingAi;
class CurlingArrowIndicator;
class CurlingCharacter;
class CurlingCharacterController;
class CurlingFinishCameraController;
class CurlingFrontThrowCameraController;
class CurlingHud;
class CurlingInputMapper;
class CurlingPhysics;
class CurlingSettings;
class CurlingSlideCameraController;
class CurlingStone;
class CurlingSweeperController;
class CurlingThrowCameraController;
class GameElement;
class GroundIndicator;
class HudCoinToss;
class Light;
class Prop;
class Voice;

// One end of curling: sixteen stones between side A (red) and side B (blue). A coin toss picks
// the side that throws first, the sides then throw in turn, each throw followed by the players'
// confirm; after the sixteenth stone the end's score becomes the players' result. Inside the
// game phase each throw runs through the state's own cycle: aiming, the release, the slide with
// sweeping, the wait until every stone stands, the judgement and the removal of stones out of
// play. With one human player the computer plays side B.
class CurlingState : public DisciplineState {
public:
    static constexpr const char* CLASS_NAME = "CurlingState";

    enum TossCoinState : int {
        TC_WAIT = 0,
        TC_TOSS = 1,
        TC_WAIT2 = 2,
        TC_DONE = 3,
    };

    enum State : int {
        STATE_NONE = 0,
        STATE_ROTATE = 1,
        STATE_SLIDE = 2,
        STATE_PRESLIDE = 3,
        STATE_FINISH = 4,
        STATE_REMOVESTONE = 5,
        STATE_FADEOUT = 6,
        STATE_FADE_PLAYERCONFIRM = 7,
        STATE_COUNT = 8,
    };

    static constexpr int CHARACTER_COUNT = 6;
    static constexpr int THROWS_PER_END = CurlingStones::STONE_COUNT;
    // The slots a character index wraps round.
    static constexpr unsigned int CHARACTER_SLOTS = 12;
    // Holding A on the computer's turn runs everything this much faster.
    static constexpr float FAST_FORWARD = 10.0f;
    static constexpr float CAMERA_BLEND = 0.5f;
    static constexpr float TEXT_TIME = 5.0f;
    static constexpr float DISTANCE_TEXT_TIME = 3.0f;
    static constexpr float REMOVE_TIME = 3.0f;
    // The final score's lines after the end, one per human player, centred about FINAL_SCORE_TOP
    // left of the picture's middle (top-centre anchored): the post-race shot keeps clear of them.
    static constexpr float FINAL_SCORE_X = -200.0f;
    static constexpr float FINAL_SCORE_TOP = 250.0f;
    static constexpr float FINAL_SCORE_LINE = 50.0f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float TOSS_WAIT = 0.5f;
    static constexpr float TOSS_SPIN = 2.0f;
    static constexpr float TOSS_STOP = 1.0f;
    static constexpr float STONE_HAND_ROTATION = 1.5707963f;
    // The general mapper's A, and the curling mapper's A held and A pressed.
    static constexpr int INPUT_GAME_A = 116;
    // Status of every element the state makes: it updates and draws them itself.
    static constexpr int ELEMENT_STATUS = 0x2008;

    static constexpr const char* TOSS_CAMERA = "camera_coin";
    static constexpr const char* SLIDE_LOOP = "WSD_CURL_LOOP";
    static constexpr const char* AMBIENCE = "STRM_AMB_CURLING_LOOP";
    static constexpr const char* MUSIC = "STRM_MUSIC_CURLING2";
    static constexpr const char* COIN_SOUND = "WSD_COIN_TOSS";
    static constexpr const char* SHOT_SOUND = "WSD_CURL_SHOOT_STONE";
    static constexpr const char* CHEER = "WSD_CROWD_2D_CHEER";
    static constexpr const char* DISAPPOINT = "WSD_CROWD_2D_DISAPPOINT";
    // The commentator's lines of a situation are numbered within this range.
    static constexpr int VOICE_FIRST = 1;
    static constexpr int VOICE_LAST = 10;
    static constexpr int SHOT_VARIANTS = 2;
    static constexpr int CROWD_VARIANTS = 4;

    enum TextId : int {
        TEXT_HOG_LINE = 40000,
        TEXT_OUT_OF_PLAY = 40001,
        TEXT_BORDER = 40002,
        TEXT_DISTANCE = 40003,
        TEXT_FIRST_COMPUTER_NAME = 71017,
        TEXT_END_COMPUTER_NAME = 71020,
    };

    CurlingState();
    ~CurlingState() override;

    const char* GetClassName() override { return CLASS_NAME; }
    bool OnInit() override;
    bool Exit() override;
    void ResetGame(bool preRaceCamera) override;
    void OnRestart() override;
    void OnEnterPhase(Phase newPhase) override;
    void OnLeavePhase(Phase oldPhase) override;
    bool OnUpdate(float deltaTime) override;
    bool Render() override;
    void RenderFinalScore(float opacity) override;
    void OnPauseStateChanged(bool paused) override;

    void InitGameCast();
    // A race on a damaged disc that could never reach its finish stops the game (RaceFiles).
    void RequireRaceFiles() const;
    void SetActivePlayers();
    void UpdateTeamText();
    // The human player who throws and who sweeps the k-th stone of the end.
    int CalcThrowPlayer(int k) const;
    int CalcSweepPlayer(int k) const;
    // The side of a player or character index.
    static Team GetTeamForPlayer(int player);
    bool IsAiStone(int k) const;
    static bool IsAiStoneByStoneIndex(int index);
    // The character sweeper 0 or 1 uses beside the throwing character.
    static int CalcSweepCharacter(int sweeper, int throwCharacter);
    float ReadPlayerInput(int action, int player) const;

    // The throw cycle.
    void UpdateState(float dt);
    void Switch(State newState);
    void ShootStone();
    CurlingStone* GetShotStone() const;
    void SwitchNextStone();
    void UpdatePhysics(float dt);
    void UpdatePhysicsStep(float stepTime);
    void UpdateStones(float dt);
    void RenderStones();
    void UpdateSound(float dt);
    // The frame's time after the fast-forward of the computer's turn.
    float ScaledTime(float dt) const;

    TossCoinState tcState = TC_WAIT;
    State state = STATE_NONE;
    bool restartAfterRemovingStone = false;
    CurlingInputMapper* inputMapper = nullptr;
    CurlingSettings* settings = nullptr;
    CameraElement* tossCamera = nullptr;
    Camera* throwCamera = nullptr;
    CurlingThrowCameraController* throwCameraController = nullptr;
    Camera* frontThrowCamera = nullptr;
    CurlingFrontThrowCameraController* frontThrowCameraController = nullptr;
    Camera* slideCamera = nullptr;
    CurlingSlideCameraController* slideCameraController = nullptr;
    Camera* finishCamera = nullptr;
    CurlingCharacter* characters[CHARACTER_COUNT] = {};
    CurlingFinishCameraController* finishCameraController = nullptr;
    CurlingCharacterController* characterController = nullptr;
    CurlingSweeperController* sweeperControllers[2] = {};
    Light* light = nullptr;
    CurlingAi* curlingAi = nullptr;
    float gameTime = 0.0f;
    float physicsTime = 0.0f;
    CurlingStones stones;
    CurlingPhysics* curlingPhysics = nullptr;
    int nextStoneToThrow = 0;
    CurlingArrowIndicator* arrowIndicator = nullptr;
    GroundIndicator* directionIndicator = nullptr;
    CurlingHud* curlingHud = nullptr;
    float throwStateTime = 0.0f;
    bool isFrontCamera = false;
    float waitTime = 0.0f;
    int playerScores[PLAYER_COUNT] = {};
    int playerHudColors[PLAYER_COUNT] = {};
    Team startTeam = TEAM_A;
    float throwTime = 0.0f;
    bool isScoringStone[CurlingStones::STONE_COUNT] = {};
    bool wasScoringStone[CurlingStones::STONE_COUNT] = {};
    bool firstTimeStonesStandingStill = false;
    bool oneFrameDelay = false;
    Voice* curlingLoop = nullptr;
    Prop* curlingField = nullptr;
    bool lastStandingResult = false;
    AudioStream* ambienceStream = nullptr;
    HudCoinToss* coinHud = nullptr;
    bool hasTossedCoin = false;

private:
    // The human player of the k-th stone who throws (turn 0) or sweeps (turn 1).
    int CalcPlayer(int k, int turn) const;
    // Set-up.
    void CreateHud();
    void CreateSounds();
    void CreateCharacters();
    void AddElement(GameElement* element, const char* name);
    void DeleteGameCast();
    void DeleteCharacters();
    void ReleaseSounds();

    // Phases.
    void EnterPlayerConfirm();
    void EnterPostGame();
    void EnterPreGame();
    void EnterBestTimes(bool moveCamera);
    void EnterTossCoin();
    void EnterGame();
    void LeavePostGame();
    void UpdateCoinToss(float dt);
    void ShowCurlers(bool show);
    void ActivateCamera(Camera* camera);
    void HideThrowHud();

    // The throw cycle's states.
    void EnterRotate();
    void EnterSlide();
    void EnterFinish();
    void EnterRemoveStone();
    void UpdateRotate(float dt);
    void ToggleCamera();
    void UpdateHints(float dt);
    void UpdatePreSlide();
    void UpdateSlide(float dt);
    void UpdateFinish(float dt);
    // The first matching judgement of a throw whose stones all stand; false when the throw was
    // good.
    bool JudgeThrow(Team side, CurlingStone* shot);
    void AnnounceResult(CurlingStone* shot);
    void UpdateRemoveStone(float dt);
    void UpdateFadeOut();
    void ShowDistance(const CurlingStone* shot);
    void SetRedText(int textId);
    void Judge(const char* voice, const char* crowd, int textId);
    // The thrower's player or sweeper 0's player pressed A.
    bool ThrowersPressedA() const;
    bool IsComputerTurn() const;
    void PlaceHeldStone();
    void PlaceIndicators();
    void RenderReflections();
    void RenderCurlers();
};
