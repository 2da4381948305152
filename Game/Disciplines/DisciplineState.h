#pragma once
#include "Game/BaseState.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

#include <vector>

class Camera;
class Object;
class CameraElement;
class Cast;
class Cutscene;
class FirstPersonController;
class Highscore;
class Hud;
class HudMapSettings;
class HudTimer;
class Menu;
class MenuItem;
class PerspectiveController;
class Ranking;
class StatisticOverlay;
class Tutorial;

// The game state every discipline derives from. It owns what a race has in common: the level
// and its collision world, the discipline's, props and event casts, the default camera, the
// pre-race and post-race cameras and cutscenes, the HUD, the result overlays, the pause and
// player-confirm menus and the restart fade, and the phase machine that leads a race from the
// tutorial through the game to the result screens and the end of the event. The disciplines
// supply the race itself through OnInit, OnUpdate, OnEnterPhase, OnLeavePhase and the other
// hooks. The one running discipline makes itself known through singleInstance for as long as
// it exists; the course elements, below it, read its phase and player position and report
// checkpoints through the element hooks it fills meanwhile.
class DisciplineState : public BaseState {
public:
    enum Phase : int {
        PHASE_NONE = 0,
        PHASE_TUTORIAL = 1,
        PHASE_PREGAME = 2,
        PHASE_TOSSCOIN = 3,
        PHASE_PLAYERCONFIRM = 4,
        PHASE_BESTTIMES = 5,
        PHASE_COUNTDOWN = 6,
        PHASE_GAME = 7,
        PHASE_POSTGAME = 8,
        PHASE_HIGHSCORE = 9,
        PHASE_RANKING = 10,
        PHASE_OVERLAY = 11,
    };
    enum FadeType : int {
        FT_NONE = 0,
        FT_RESTART = 1,
        FT_COUNT = 2,
    };
    enum CameraUpdateTime : int {
        CUT_BEFORE = 0,
        CUT_AFTER = 1,
        CUT_MANUAL = 2,
    };

    static constexpr int PLAYER_COUNT = 4;
    // The game input mapper's actions that the phases and menus read.
    static constexpr int INPUT_PAUSE = 51;
    static constexpr int INPUT_SKIP = 117;
    static constexpr int INPUT_PLAYER_CONFIRM = 119;
    // The default camera's lens.
    static constexpr float DEFAULT_FOV_DEGREES = 65.0f;
    static constexpr float DEFAULT_ASPECT = 1.333f;
    static constexpr float DEFAULT_NEAR_CLIP = 0.1f;
    static constexpr float DEFAULT_FAR_CLIP = 3000.0f;
    // Fades of the restart and the post-game, in seconds.
    static constexpr float FADE_TIME = 0.5f;
    // The post-game score fades in over this many seconds after the event's delay.
    static constexpr float FINAL_SCORE_FADE_TIME = 0.3f;
    // The audio menu's step, in percent.
    static constexpr int VOLUME_STEP = 10;

    // The names of the state's menus.
    static constexpr const char* PAUSE_MENU = "PauseMenu";
    static constexpr const char* PAUSE_AUDIO_MENU = "PauseAudioMenu";
    static constexpr const char* EXIT_YES_NO_MENU = "ExitYesNoMenu";
    static constexpr const char* RESTART_YES_NO_MENU = "RestartYesNoMenu";
    static constexpr const char* PLAYER_CONFIRM_MENU = "PlayerConfirm";
    static constexpr const char* BEST_TIMES_MENU = "BestTimesMenu";
    static constexpr const char* CUTSCENE_MENU = "CutsceneMenu";
    static constexpr const char* FILE_SYSTEM_ERROR_MENU = "FileSystemError";
    static constexpr const char* DEFAULT_CAMERA = "DefaultCamera";
    // The music of the post-game, by the mood of the run.
    static constexpr const char* WON_MUSIC = "STRM_MUSIC_EVENTWON";
    static constexpr const char* LOST_MUSIC = "STRM_MUSIC_EVENTLOST";
    // The commentator's lines on a checkpoint time: good, bad, neither.
    static constexpr const char* GOOD_TIME_VOICE = "IG";
    static constexpr const char* BAD_TIME_VOICE = "IB";
    static constexpr const char* NEUTRAL_TIME_VOICE = "IN";
    // The commentator's lines the voice volume is tried out with.
    static constexpr const char* VOLUME_VOICES[] = {"SN_SU_OP_04", "SK_SU_OP_09", "SK_DO_OP_05"};

