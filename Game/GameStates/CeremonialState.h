#pragma once
#include "Game/BaseState.h"
#include "Game/Disciplines/Player/CharacterType.h"
#include "Game/Disciplines/Ranking/RankSortItem.h"
#include "Library/Util/String.h"

#include <vector>

class AnimationSequence;
class GameElement;
class AudioStream;
class Camera;
class Cast;
class CeremonyAudience;
class CharacterModel;
class Cutscene;
class FirstPersonController;
class Light;
class Menu;
class Object;
class PerspectiveController;
class PositionElement;
class Prop;
class RenderTarget;
class Trophy;
class Voice;

// The award ceremony after a career stage or a tournament: up to four characters in one
// discipline's outfits stand on the podium of the ceremony's stadium while one of three
// scripted cutscenes plays around them, the winners hold the trophy, the crowd cheers on the
// winner's animation and fireworks burn after the last career stages and every tournament. The
// first request to go on jumps to the final scene; the next one, or the cutscene's end, leads
// back to the main menu.
class CeremonialState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "CeremonialState";
    static constexpr const char* CAST_NAME = "Ceremonial";
    static constexpr const char* NEXT_STATE = "MainMenuState";
    static constexpr const char* CUTSCENE_MENU = "CutsceneMenu";
    static constexpr const char* CONTINUE_MESSAGE = "CutsceneContinue";
    static constexpr const char* CAMERA_NAME = "DefaultCamera";
    static constexpr const char* LIBRARY_PATTERN = "<CP>\\Characters\\Libraries\\Ceremony%d.xml";
    static constexpr const char* SEQUENCE_PATTERN = "ceremony0%d";
    static constexpr const char* TROPHY_BONE = "bindRig1:bjLeftPole";
    static constexpr const char* CHEER_LOOP = "STRM_AMB_CHEER_LOOP";
    static constexpr const char* FIREWORKS_LOOP = "WSD_FIREWORKS_LOOP";
    static constexpr const char* MUSIC = "STRM_MUSIC_AWARDCEREMONY";
    // Continue (the A button, newly pressed) of the game's input mapper.
    static constexpr int CONTINUE_ACTION = 117;
    static constexpr int POSITIONS = 4;
    // The caption texts: the career's, one winner, several winners, and the word between the
    // last two names.
    static constexpr int TEXT_CAREER = 56000;
    static constexpr int TEXT_WINNER = 56001;
    static constexpr int TEXT_WINNERS = 56002;
    static constexpr int TEXT_AND = 56003;
    // Tied players stand level, this far back, one step further for each place.
    static constexpr float TIED_DEPTH = -12.0f;
    static constexpr float TIED_DEPTH_STEP = 0.5f;
    // The first career stage after which fireworks burn.
    static constexpr unsigned int FIREWORKS_STAGE = 5;
    static const char* const CUTSCENE_NAMES[3];
    static const char* const PLACEMENT_NAMES[POSITIONS];
    static constexpr const char* TOURNAMENT_VOICE_OVERS[10] = {
        "VO_ENG_W1_02", "VO_ENG_W1_03", "VO_ENG_W2_01", "VO_ENG_W2_02", "VO_ENG_W2_03",
        "VO_ENG_W3_01", "VO_ENG_W3_03", "VO_ENG_W8_01", "VO_ENG_W8_02", "VO_ENG_W8_03"};

    enum Mode { MODE_CAREER = 0, MODE_TOURNAMENT = 1, MODE_TOURNAMENT_EQUAL = 2 };

    CeremonialState() = default;
    ~CeremonialState() override;

    void SetInitParameters(const std::vector<ParamEntry>& params) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;
    // "CutsceneContinue" jumps to the final scene or leaves; answers true for it.
    bool OnMessage(int message, void* data) override;
    const char* GetClassName() override { return CLASS_NAME; }

    // Sets the mode's cutscene going from its start, with its commentator line and fireworks.
    void Restart(Mode newMode);
    void InitVisibility();
    // The prop of that name in the ceremony's cast, or null.
    Prop* FindProp(const String& name) const;
    // Who stands where: the career player at the place of the stage rank, or the tournament's
    // players ordered by their summed ranks.
    void CalculateSortOrder();
    // Null when nobody stands at the position.
    CharacterModel* CreateCharacter(int position) const;
    // Cheers for the sound sync points the animation passed since the last call.
    void UpdateSyncPoint(AnimationSequence* animation);
    // The caption the 2D pass draws: empty when there is none.
    String GetCaption() const;
    // The tournament commentator's line, drawn from the whole list; empty for an empty list.
    static String DrawVoiceOver(const std::vector<String>& lines);

    Mode GetMode() const { return mode; }
    bool HasEqualRanks() const { return equalRanks; }
    bool ShowsFireworks() const { return showFireworks; }
    const RankSortItem& GetSortItem(int position) const { return sortOrder[position]; }
    CharacterModel* GetCharacter(int position) const { return characters[position]; }
    PositionElement* GetPlacement(int position) const { return characterMatrix[position]; }
    Cutscene* GetCutscene() const { return cutscene; }
    float GetLastActionTime() const { return lastActionTime; }
    Trophy* GetTrophy() const { return trophy; }
    int GetTrophyBone() const { return trophyAttachBoneIndex; }
    RenderTarget* GetHalfScreenTarget() const { return halfScreenTarget; }
    const std::vector<String>& GetTrophyVoiceOvers() const { return trophyVoiceOvers; }

    // The sync-point clock all ceremonies of the run share.
    static float GetSyncPointClock() { return syncPointClock; }

