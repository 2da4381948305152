/*
 * Runs the curling discipline as a game state. It builds the settings, physics, AI, curler
 * controllers, indicators, cameras, HUD and sounds, then drives the run through the coin toss,
 * player confirmation, play and the post-game results. OnInit creates everything in a fixed order
 * and ends with ResetGame. OnEnterPhase and OnLeavePhase dispatch to the Enter and Leave helpers,
 * and UpdateCoinToss steps the toss through its four states. Which human throws or sweeps each
 * stone, which character model each role drives and which side each player is on are all computed
 * from the stone number and the number of human players.
 */
#include "Game/Disciplines/Curling/CurlingState.h"

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingArrowIndicator.h"
#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingCharacterController.h"
#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingFrontThrowCameraController.h"
#include "Game/Disciplines/Curling/CurlingHud.h"
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingSweeperController.h"
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/RaceFiles.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCoinToss.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/CommonSettings.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Random.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextManager.h"

namespace {

// These are the voice-over keys for the intro and the end. The poor end voice plays only outside
// multiplayer when side A scored less than side B; every other end plays the good one.
constexpr const char* PREGAME_VOICE = "OP";
constexpr const char* GOOD_END_VOICE = "FG";
constexpr const char* POOR_END_VOICE = "FB";
// The coin's draw: 0..255, the upper half gives side B the first stone.
constexpr int COIN_RANGE = 256;
constexpr int COIN_HALF = 128;

// The events and the configuration start curling by its class name.
const FactoryRegister<GameState, CurlingState> stateRegister(CurlingState::CLASS_NAME);

// The count is asked afresh on each call, so every mapping below follows the current number of
// human players.
int Humans() {
    return PlayerLogic::Instance()->GetHumanPlayerCount();
}

// Loads a cast's settings only when a settings file exists at the cast's path. Without one, the
// members keep their constructors' defaults; a null cast is skipped.
void LoadIfPresent(Cast* cast) {
    CastManager* const casts = CastManager::Instance();
    if (cast != nullptr && casts->SettingsExist(cast->GetPath().c_str())) {
        casts->LoadSettings(cast, cast->GetPath().c_str());
    }
}

}  // namespace

// Turns on the coin-toss phase for this discipline.
CurlingState::CurlingState() {
    hasTossCoin = true;
}

// Tears down the cast, characters and sounds even when Exit did not run first. The input mapper
// and the stones are released only in Exit.
CurlingState::~CurlingState() {
    DeleteGameCast();
    DeleteCharacters();
    ReleaseSounds();
}

// The order matters. The game cast must exist before CreateStones receives its settings. The
// characters must exist before RequireRaceFiles checks their animations and before ResetGame gives
// the stones to the physics and picks the active curlers.
bool CurlingState::OnInit() {
    inputMapper = new CurlingInputMapper();
    InputController::Instance()->RegisterInputMapper(inputMapper);
    SpectatorSettings::Instance()->SetLodSettings(2.0f);
    InitGameCast();
    CreateHud();
    CreateSounds();
    stones.CreateStones(settings);
    CreateCharacters();
    RequireRaceFiles();
    ResetGame(true);
    return true;
}

// The curlers slide, throw and sweep through their animations, on the level's sheet.
void CurlingState::RequireRaceFiles() const {
    // Every character is checked, not only the active ones, because any of them can throw or sweep
    // later in the end.
    RaceFiles::ReportMissingSettings(disciplineCast);
    RaceFiles::RequireGround(World::Instance()->activeLevel);
    for (const CurlingCharacter* const curler : characters) {
        RaceFiles::RequireAnimations(curler);
    }
}

// The element gets the discipline's status flag even when there is no discipline cast; the cast
// member is then added with both flags false.
void CurlingState::AddElement(GameElement* element, const char* name) {
    element->SetStatus(static_cast<GameElement::StatusFlag>(ELEMENT_STATUS), true);
    if (disciplineCast != nullptr) {
        disciplineCast->AddMember(element, name, false, false);
    }
}