    // The texts the state shows by id.
    enum TextId : int {
        TEXT_EXIT_TO_MENU_QUICKPLAY = 12004,
        TEXT_LABEL_OTHER_MODES = 12022,
        TEXT_LABEL_STAGE_FINISHED = 12023,
        TEXT_LABEL_QUICKPLAY = 12024,
        TEXT_LABEL_STAGE_GOES_ON = 12025,
        TEXT_BEST_TIMES_HEADER = 12330,
        TEXT_BEST_POINTS_HEADER = 12331,
        TEXT_EXIT_TO_MENU_TOURNAMENT = 12511,
        TEXT_TEAM = 40018,
        TEXT_FIRST_TEAM_LETTER = 40019,
        TEXT_TIME_FORMAT = 76002,
    };

    // The discipline that runs, or null outside a discipline.
    static inline DisciplineState* singleInstance = nullptr;

    DisciplineState();
    ~DisciplineState() override;
    DisciplineState(const DisciplineState&) = delete;
    DisciplineState& operator=(const DisciplineState&) = delete;

    void SetInitParameters(const std::vector<ParamEntry>& params) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;
    bool OnMessage(int message, void* data) override;

    // The discipline's own set-up and frame.
    virtual bool OnInit() = 0;
    virtual bool OnUpdate(float deltaTime) = 0;
    // The class name without its trailing "State": the name of the discipline's casts and
    // settings files.
    virtual String GetCastName();
    virtual void OnPauseStateChanged(bool paused);
    virtual float GetRaceTime();
    // The time the race clock shows: the race time, and in a discipline whose clock adds
    // penalties to it, those too.
    virtual float GetClockTime();
    // A checkpoint was passed: the clock's time against the two limits flashes the timer and
    // has the commentator praise, regret or note it. The split is judged on the time it shows,
    // so that a "fast" split never reads slower than the limit after a penalty.
    virtual void TriggerCheckpoint(float goodTime, float badTime);
    virtual void OnRestart();
    // Starts the race's phases: with the pre-race camera from the tutorial, else from the
    // player confirm, the best times or the coin toss.
    virtual void ResetGame(bool showPreRaceCamera);
    virtual void OnLeavePhase(Phase oldPhase);
    virtual void OnEnterPhase(Phase newPhase);
    virtual void RenderFinalScore(float alpha);
    // One line of a final score: the text of the database is a format of minutes, seconds and
    // hundredths; one that asks for anything else is reported and shown as written.
    static void RenderTimeLine(int textId, float time, float y, int color, float alpha);
    // Adds the object to the cast under the name (nothing without a cast); answers the object.
    template <typename T>
    static T* AddCastMember(Cast* cast, T* object, const char* name) {
        AddObjectToCast(cast, object, name);
        return object;
    }
    static void AddObjectToCast(Cast* cast, Object* object, const char* name);
    // The object leaves the cast; nothing without a cast or an object.
    static void ForgetMember(Cast* cast, Object* object);
    // The cast's settings from its own file; nothing without a cast.
    static void LoadCastSettings(Cast* cast);
    // The player's rank; sets the post-game HUD colour from it.
    virtual int calcPostGameHudColor(int playerIndex);