private:
    Mode DecideMode() const;
    void CreateCharacters();
    void DressCharacter(int position);
    void CreateTrophies();
    void InitWorld();
    void InitLevel();
    void ShowVideoWalls();
    void InitDefaultCamera();
    void StartSounds();
    void PlayCommentator();
    void SetFireworks();
    void PlaceCharacters();
    void UpdateCharacters(float deltaTime);
    bool IsEndRequested() const;
    // Jumps to the final scene, or leaves once it runs.
    void Continue(bool fadeBeforeJump);
    void UpdateCamera(float deltaTime);
    void RenderScene();
    void RenderCharacters();
    void RenderTrophies();
    void DeleteCharacters();
    void DeleteCameras();
    // Whether the cutscene has reached its final scene.
    bool IsInFinalScene() const;
    int HumanPositions() const;
    Object* FindObject(const char* name) const;

    static void SetFlags(GameElement* element);

    RenderTarget* halfScreenTarget = nullptr;
    Cutscene* cutscene = nullptr;
    Cast* cast = nullptr;
    Cast* levelPropsCast = nullptr;
    Light* light = nullptr;
    int trophyAttachBoneIndex = -1;
    Trophy* trophy = nullptr;
    Menu* cutsceneMenu = nullptr;
    Mode mode = MODE_CAREER;
    bool equalRanks = false;
    float lastActionTime = 0.0f;
    Trophy* trophyTournament = nullptr;
    Trophy* trophyCareer = nullptr;
    PerspectiveController* perspectiveController = nullptr;
    FirstPersonController* firstPersonController = nullptr;
    Camera* defaultCamera = nullptr;
    std::vector<String> trophyVoiceOvers;
    CharacterModel* characters[POSITIONS] = {};
    RankSortItem sortOrder[POSITIONS] = {{0.0f, 0, 1}, {0.0f, 1, 1}, {0.0f, 2, 1}, {0.0f, 3, 1}};
    PositionElement* characterMatrix[POSITIONS] = {};
    CeremonyAudience* audience = nullptr;
    AudioStream* cheerLoop = nullptr;
    Voice* fireworksLoop = nullptr;
    float randomCharacterSelection = 0.0f;
    bool showFireworks = false;
    std::vector<ParamEntry> initParams;

    static float syncPointClock;
};