// The settings object comes first because the physics, the AI and the finish camera take it in
// their constructors. Controllers receive the settings and the AI through public fields right
// after construction. The casts' settings are loaded only after every member and camera has been
// created and registered.
void CurlingState::InitGameCast() {
    settings = new CurlingSettings();
    curlingPhysics = new CurlingPhysics(settings);
    // The computer opponent always plays side B.
    curlingAi = new CurlingAi(TEAM_B, settings, curlingPhysics);
    characterController = new CurlingCharacterController();
    characterController->settings = settings;
    characterController->curlingAi = curlingAi;
    // There are two sweepers, indexed 0 and 1, and each controller is given its index.
    for (int i = 0; i < 2; ++i) {
        sweeperControllers[i] = new CurlingSweeperController(i);
        sweeperControllers[i]->settings = settings;
        sweeperControllers[i]->curlingAi = curlingAi;
    }
    light = new Light();
    light->Enable(true);
    arrowIndicator = new CurlingArrowIndicator();
    directionIndicator = new GroundIndicator();
    curlingField = new Prop();
    // Settings, AI and light go into the cast directly, without the status flag that AddElement
    // sets on the other members.
    if (disciplineCast != nullptr) {
        disciplineCast->AddMember(settings, "Settings", false, false);
        disciplineCast->AddMember(curlingAi, "CurlingAI", false, false);
        disciplineCast->AddMember(light, "Light", false, false);
    }
    AddElement(characterController, "CharacterController");
    AddElement(sweeperControllers[0], "SweeperController1");
    AddElement(sweeperControllers[1], "SweeperController2");
    AddElement(arrowIndicator, "ArrowIndicator");
    AddElement(directionIndicator, "DirectionIndicator");
    AddElement(curlingField, "CurlingField");
    throwCameraController = new CurlingThrowCameraController();
    throwCamera = DisciplineHelper::CreateCamera("ThrowCamera", throwCameraController, perspectiveController, disciplineCast);
    frontThrowCameraController = new CurlingFrontThrowCameraController();
    frontThrowCamera =
        DisciplineHelper::CreateCamera("FrontThrowCamera", frontThrowCameraController, perspectiveController, disciplineCast);
    slideCameraController = new CurlingSlideCameraController();
    slideCamera = DisciplineHelper::CreateCamera("SlideCamera", slideCameraController, perspectiveController, disciplineCast);
    finishCameraController = new CurlingFinishCameraController(settings);
    finishCamera = DisciplineHelper::CreateCamera("FinishCamera", finishCameraController, perspectiveController, disciplineCast);
    // The three casts are loaded after all members exist and before the indicators are faded out,
    // so both indicators start hidden whatever the loaded settings say.
    LoadIfPresent(disciplineCast);
    LoadIfPresent(eventCast);
    LoadIfPresent(eventSfxCast);
    arrowIndicator->SetFadedOut();
    directionIndicator->SetFadedOut();
    // The toss camera is looked up by name rather than created. EnterBestTimes activates it by the
    // same name.
    tossCamera = CameraManager::Instance()->GetCameraElement(String(TOSS_CAMERA));
}

// Without a general HUD, no curling HUD is created and curlingHud and coinHud stay null; the later
// uses here check for that.
void CurlingState::CreateHud() {
    if (hud == nullptr) {
        return;
    }
    curlingHud = new CurlingHud(hud);
    curlingHud->Show(false);
    curlingHud->ShowScore(false);
    coinHud = curlingHud->ShowCoinToss(false);
    // The computer's displayed name is a text drawn at random from the computer-name text ids.
    coinHud->aiCharacterName =
        String(TextManager::Instance()->GetText(Random::Int(TEXT_FIRST_COMPUTER_NAME, TEXT_END_COMPUTER_NAME), 0));
}

// The slide loop starts playing at once at volume 0, so raising the volume later makes it heard
// without restarting it. The ambience stream plays in the effects group.
void CurlingState::CreateSounds() {
    curlingLoop = SoundEngine::Instance()->CreateSfx(SLIDE_LOOP);
    if (curlingLoop != nullptr) {
        curlingLoop->SetVolume(0.0f);
        curlingLoop->Play();
    }
    ambienceStream = MusicPlayer::Instance()->CreateAudioStream(AMBIENCE);
    if (ambienceStream != nullptr) {
        ambienceStream->SetGroup(SoundEngine::SG_SFX);
        ambienceStream->Play(true);
    }
}