    void SwitchPhase(Phase newPhase);
    void UpdatePhase(float deltaTime);
    void UpdateCamera(float deltaTime);
    void EndEvent();
    void Restart();
    void FadeOut(FadeType type);
    void FadeIn();
    // Whether the score counts as a success; sets the post-race cutscene's mood.
    bool CalculateMood(int playerIndex, float score);
    void SetActivePlayer(int index);
    void SetActivePlayer(int index, int index2);
    bool IsBalanceBoardUsed() const;
    void SetActiveWiimotesAsRequired();
    void ClearRequiredWiimotes();
    void SaveRequiredState();
    void LoadRequiredState();

    // The pause menu and its sub-menus.
    bool Pause(bool doPause);
    void InitPauseMenu();
    bool IsPauseMenuShown() const override { return isPaused; }
    void ShowPlayerConfirm();
    void HidePlayerConfirm();
    bool IsPlayerConfirmShown() const;
    bool AllPlayersConfirmed() const;
    void UpdatePlayerConfirm(float deltaTime);
    void FillBestScoreMenu();
    // Applies the three edited percentages to their sound groups.
    void StoreVolumes();
    void UpdateAudioOptionsDisplay();

    Phase GetPhase() const { return phase; }
    bool IsPaused() const { return isPaused; }
    FadeType GetFadeType() const { return fadeType; }

    CameraElement* preRaceCamera = nullptr;
    CameraElement* postRaceCamera = nullptr;
    Cutscene* preRaceCutscene = nullptr;
    Cutscene* postRaceCutscene = nullptr;
    HudMapSettings* hudMapSettings = nullptr;
    // 0 winner, 1 other, 2 second or third.
    int postGameHudColor = 2;
    Phase phase = PHASE_NONE;
    FadeType fadeType = FT_NONE;
    bool playerConfirmed[PLAYER_COUNT] = {};
    std::vector<ParamEntry> initParams;
    Cast* disciplineCast = nullptr;
    Cast* disciplineSettingsCast = nullptr;
    Cast* levelPropsCast = nullptr;
    Cast* eventCast = nullptr;
    Cast* eventSfxCast = nullptr;
    // Set by the disciplines when the event is over: the highscore leads to the results.
    bool isGameOver = false;
    bool hasTossCoin = false;
    bool hasCountdown = true;
    bool hasBestTime = false;
    // The best-times screen shows points instead of times.
    bool showBestPoints = false;
    CameraUpdateTime cameraUpdateTime = CUT_BEFORE;
    // Cleared at the start of Exit: from then on messages are answered without effect.
    bool allowOnMessage = true;
    PerspectiveController* perspectiveController = nullptr;
    FirstPersonController* firstPersonController = nullptr;
    Camera* defaultCamera = nullptr;
    // The camera to return to when the default camera becomes active.
    String oldCamera;
    bool isPaused = false;
    Menu* pauseMenu = nullptr;
    Menu* pauseAudioMenu = nullptr;
    Menu* exitYesNoMenu = nullptr;
    Menu* playerConfirmMenu = nullptr;
    Menu* cutsceneMenu = nullptr;
    Menu* restartYesNoMenu = nullptr;
    Highscore* highscore = nullptr;
    Ranking* ranking = nullptr;
    Tutorial* tutorial = nullptr;
    StatisticOverlay* overlay = nullptr;
    // The four remotes' and, last, the balance board's required flags, kept over a pause.
    bool requiredState[PLAYER_COUNT + 1] = {true, false, false, false, false};
    // Seconds in the post-game phase.
    float timeInPhase = 0.0f;
    Menu* bestTimesMenu = nullptr;
    std::vector<Object*> soundTriggers;
    Hud* hud = nullptr;
    // The position that checkpoints test.
    Vector3 playerPosition;
    int oldSfxVolume = 0;
    int oldMusicVolume = 0;
    int oldVoiceVolume = 0;
    int sfxVolume = 0;
    int musicVolume = 0;
    int voiceVolume = 0;
    bool clearFramebufferDuringRendering = true;
    float timePassed = 0.0f;
    bool bestTimeShown = false;

protected:
    // The end of the restart's fade-out: the race goes back to its start and fades in.
    void HandleFading();
    // The pause button; true when a player toggled the pause (the frame ends there).
    bool HandlePauseButton();
    // Whether a player's remote gives the action this frame (players mapped to remotes).
    static bool PlayerInput(int player, int action);
    // Whether some player's remote, or only an active player's, gives the action.
    static bool AnyPlayerInput(int action, bool activeOnly);

private:
    // Set-up and shut-down.
    void InitWorld();
    void InitRendering();
    void InitLevel();
    void ReplaceVideoWallTextures();
    void InitDefaultCamera();
    void InitDisciplineCasts();
    void CreateEventCast();
    void DestroyEventCast();
    void InitVolumes();
    void ClearStateMenuFields();