// Humans wear their own looks; the others take a look of the first two characters, drawn
// anew, the last two of the other gender. Side B plays in the second outfit colour.
void CurlingState::CreateCharacters() {
    CharacterManager* const manager = CharacterManager::Instance();
    const int humans = Humans();
    // With one human, the second slot is the character after the human's, wrapping at
    // CHARACTER_SLOTS. For example, slot 0 gives 1, and the last slot wraps to 0.
    unsigned int slots[2] = {manager->GetCurrentCharacter(0), manager->GetCurrentCharacter(1)};
    if (humans == 1) {
        slots[1] = (slots[0] + 1) % CHARACTER_SLOTS;
    }
    for (int i = 0; i < CHARACTER_COUNT; ++i) {
        CustomizationOptions look;
        if (i < humans) {
            look = manager->GetCustomizationOptions(manager->GetCurrentCharacter(static_cast<unsigned int>(i)));
        } else {
            // Even character indices copy slot 0 and odd ones slot 1. With one human, for example,
            // character 2 copies the human's character and character 3 the next one.
            look = manager->GetCustomizationOptions(slots[i % 2]);
            // Characters below index 4 get a randomized look. Characters 4 and up keep the copied
            // look but switch gender.
            if (i < 4) {
                look.Randomize(static_cast<CustomizationOptions::RandomizeOptions>(0x3F));
            } else {
                look.gender = look.gender == CustomizationOptions::GENDER_MALE ? CustomizationOptions::GENDER_FEMALE
                                                                                : CustomizationOptions::GENDER_MALE;
            }
        }
        // The character index is passed to GetTeamForPlayer as if it were a player index, and that
        // decides the side colour.
        look.outfitColor = GetTeamForPlayer(i) == TEAM_B ? CustomizationOptions::OUTFIT_COLOR_2
                                                         : CustomizationOptions::OUTFIT_COLOR_1;
        characters[i] = new CurlingCharacter(i);
        // Only the thrower's and the sweepers' controllers draw and move a character: one the
        // container drew would stand on where its last throw left it.
        characters[i]->SetStatus(static_cast<GameElement::StatusFlag>(ELEMENT_STATUS), true);
        characters[i]->SetCustomizationOptions(look);
    }
}

// Only Exit unregisters and deletes the input mapper, stops the music channel and destroys the
// stones. After that it hands over to the base Exit.
bool CurlingState::Exit() {
    if (inputMapper != nullptr) {
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        delete inputMapper;
        inputMapper = nullptr;
    }
    DeleteGameCast();
    DeleteCharacters();
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
    ReleaseSounds();
    stones.DestroyStones();
    return DisciplineState::Exit();
}

// Removes the object from the cast only when both exist, then deletes it and nulls the caller's
// pointer through the reference. Deleting a null pointer does nothing, so a second call for the
// same member has no effect.
template <class T>
void DeleteMember(Cast* cast, T*& object) {
    if (object != nullptr && cast != nullptr) {
        cast->RemoveMember(object);
    }
    delete object;
    object = nullptr;
}

// The physics is not a cast member, so it is deleted directly. The cameras are destroyed through
// the helper; their controller pointers are then only nulled here, not deleted.
void CurlingState::DeleteGameCast() {
    for (CurlingSweeperController*& sweeper : sweeperControllers) {
        DeleteMember(disciplineCast, sweeper);
    }
    DeleteMember(disciplineCast, characterController);
    DeleteMember(disciplineCast, light);
    delete curlingPhysics;
    curlingPhysics = nullptr;
    DeleteMember(disciplineCast, settings);
    DeleteMember(disciplineCast, arrowIndicator);
    DeleteMember(disciplineCast, directionIndicator);
    // The HUD owns the elements; the curling HUD only points at them.
    delete curlingHud;
    curlingHud = nullptr;
    coinHud = nullptr;
    DeleteMember(disciplineCast, curlingAi);
    DeleteMember(disciplineCast, curlingField);
    DisciplineHelper::DestroyCamera(throwCamera, true);
    DisciplineHelper::DestroyCamera(frontThrowCamera, true);
    DisciplineHelper::DestroyCamera(slideCamera, true);
    DisciplineHelper::DestroyCamera(finishCamera, true);
    throwCameraController = nullptr;
    frontThrowCameraController = nullptr;
    slideCameraController = nullptr;
    finishCameraController = nullptr;
}

void CurlingState::DeleteCharacters() {
    for (CurlingCharacter*& character : characters) {
        delete character;
        character = nullptr;
    }
}

// Each sound is stopped before it is released or destroyed.
void CurlingState::ReleaseSounds() {
    if (curlingLoop != nullptr) {
        curlingLoop->Stop();
        SoundEngine::Instance()->ReleaseSfx(curlingLoop);
    }
    if (ambienceStream != nullptr) {
        ambienceStream->Stop();
        MusicPlayer::Instance()->DestroyAudioStream(ambienceStream);
    }
}

// Returns a run to its first stone. Every stone is reset and marked not scoring, the scores are
// zeroed, the physics gets the stone set again, a coin draw picks the starting side, the AI is
// reset and the curlers for stone 0 are placed. The starting side is copied into the stone set
// before any stone is mapped to a side.
void CurlingState::ResetGame(bool preRaceCamera) {
    oneFrameDelay = false;
    throwStateTime = 0.0f;
    firstTimeStonesStandingStill = false;
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        // GetStone can answer null, so each stone is checked before it is reset.
        if (CurlingStone* const stone = stones.GetStone(i)) {
            stone->ResetStone();
        }
        isScoringStone[i] = false;
        wasScoringStone[i] = false;
    }
    for (int& score : playerScores) {
        score = 0;
    }
    if (coinHud != nullptr) {
        coinHud->Reset();
    }
    nextStoneToThrow = 0;
    if (curlingPhysics != nullptr) {
        curlingPhysics->Reset(&stones);
    }
    gameTime = 0.0f;
    physicsTime = 0.0f;
    // Draws from 128 to 255 give side B the first stone and draws from 0 to 127 give it to side A,
    // so each side has half the draws.
    startTeam = Random::Int(COIN_RANGE) >= COIN_HALF ? TEAM_B : TEAM_A;
    stones.startTeam = startTeam;
    if (characterController != nullptr) {
        // The thrower for stone 0 is set here as well; SetActivePlayers sets it again further
        // down, together with the character.
        characterController->playerIndex = CalcThrowPlayer(0);
    }
    if (curlingAi != nullptr) {
        curlingAi->ResetAi();
    }
    if (curlingHud != nullptr) {
        curlingHud->SetThrowForce(0.0f);
        curlingHud->SetScore(0, 0);
    }
    // The state is cleared before the base reset, which receives whether the pre-race camera is
    // used.
    state = STATE_NONE;
    SetActivePlayers();
    DisciplineState::ResetGame(preRaceCamera);
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Switch(MUSIC, true);
}

// A restarted run tosses the coin again.
void CurlingState::OnRestart() {
    // Clearing hasTossedCoin stops EnterTossCoin from jumping straight to play. As in
    // EnterTossCoin, the toss first waits TOSS_WAIT.
    tcState = TC_WAIT;
    waitTime = TOSS_WAIT;
    hasTossedCoin = false;
    ResetGame(false);
}

// The pairs of one side's stones alternate: in a pair's first stone turn 0 throws and turn 1
// sweeps.
int CurlingState::CalcPlayer(int k, int turn) const {
    // k is the stone number in throw order. With four humans and a stone 5 of side 1, the pair is
    // 2: the thrower is (2 + 0) % 2 + 2 = 2 and the sweeper is (2 + 1) % 2 + 2 = 3. With three
    // humans, side B is always player 2 and side A alternates between players 0 and 1. With two
    // humans, the player is the side. Any other count gives player 0.
    const int side = stones.GetTeamFromStone(k);
    const int pair = k / 2;
    switch (Humans()) {
    case 2:
        return side;
    case 3:
        return side == TEAM_B ? 2 : (pair + turn) % 2;
    case 4:
        return (pair + turn) % 2 + 2 * side;
    default:
        return 0;
    }
}

int CurlingState::CalcThrowPlayer(int k) const {
    return CalcPlayer(k, 0);
}

int CurlingState::CalcSweepPlayer(int k) const {
    return CalcPlayer(k, 1);
}