    // The frame.
    void UpdateCursors();
    bool CanPause() const;
    void GuardDefaultCamera();

    // The phase machine's steps.
    void SwitchPhaseMenu(Phase oldPhase, Phase newPhase);
    void UpdatePreGame();
    void UpdatePlayerConfirmPhase();
    void UpdateBestTimes();
    void UpdatePostGame(float deltaTime);
    void UpdateHighscorePhase(float deltaTime);
    void UpdateRankingPhase();
    void EnterPostGame();
    void EnterHighscore();
    // The label of the statistic overlay's button, by text id.
    void SetStatisticLabel(int textId);

    // The menus.
    bool OnPausedMessage(int message);
    bool OnPausedCommand(int message);
    void ExitToMainMenu();
    Menu* ShowStateMenu(const char* name);
    void CloseStateMenu(const char* name, int closeFlags, Menu*& field);
    void ReturnToPauseMenu(const char* closing, Menu*& field);
    void CancelAudio();
    void SaveAudio();
    void StepVolume(int& percent, int step, int group);
    void PlayVoiceSample();
    // Takes the groups' volumes as the edited and the old percentages.
    void ReadVolumes();
    // The game's effects fall silent (the pause); the menus keep theirs.
    void SilenceGame();
    void ApplyVolume(int group, int percent);
    void ShowTeamText(MenuItem* group);
    void FillConfirmPlayer(MenuItem* group, int player, bool first);
    void ShowRemoteLights(MenuItem* image, int remote);
    void HideContinueButton(int activeBefore);
    int MessageId(const char* name) const;

    // The HUD, the result overlays and the cutscenes.
    void CreateEventObjects();
    void DeleteEventObjects();
    void CreateOverlays();
    void DeleteHud();
    void ExitOverlays();
    void ApplyResultFormats();
    void ShowPhaseOverlay(Phase shownPhase, bool show);
    // Hides the highscore, the ranking, the tutorial and, when asked, the statistic overlay.
    void HideOverlays(bool statisticToo);
    void HideResults();
    void ShowTutorial();
    void UpdateTutorial(float deltaTime);
    void UpdateResultOverlays(float deltaTime);
    void RenderResultOverlays();
    bool OnOverlayMessage(int message, void* data);
    bool IsTutorialShown() const;
    bool IsHighscoreShown() const;
    bool IsRankingShown() const;
    bool IsStatisticShown() const;
    bool HighscoreWantsToShow() const;
    bool RankingWantsToShow() const;
    bool HighscoreHighestWins() const;
    bool RankingHighestWins() const;
    void UpdateHighscore(float deltaTime);
    void AddScoresToHighscore(int firstActivePlayer);
    void SetStatisticButtonLabel(const char* label);
    void PauseStatisticInputs();
    void ShowHud(bool show);
    void UpdateHud(float deltaTime);
    void RenderHud2d();
    // The HUD's timer, when the HUD has one.
    HudTimer* FindTimer() const;
    void ClearCheckpointDisplay();
    static void RestartCutscene(Cutscene* cutscene);
    static void StopCutscene(Cutscene* cutscene);
    void SetMood(bool wellDone);
    bool IsMoodWellDone() const;

    // The event was ended: the state is on its way out.
    bool hasEndedEvent = false;
};