// With one or two humans, players alternate sides by parity. With three or four, players 0 and 1
// are on side 0, players 2 and 3 on side 1, and higher indices alternate by parity, so player 5 is
// on side 1. Any other count gives TEAM_A.
Team CurlingState::GetTeamForPlayer(int player) {
    const int humans = Humans();
    if (humans == 1 || humans == 2) {
        return static_cast<Team>(player % 2);
    }
    if (humans == 3 || humans == 4) {
        return static_cast<Team>(player < 4 ? player / 2 : player % 2);
    }
    return TEAM_A;
}

// The computer throws side B's stones only when there are fewer than two humans. This form maps
// the stone's throw-order number to its side; the next one uses the stone set's static index
// mapping.
bool CurlingState::IsAiStone(int k) const {
    return stones.GetTeamFromStone(k) == TEAM_B && Humans() < 2;
}

bool CurlingState::IsAiStoneByStoneIndex(int index) {
    return CurlingStones::GetTeamFromStoneIndex(index) == TEAM_B && Humans() < 2;
}

// With up to two humans, sweeper 0 is two characters ahead of the thrower modulo 4 and sweeper 1
// is 4 plus the thrower's parity, so thrower 1 gets sweepers 3 and 5. With more humans, sweeper 0
// is the other member of the thrower's pair {0,1} or {2,3} and sweeper 1 is 4 plus the pair
// number, so thrower 2 gets sweepers 3 and 5.
int CurlingState::CalcSweepCharacter(int sweeper, int throwCharacter) {
    const int c = throwCharacter;
    if (Humans() <= 2) {
        return sweeper == 0 ? (c + 2) % 4 : c % 2 + 4;
    }
    return sweeper == 0 ? (c + 1) % 2 + 2 * (c / 2) : c / 2 + 4;
}

// The action is read on the Wii remote assigned to that player.
float CurlingState::ReadPlayerInput(int action, int player) const {
    return InputController::Instance()->ReadInput(action, PlayerLogic::Instance()->GetWiiMote(player));
}

// A computer stone always uses character 1, whatever the player index. When thrower and sweeper
// are different players on the same remote, the sweep goes to the thrower's index, so both roles
// read one player. Sweeper characters follow from the throw character; the input mapper listens on
// the thrower's remote. Without an active level, the thrower starts at the origin.
void CurlingState::SetActivePlayers() {
    const int k = nextStoneToThrow;
    const int thrower = CalcThrowPlayer(k);
    int sweeper = CalcSweepPlayer(k);
    const int throwCharacter = IsAiStone(k) ? 1 : thrower;
    PlayerLogic* const players = PlayerLogic::Instance();
    if (thrower != sweeper && players->GetWiiMote(thrower) == players->GetWiiMote(sweeper)) {
        sweeper = thrower;
    }
    if (characterController != nullptr) {
        characterController->playerIndex = thrower;
        characterController->character = characters[throwCharacter];
        const Level* const level = World::Instance()->activeLevel;
        characterController->ResetPosition(level != nullptr ? level->GetLevelStartPosition() : Vector3::ZERO,
                                           stones.GetTeamFromStone(k));
    }
    for (int i = 0; i < 2; ++i) {
        if (CurlingSweeperController* const sweeperController = sweeperControllers[i]) {
            sweeperController->playerIndex = sweeper;
            sweeperController->character = characters[CalcSweepCharacter(i, throwCharacter)];
            sweeperController->ResetSweeper(stones.GetTeamFromStone(k));
        }
    }
    if (inputMapper != nullptr) {
        inputMapper->SetPad(players->GetWiiMote(thrower));
    }
}

// The stone number shown counts each side's stones from 1: stones 0 and 1 show 1, stones 2 and 3
// show 2.
void CurlingState::UpdateTeamText() {
    if (curlingHud == nullptr) {
        return;
    }
    const int k = nextStoneToThrow;
    curlingHud->SetTeam(stones.GetTeamFromStone(k));
    curlingHud->SetThrower(CalcThrowPlayer(k), IsAiStone(k));
    curlingHud->SetCurrentStone(k / 2 + 1);
}

// For player confirmation, the next stone's players are set up before the base handler runs,
// except for stone 0, which ResetGame has already set. Post-game scoring also runs before the base
// handler. The discipline's own entry steps run after it.
void CurlingState::OnEnterPhase(Phase newPhase) {
    if (newPhase == PHASE_PLAYERCONFIRM) {
        if (nextStoneToThrow > 0) {
            SetActivePlayers();
        }
        SetActivePlayer(characterController != nullptr ? characterController->playerIndex : 0,
                        sweeperControllers[0] != nullptr ? sweeperControllers[0]->playerIndex : 0);
    } else if (newPhase == PHASE_POSTGAME) {
        EnterPostGame();
    }
    DisciplineState::OnEnterPhase(newPhase);
    switch (newPhase) {
    case PHASE_PLAYERCONFIRM:
        EnterPlayerConfirm();
        break;
    case PHASE_PREGAME:
        EnterPreGame();
        break;
    case PHASE_BESTTIMES:
        EnterBestTimes(true);
        break;
    case PHASE_TOSSCOIN:
        EnterTossCoin();
        break;
    case PHASE_GAME:
        EnterGame();
        break;
    default:
        break;
    }
}

// Leaving the toss runs the player-confirm setup again, after the base handler, so the first
// thrower is ready when play starts.
void CurlingState::OnLeavePhase(Phase oldPhase) {
    DisciplineState::OnLeavePhase(oldPhase);
    if (oldPhase == PHASE_TOSSCOIN) {
        EnterPlayerConfirm();
    } else if (oldPhase == PHASE_POSTGAME) {
        LeavePostGame();
    }
}

void CurlingState::ShowCurlers(bool show) {
    if (characterController != nullptr) {
        characterController->SetVisible(show);
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->SetVisible(show);
        }
    }
}

// A null camera is skipped. Otherwise the switch blends over CAMERA_BLEND.
void CurlingState::ActivateCamera(Camera* camera) {
    if (camera != nullptr) {
        CameraManager::Instance()->SetActiveCamera(camera, true, CAMERA_BLEND, 0);
    }
}

// Readies the next throw. The curlers are shown with the thrower preparing and holding the stone,
// blinking is turned off, the AI's turn is set from the next stone's side, the throw camera
// becomes active and the next stone is made visible.
void CurlingState::EnterPlayerConfirm() {
    ShowCurlers(true);
    if (arrowIndicator != nullptr) {
        arrowIndicator->SetVisible(true);
    }
    if (characterController != nullptr) {
        characterController->PlayAnimation(String("Prepare"));
        characterController->AttachStone(true);
    }
    if (curlingPhysics != nullptr) {
        curlingPhysics->EnalbeBlinking(false);
    }
    restartAfterRemovingStone = false;
    if (curlingAi != nullptr) {
        curlingAi->isAiTurn = IsAiStone(nextStoneToThrow);
    }
    ActivateCamera(throwCamera);
    if (CurlingStone* const next = stones.GetThrownStone(nextStoneToThrow)) {
        next->isVisible = true;
    }
}

// The curlers stay hidden during the intro. Best time and best points are shown only in
// single-player career.
void CurlingState::EnterPreGame() {
    hasCountdown = false;
    cameraUpdateTime = CUT_AFTER;
    ShowCurlers(false);
    VoiceOver::Instance()->Play(PREGAME_VOICE, VOICE_FIRST, VOICE_LAST);
    if (PlayerLogic::Instance()->gameMode == GAMEMODE_1P_CAREER) {
        hasBestTime = true;
        showBestPoints = true;
    }
}

void CurlingState::HideThrowHud() {
    if (curlingHud != nullptr) {
        curlingHud->Show(false);
        curlingHud->ShowAiText(false);
        curlingHud->ShowThrowImage(false);
    }
    if (directionIndicator != nullptr) {
        directionIndicator->SetFadedOut();
    }
}

// The coin HUD shows the starting side's finish: red for side A, blue for side B. EnterTossCoin
// passes false, which keeps the current camera instead of blending to the toss camera.
void CurlingState::EnterBestTimes(bool moveCamera) {
    ShowCurlers(false);
    if (characterController != nullptr) {
        characterController->AttachStone(false);
    }
    HideThrowHud();
    if (coinHud != nullptr) {
        coinHud->SetFinish(startTeam == TEAM_A ? HudCoinToss::FINISH_RED : HudCoinToss::FINISH_BLUE);
        coinHud->ShowEndTexts(false);
    }
    if (moveCamera) {
        CameraManager::Instance()->SetActiveCamera(String(TOSS_CAMERA), true, CAMERA_BLEND, 0);
    }
}

// A run whose coin was already tossed goes straight to play. After a restart hasTossedCoin is
// false, so the toss repeats.
void CurlingState::EnterTossCoin() {
    if (hasTossedCoin) {
        SwitchPhase(PHASE_GAME);
        return;
    }
    EnterBestTimes(false);
    if (characterController != nullptr) {
        characterController->PlayAnimation(String("Prepare"));
    }
    tcState = TC_WAIT;
    waitTime = TOSS_WAIT;
}

// The stone goes back into the thrower's hand and play starts in the rotate state.
void CurlingState::EnterGame() {
    if (characterController != nullptr) {
        characterController->AttachStone(true);
    }
    if (directionIndicator != nullptr) {
        directionIndicator->FadeIn();
    }
    Switch(STATE_ROTATE);
}

// Handles one toss state per frame. A timer may undershoot zero by up to one frame's time, and
// each new state sets its time afresh, so that overshoot is never carried over.
void CurlingState::UpdateCoinToss(float dt) {
    switch (tcState) {
    case TC_WAIT:
        if (waitTime > 0.0f) {
            waitTime -= dt;
            return;
        }
        tcState = TC_TOSS;
        if (coinHud != nullptr) {
            coinHud->StartToss();
        }
        waitTime = TOSS_SPIN;
        return;
    // The spin time counts down only while the HUD is not waiting for the coin to stop. When it
    // expires, the coin is asked to stop and TOSS_STOP is allowed. Once the HUD is inactive, or
    // missing, the toss ends, the coin sound plays and TOSS_WAIT runs again before the end texts
    // show.
    case TC_TOSS:
        if (coinHud != nullptr && coinHud->isActive) {
            if (!coinHud->waitForStop) {
                waitTime -= dt;
                if (waitTime < 0.0f) {
                    coinHud->StopToss();
                    waitTime = TOSS_STOP;
                }
            }
            return;
        }
        tcState = TC_WAIT2;
        waitTime = TOSS_WAIT;
        SoundEngine::Instance()->PlaySfx(COIN_SOUND, 1.0f, 0.0f);
        return;
    case TC_WAIT2:
        waitTime -= dt;
        if (waitTime < 0.0f) {
            tcState = TC_DONE;
            if (coinHud != nullptr) {
                coinHud->ShowEndTexts(true);
            }
        }
        return;
    case TC_DONE:
        // Remotes are polled in player order, and the first one pressing A starts play. The coin
        // HUD is reset before the phase switch.
        for (int remote = 0; remote < PLAYER_COUNT; ++remote) {
            if (InputController::Instance()->ReadInput(INPUT_GAME_A, remote) != 0.0f) {
                if (coinHud != nullptr) {
                    coinHud->Reset();
                }
                hasTossedCoin = true;
                SwitchPhase(PHASE_GAME);
                return;
            }
        }
        return;
    }
}

// The end's score is every human's result: the side's stones that count.
void CurlingState::EnterPostGame() {
    HideThrowHud();
    if (curlingHud != nullptr) {
        curlingHud->ShowScore(false);
    }
    stones.Show(false);
    // Both scores stay zero when there is no physics.
    int score[TEAM_COUNT] = {0, 0};
    if (curlingPhysics != nullptr) {
        curlingPhysics->CalcScore(score);
    }
    PlayerLogic* const players = PlayerLogic::Instance();
    const bool multiplayer = players->gameMode == GAMEMODE_MULTIPLAYER;
    VoiceOver::Instance()->Play(!multiplayer && score[TEAM_A] < score[TEAM_B] ? POOR_END_VOICE : GOOD_END_VOICE,
                                VOICE_FIRST, VOICE_LAST);
    isGameOver = true;
    const int humans = Humans();
    int best = 0;
    // best starts at player 0 and moves only on a strictly higher score, so a tie goes to the
    // lower player: scores 2, 3, 3 pick player 1.
    for (int p = 0; p < humans && p < PLAYER_COUNT; ++p) {
        playerScores[p] = score[GetTeamForPlayer(p)];
        players->SetScore(p, static_cast<float>(playerScores[p]));
        if (playerScores[p] > playerScores[best]) {
            best = p;
        }
    }
    // Colours are worked out only after every human's score is set.
    for (int p = 0; p < humans && p < PLAYER_COUNT; ++p) {
        calcPostGameHudColor(p);
        playerHudColors[p] = postGameHudColor;
    }
    if (postRaceCutscene != nullptr) {
        // The mood is Failed only with one human whose side A scored less than side B; every other
        // case is WellDone.
        const bool failed = humans == 1 && score[TEAM_A] < score[TEAM_B];
        postRaceCutscene->Set(String("Mood"), String(failed ? "Failed" : "WellDone"));
        // The best player's index picks the lead character directly, and the two sweepers follow
        // from CalcSweepCharacter. The controllers below use the same characters.
        postRaceCutscene->Set(String("CurrentPlayer"), characters[best]);
        postRaceCutscene->Set(String("Sweeper1"), characters[CalcSweepCharacter(0, best)]);
        postRaceCutscene->Set(String("Sweeper2"), characters[CalcSweepCharacter(1, best)]);
    }
    if (characterController != nullptr) {
        characterController->character = characters[best];
        characterController->SetPostGame();
    }
    for (int i = 0; i < 2; ++i) {
        if (sweeperControllers[i] != nullptr) {
            sweeperControllers[i]->character = characters[CalcSweepCharacter(i, best)];
            sweeperControllers[i]->SetPostGame();
        }
    }
}

// Rewrites each human's score through the highscore's display format, or the integer format when
// there is no highscore.
void CurlingState::LeavePostGame() {
    if (curlingHud != nullptr) {
        curlingHud->SetRedText(String(""), TEXT_TIME);
    }
    const Highscore::DisplayFormat format =
        highscore != nullptr ? highscore->displayFormat : Highscore::DISPLAYFORMAT_INT;
    for (int p = 0; p < Humans() && p < PLAYER_COUNT; ++p) {
        PlayerLogic::Instance()->SetScore(
            p, Highscore::ApplyDisplayFormat(static_cast<float>(playerScores[p]), format));
    }
}

// Writes one line per human, anchored at the top centre on FINAL_SCORE_X. The block is raised by
// half its height above FINAL_SCORE_TOP, so with two humans the lines sit at TOP - LINE and TOP.
// French text puts a space before the colon.
void CurlingState::RenderFinalScore(float opacity) {
    const int humans = Humans();
    const bool french = CommonSettings::Instance()->language == CommonSettings::LANGUAGE_FRENCH;
    CharacterManager* const manager = CharacterManager::Instance();
    for (int i = 0; i < humans && i < PLAYER_COUNT; ++i) {
        String text;
        text.Format("%s%s %i ",
                    manager->GetCustomizationOptions(manager->GetCurrentCharacter(static_cast<unsigned int>(i)))
                        .GetName(),
                    french ? " : " : ": ", playerScores[i]);
        const Vector2 position(FINAL_SCORE_X,
                               FINAL_SCORE_TOP - FINAL_SCORE_LINE * static_cast<float>(humans) / 2.0f +
                                   FINAL_SCORE_LINE * static_cast<float>(i));
        Hud::RenderHudText(text, position, Align2d::ANCHOR_TOP_CENTER, static_cast<Hud::TextColor>(playerHudColors[i]),
                           1.0f, opacity);
    }
}

// Pausing stops the slide loop and the sweepers' sounds. Resuming restarts them, except in pregame
// and postgame, where they stay silent.
void CurlingState::OnPauseStateChanged(bool paused) {
    if (paused) {
        if (curlingLoop != nullptr) {
            curlingLoop->Stop();
        }
        for (CurlingSweeperController* const sweeper : sweeperControllers) {
            if (sweeper != nullptr) {
                sweeper->EnableSound(false);
            }
        }
        return;
    }
    if (phase == PHASE_PREGAME || phase == PHASE_POSTGAME) {
        return;
    }
    if (curlingLoop != nullptr) {
        curlingLoop->Play();
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->EnableSound(true);
        }
    }
}
