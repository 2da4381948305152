/*
 * Runs the bobsled race, one run per human player in turn. OnInit builds the cast, event, input
 * mapper, sounds and HUD, checks the race files and resets the game; each frame OnUpdate sets the
 * light and clears per-frame effects, then UpdatePhase steps the sled by phase. The countdown
 * waits for the screen to show, then moves raceTime from its negative start to 0 while watching
 * for the power start; the race then advances physics, sound and effects. Phase entry and exit
 * score the run, switch loops and HUD, and pass the turn on; Exit releases what OnInit made.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Game/Disciplines/Bobsledding/BobsledTrack.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapperWbc.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/RaceFiles.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/World/Level.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Game/Hud/HudText.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <algorithm>
#include <cmath>

namespace {

// The configuration and the events start the race by its class name.
const FactoryRegister<GameState, BobsleddingState> stateRegister(BobsleddingState::CLASS_NAME);

// Each sound handle is checked for null before use; these helpers carry that check for the loops.
void StopVoice(Voice* voice) {
    if (voice != nullptr) {
        voice->Stop();
    }
}

// The volume is set before Play, so a loop started at 0 stays silent until a fade raises it.
void PlayVoiceAt(Voice* voice, float volume) {
    if (voice != nullptr) {
        voice->SetVolume(volume);
        voice->Play();
    }
}

void SetVoiceVolume(Voice* voice, float volume) {
    if (voice != nullptr) {
        voice->SetVolume(volume);
    }
}

// The share of the way from the fade's start (at start, a negative race time) to the signal.
float FadeInShare(float raceTime, float start) { return 1.0f - std::fabs(raceTime / start); }

void SetVisible(HudItem* item, bool visible) {
    if (item != nullptr) {
        item->SetVisible(visible);
    }
}

}  // namespace

BobsleddingState::BobsleddingState() = default;

BobsleddingState::~BobsleddingState() = default;

// The order matters: RequireRaceFiles reads the cast and event objects made by the first two
// calls, and ResetGame uses the HUD, the sounds and the cast, so it comes last.
bool BobsleddingState::OnInit() {
    InitGameCast();
    LoadEvent();
    InitInput();
    InitSound();
    InitImageSpace();
    InitHud();
    RequireRaceFiles();
    ResetGame(true);
    return true;
}

// The sled runs along the event's track to its finish, on the ice under the track's line, and
// speeds up near the ideal line: without a track it never leaves the start, and on a line cut
// short or without ice under it the race is not the disc's and its time no record.
void BobsleddingState::RequireRaceFiles() const {
    RaceFiles::ReportMissingSettings(disciplineCast);
    const Level* const level = World::Instance()->activeLevel;
    RaceFiles::RequireGround(level);
    const EditableSpline* const track = raceTrack != nullptr ? raceTrack->GetSpline() : nullptr;
    const char* const trackFile = RaceFiles::EventFile(eventCast);
    if (!BobsledTrack::CanTravel(track)) {
        RaceFiles::Stop(trackFile, "it holds no race track");
    }
    RaceFiles::RequireWholeLine(track, trackFile);
    RaceFiles::RequireWholeLine(idealLine != nullptr ? idealLine->GetSpline() : nullptr, trackFile);
    RaceFiles::RequireGroundUnder(level, RaceFiles::LinePoints(track));
    RaceFiles::RequireAnimations(characterController != nullptr ? characterController->GetCharacter() : nullptr);
}

// The board steers with the rider's weight while it is in play, else the remote's tilt.
void BobsleddingState::InitInput() {
    if (BalanceBoardInput::Instance()->IsActivated()) {
        inputMapper = new BobsleddingInputMapperWbc();
    } else {
        inputMapper = new BobsleddingInputMapper();
    }
    // Exit unregisters and deletes this same object, so inputMapper must keep pointing at it.
    InputController::Instance()->RegisterInputMapper(inputMapper);
}

void BobsleddingState::InitSound() {
    bobWindLoop = MusicPlayer::Instance()->CreateAudioStream(WIND_STREAM);
    if (bobWindLoop != nullptr) {
        bobWindLoop->SetGroup(WIND_SOUND_GROUP);
        // Created stopped: only phase entry (EnterPhaseSounds) or unpausing starts the loops.
        bobWindLoop->Stop();
    }
    SoundEngine* const sounds = SoundEngine::Instance();
    bobLoop = sounds->CreateSfx(RUNNER_LOOP);
    bobTurnLoop = sounds->CreateSfx(CURVE_LOOP);
    StopVoice(bobLoop);
    StopVoice(bobTurnLoop);
}

bool BobsleddingState::Exit() {
    if (inputMapper != nullptr) {
        // Unregistered before deletion, so the input controller never holds the freed mapper.
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        delete inputMapper;
        inputMapper = nullptr;
    }
    DestroyEvent();
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
    ReleaseSound();
    DestroyGameCast();
    return DisciplineState::Exit();
}

void BobsleddingState::ReleaseSound() {
    // The loops are stopped before their streams and effects are released.
    StopLoops();
    MusicPlayer::Instance()->DestroyAudioStream(bobWindLoop);
    SoundEngine* const sounds = SoundEngine::Instance();
    if (bobLoop != nullptr) {
        sounds->ReleaseSfx(bobLoop);
    }
    if (bobTurnLoop != nullptr) {
        sounds->ReleaseSfx(bobTurnLoop);
    }
}

void BobsleddingState::StopLoops() {
    if (bobWindLoop != nullptr) {
        bobWindLoop->Stop();
    }
    StopVoice(bobLoop);
    StopVoice(bobTurnLoop);
}

bool BobsleddingState::OnUpdate(float deltaTime) {
    if (characterController != nullptr) {
        // Read before UpdatePhase moves the sled, so playerPosition holds where the sled stood
        // after the previous frame's step.
        playerPosition = characterController->GetPosition();
    }
    if (hudTitle != nullptr) {
        hudTitle->SetValue("");
    }
    GraphicsManager::Instance()->SetActiveLight(0, light);
    if (light != nullptr) {
        light->Update(deltaTime);
    }
    if (ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params; image != nullptr) {
        // Motion blur is zeroed at the start of every frame, so it never carries over from an
        // earlier frame unless set again.
        image->SetMotionBlurIntensity(0.0f, 0.0f);
    }
    if (phase != PHASE_GAME) {
        // Outside the race the green value is held at 1; in the race UpdateRace eases it towards
        // targetGreenValue instead.
        currentGreenValue = 1.0f;
    }
    // A crash turns the sparks on for the step that hit.
    if (crashParticleSystem != nullptr) {
        crashParticleSystem->autoGenerateParticles = false;
    }
    UpdatePhase(deltaTime);
    if (idealLine != nullptr) {
        idealLine->Update(deltaTime);
    }
    return true;
}

void BobsleddingState::UpdatePhase(float deltaTime) {
    // Phases that break fall through to the character update at the end; the countdown and the
    // race return because they update the character themselves, and any other phase updates
    // nothing here.
    switch (phase) {
    case PHASE_PREGAME:
        UpdatePhysics(deltaTime);
        if (bobWindLoop != nullptr) {
            bobWindLoop->SetVolume(PREGAME_WIND_VOLUME);
            bobWindLoop->SetPitch(1.0f);
        }
        break;
    case PHASE_PLAYERCONFIRM:
        if (characterController != nullptr) {
            // While a player confirms, the sled takes that player's index each frame.
            characterController->playerIndex = currentPlayerIndex;
        }
        UpdatePhysics(deltaTime);
        break;
    case PHASE_BESTTIMES:
        UpdatePhysics(deltaTime);
        break;
    case PHASE_COUNTDOWN:
        UpdateCountdown(deltaTime);
        return;
    case PHASE_GAME:
        if (cameraController != nullptr) {
            // The front view lasts only while Z is held, as INPUT_FRONT_VIEW reads the held
            // button.
            cameraController->isFrontView =
                InputController::Instance()->ReadInput(BobsleddingInputMapper::INPUT_FRONT_VIEW, PlayerRemote()) != 0.0f;
        }
        UpdateRace(deltaTime);
        UpdateTrail(deltaTime);
        if (crashParticleSystem != nullptr) {
            crashParticleSystem->Update(deltaTime);
        }
        return;
    case PHASE_POSTGAME:
        // After the run the speed is held at 0 each frame while the sled follows the rider.
        currentSpeed = 0.0f;
        FollowRiderModel();
        break;
    default:
        return;
    }
    if (characterController != nullptr) {
        characterController->Update(deltaTime);
    }
}

// After the run the rider's own motion (the cutscene's) leads the sled.
void BobsleddingState::FollowRiderModel() {
    const BobsleddingCharacter* const rider = characterController != nullptr ? characterController->GetCharacter() : nullptr;
    if (rider != nullptr) {
        // The reverse of the race, where the rider follows the sled's matrix.
        characterController->SetMatrix(rider->GetMatrix());
    }
}

void BobsleddingState::UpdateCountdown(float deltaTime) {
    UpdatePhysics(deltaTime);
    if (characterController != nullptr) {
        characterController->Update(deltaTime);
    }
    UpdateTrail(deltaTime);
    if (!CountdownRuns(deltaTime)) {
        return;
    }
    // The power start is tested against the clock before this step advances it.
    TakePowerStart();
    // The clock starts at -COUNTDOWN_TIME on entering the countdown and goes to the race once it
    // passes 0; counting from -3 at 60 frames a second, that takes about 180 frames.
    raceTime += deltaTime;
    if (raceTime > 0.0f) {
        SwitchPhase(PHASE_GAME);
    }
    FadeInLoops();
}

// The count waits for the picture: the countdown begins as the camera cuts to the start
// through black, straight after a skipped cutscene, and counted from there the player saw it
// only from two on, with half of the power start's window gone. It starts on the first frame
// the screen shows fully and runs from that frame on, the clock and the numbers together. The
// HUD's update of the frame has passed by then, so the count's first step is taken here: a
// count drawn at its very start shows the end of the second before it, a full-size "4" for a
// frame before the "3".
bool BobsleddingState::CountdownRuns(float deltaTime) {
    // Without a countdown HUD the clock runs at once; an active HUD count means the count already
    // began.
    if (hudCountdown == nullptr || hudCountdown->IsActive()) {
        return true;
    }
    const ScreenFader* const fader = ScreenFader::Instance();
    // Waits while a fade is unfinished or the screen is not fully shown.
    if (!fader->FinishedFading() || fader->GetAlpha() != 1.0f) {
        return false;
    }
    hudCountdown->Start(COUNTDOWN_TIME);
    hudCountdown->Update(deltaTime);
    return true;
}

// One press of A while the window is open (its ends excluded) gives the power start; a second
// press finds it taken.
void BobsleddingState::TakePowerStart() {
    const BobsleddingSettings* const values = GetSettings();
    // powerStartTimer below 0 marks the power start as not yet taken (ResetGame sets -1); once
    // taken it holds the duration, so later presses return here.
    if (values == nullptr || !(powerStartTimer < 0.0f)) {
        return;
    }
    // With the defaults -1.5 and -0.5, a press at -1.0 counts, but one at exactly -1.5 or -0.5
    // does not.
    if (!(raceTime > values->powerStartStart && raceTime < values->powerStartEnd)) {
        return;
    }
    // INPUT_POWER_START reads A as triggered this frame without consuming it.
    if (InputController::Instance()->ReadInput(BobsleddingInputMapper::INPUT_POWER_START, PlayerRemote()) != 0.0f) {
        powerStartTimer = values->powerStartDuration;
    }
}

void BobsleddingState::FadeInLoops() {
    // Each loop rises from 0 at its fade start to FADE_IN_VOLUME at the signal: with a start of
    // -2, a clock of -1 gives a share of 0.5, so half that volume.
    if (raceTime > RUNNER_FADE_IN) {
        SetVoiceVolume(bobLoop, Math::InterpolateCoord(0.0f, FADE_IN_VOLUME, FadeInShare(raceTime, RUNNER_FADE_IN)));
    }
    if (raceTime > WIND_FADE_IN && bobWindLoop != nullptr) {
        bobWindLoop->SetVolume(Math::InterpolateCoord(0.0f, FADE_IN_VOLUME, FadeInShare(raceTime, WIND_FADE_IN)));
        bobWindLoop->SetPitch(1.0f);
    }
}

void BobsleddingState::UpdateRace(float deltaTime) {
    // The clock runs only while the screen is fully shown: the finish fade stops it.
    const ScreenFader* const fader = ScreenFader::Instance();
    if (fader->FinishedFading() && fader->GetAlpha() == 1.0f) {
        raceTime += deltaTime;
    }
    // Eases the green value towards its target by GREEN_RATE times the step of the gap; when that
    // product is 0.1, a gap of 1 shrinks to 0.9 in one frame.
    currentGreenValue += GREEN_RATE * deltaTime * (targetGreenValue - currentGreenValue);
    UpdatePhysics(deltaTime);
    if (characterController != nullptr) {
        if (hudMap != nullptr) {
            hudMap->playerPosition = characterController->GetPosition();
        }
        characterController->Update(deltaTime);
    }
    UpdateSpeedLines(deltaTime);
    UpdateSound();
    UpdateImageSpaceFx();
}

// The wind and the runners grow with the speed; the runners scrape the louder the farther the
// sled runs from the ideal line, up to 2 m.
void BobsleddingState::UpdateSound() {
    // v is the speed over 20 m/s, capped at 1: at 10 m/s v is 0.5, so the wind plays at 0.25 with
    // pitch 1.125, and from 20 m/s on at 1 with pitch 1.5; the wind never drops below 0.2.
    const float v = std::clamp(0.05f * currentSpeed, 0.0f, 1.0f);
    if (bobWindLoop != nullptr) {
        bobWindLoop->SetVolume(std::clamp(v * v, 0.2f, 1.0f));
        bobWindLoop->SetPitch(1.0f + 0.5f * v * v);
    }
    SetVoiceVolume(bobLoop, 0.5f * std::clamp(v * v, 0.0f, 1.0f));
    const EditableSpline* const line = idealLine != nullptr ? idealLine->GetSpline() : nullptr;
    // With no ideal line of two nodes or no sled, the curve loop keeps its last volume.
    if (line == nullptr || line->GetNodeCount() < 2 || characterController == nullptr) {
        return;
    }
    const Vector3 sled = characterController->GetPosition();
    const float d = (sled - line->GetPosition(line->GetClosestPointOnSpline(sled))).Length();
    // d is the sled's distance to the nearest point of the ideal line; c squared is d/2 capped at
    // 1, so 1 m off at full speed gives 0.5 and 2 m or more gives 1.
    const float c = std::clamp(std::sqrt(std::clamp(0.5f * d, 0.0f, 1.0f)), 0.0f, 1.0f);
    SetVoiceVolume(bobTurnLoop, c * c * std::sqrt(v));
}

void BobsleddingState::OnEnterPhase(Phase newPhase) {
    // The run is scored before the base class's own entry into the post-game.
    if (newPhase == PHASE_POSTGAME) {
        EnterPostGame();
    }
    DisciplineState::OnEnterPhase(newPhase);
    StopImageSpaceFx();
    if (newPhase != PHASE_GAME) {
        // Every phase but the race stops the loops; EnterPhaseSounds then restarts those the new
        // phase needs.
        StopLoops();
    }
    ShowRaceHud(newPhase == PHASE_GAME);
    EnterPhaseSounds(newPhase);
    switch (newPhase) {
    case PHASE_PREGAME:
        if (PlayerLogic::Instance()->gameMode == GAMEMODE_1P_CAREER) {
            hasBestTime = true;
            showBestPoints = false;
        }
        break;
    case PHASE_PLAYERCONFIRM:
        if (cameraController != nullptr) {
            cameraController->ResetCamera();
        }
        if (camera != nullptr) {
            CameraManager::Instance()->FadeActiveCamera(camera, CAMERA_FADE_TIME, Color::BLACK, 0);
        }
        break;
    case PHASE_COUNTDOWN:
        // The numbers start with the clock once the screen shows (UpdateCountdown).
        raceTime = -COUNTDOWN_TIME;
        if (characterController != nullptr) {
            characterController->GetCharacter()->Start(0.0f);
        }
        break;
    case PHASE_GAME:
        raceTime = 0.0f;
        if (hudTime != nullptr && highscore != nullptr) {
            hudTime->SetBestTime(highscore->GetBestScore());
        }
        // The map shows for the race and is hidden again when the race phase is left.
        SetVisible(hudMap, true);
        break;
    default:
        break;
    }
}

// The run's time, rounded as the tables show it, is the player's score.
void BobsleddingState::EnterPostGame() {
    currentSpeed = 0.0f;
    if (characterController != nullptr) {
        characterController->SetSpeedFactor(0.0f);
    }
    if (highscore != nullptr) {
        // Rounded to the highscore's display format first, so the stored score equals the time the
        // tables show.
        raceTime = Highscore::ApplyDisplayFormat(raceTime, highscore->displayFormat);
    }
    PlayerLogic::Instance()->SetScore(currentPlayerIndex, raceTime);
    calcPostGameHudColor(currentPlayerIndex);
    const bool good = CalculateMood(currentPlayerIndex, raceTime);
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Play(good ? VoiceOver::GOOD_RESULT : VoiceOver::POOR_RESULT, VoiceOver::FIRST_LINE,
                VoiceOver::LAST_LINE);
    const unsigned int character = CharacterManager::Instance()->GetCurrentCharacter(currentPlayerIndex);
    // The current character's gender picks the voice of the cheer or sigh.
    const auto gender = static_cast<CustomizationOptions::Gender>(
        CharacterManager::Instance()->GetCustomizationOptions(character).gender);
    voice->PlayNonVerbal(good ? VoiceOver::WIN_CHEER : VoiceOver::LOSE_SIGH, gender,
                         good ? VoiceOver::WIN_VARIANTS : VoiceOver::LOSE_VARIANTS);
}

void BobsleddingState::EnterPhaseSounds(Phase newPhase) {
    VoiceOver* const voice = VoiceOver::Instance();
    switch (newPhase) {
    case PHASE_PREGAME:
        voice->Play(VoiceOver::RACE_INTRO, VoiceOver::FIRST_LINE, VoiceOver::LAST_LINE);
        // The wind starts silent; each pregame frame in UpdatePhase then holds it at
        // PREGAME_WIND_VOLUME.
        if (bobWindLoop != nullptr) {
            bobWindLoop->SetVolume(0.0f);
            bobWindLoop->Play(true);
        }
        break;
    case PHASE_COUNTDOWN:
        voice->Stop();
        // Restarted silent; FadeInLoops raises it once the clock passes WIND_FADE_IN.
        if (bobWindLoop != nullptr) {
            bobWindLoop->SetVolume(0.0f);
            bobWindLoop->Play(true);
        }
        PlayVoiceAt(bobLoop, 0.0f);
        break;
    case PHASE_GAME:
        // powerStartTimer is above 0 here only if A was taken in the window, since ResetGame
        // leaves it at -1.
        voice->Play(powerStartTimer > 0.0f ? VoiceOver::POWER_START : VoiceOver::PLAIN_START, VoiceOver::FIRST_LINE,
                    VoiceOver::LAST_LINE);
        PlayVoiceAt(bobLoop, 0.0f);
        PlayVoiceAt(bobTurnLoop, 0.0f);
        break;
    default:
        break;
    }
}

void BobsleddingState::ShowRaceHud(bool show) {
    SetVisible(hudTime, show);
    SetVisible(hudPlayer, show);
}

// Each human player makes one run in turn; the last one's run ends the game.
void BobsleddingState::OnLeavePhase(Phase oldPhase) {
    DisciplineState::OnLeavePhase(oldPhase);
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    // A run ends with the race phase; the run of the last human (index humans - 1, so index 1 of
    // 2) ends the game.
    if (oldPhase == PHASE_GAME) {
        SetVisible(hudMap, false);
        if (currentPlayerIndex + 1 == humans) {
            isGameOver = true;
        }
    } else if (oldPhase == PHASE_HIGHSCORE && !isGameOver && humans > 0) {
        // The turn passes after the highscore screen, wrapping to 0 after the last player; the
        // humans check keeps the modulo from dividing by 0.
        currentPlayerIndex = (currentPlayerIndex + 1) % humans;
        SetActivePlayer(currentPlayerIndex);
    }
}

void BobsleddingState::ResetGame(bool first) {
    DisciplineState::ResetGame(first);
    if (trailFx != nullptr) {
        trailFx->Reset();
    }
    if (carvingFx != nullptr) {
        carvingFx->Reset();
    }
    // The player HUD and the sled take the current player's look before the sled goes to the
    // start.
    if (characterController != nullptr) {
        if (hudPlayer != nullptr) {
            CharacterManager* const characters = CharacterManager::Instance();
            hudPlayer->SetCustomizationOptions(
                characters->GetCustomizationOptions(characters->GetCurrentCharacter(currentPlayerIndex)));
        }
        characterController->playerIndex = currentPlayerIndex;
        PlaceAtStart();
    }
    if (cameraController != nullptr) {
        cameraController->ResetCamera();
    }
    if (hudCountdown != nullptr) {
        hudCountdown->Stop();
    }
    raceProgress = 0.0f;
    coveredDistance = 0.0f;
    raceTime = 0.0f;
    currentSpeed = 0.0f;
    targetGreenValue = 0.0f;
    currentGreenValue = 0.0f;
    rotAngle = 0.0f;
    trackFollowFactor = 0.0f;
    throwBackForce = 0.0f;
    targetFov = DEFAULT_FOV;
    // -1 marks the power start as not taken; TakePowerStart accepts a press only below 0.
    powerStartTimer = -1.0f;
    currentSet = false;
    if (crashParticleSystem != nullptr) {
        crashParticleSystem->RemoveAllParticles();
        crashParticleSystem->Update(0.0f);
    }
    BindRiderToCutscene();
    // One physics step of START_STEP runs after every value above is reset, from the start pose
    // PlaceAtStart gave the sled.
    UpdatePhysics(START_STEP);
    SwitchMusic();
}

void BobsleddingState::SwitchMusic() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    // Event number 1 gets its own music; any other event, or none, gets the other track.
    const bool first = event != nullptr && event->event == 1;
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Switch(first ? FIRST_EVENT_MUSIC : OTHER_EVENT_MUSIC, true);
}

// The sled to the level's start with the current player's look.
void BobsleddingState::PlaceAtStart() {
    const Level* const level = World::Instance()->activeLevel;
    const StartPosition* const start = level != nullptr ? level->startPosition : nullptr;
    // Without a level or a start position the sled goes to the origin with no rotation.
    characterController->ResetCharacter(start != nullptr ? start->GetPosition() : Vector3::ZERO,
                                        start != nullptr ? start->GetRotationY() : 0.0f);
}

void BobsleddingState::OnRestart() {
    // The turn order starts again from the first player before the reset applies that player's
    // look.
    currentPlayerIndex = 0;
    ResetGame(false);
    if (camera != nullptr) {
        CameraManager::Instance()->SetActiveCamera(camera, false, 0.0f, 0);
    }
}

void BobsleddingState::OnPauseStateChanged(bool paused) {
    // Pausing silences the loops, stops any enabled shake and the runners' shine.
    if (paused) {
        StopLoops();
        if (screenShakeSettings != nullptr && screenShakeSettings->isEnabled) {
            SetShake(0.0f, 0.0f);
        }
        ShineRunners(0.0f);
        return;
    }
    const bool racing = phase == PHASE_GAME;
    const bool counting = phase == PHASE_COUNTDOWN;
    // Unpausing restarts only the loops the phase plays: wind from pregame to race, runners in
    // countdown and race, the curve loop only in the race.
    if ((racing || counting || phase == PHASE_PREGAME) && bobWindLoop != nullptr) {
        bobWindLoop->Play(true);
    }
    if ((racing || counting) && bobLoop != nullptr) {
        bobLoop->Play();
    }
    if (racing && bobTurnLoop != nullptr) {
        bobTurnLoop->Play();
    }
}

BobsleddingSettings* BobsleddingState::GetSettings() const {
    // Chosen on every call from the board's state now, while the input mapper was chosen once in
    // InitInput.
    return BalanceBoardInput::Instance()->IsActivated() ? settingsWbc : settings;
}

float BobsleddingState::InterpolateValue(float target, float current, float rate, float deltaTime) {
    // Moves current by rate times the step of the gap: target 10, current 0, rate 2 and a step of
    // 0.1 give 2.
    return current + deltaTime * ((target - current) * rate);
}

void BobsleddingState::InterpolateVector(float deltaTime, const Vector3& target, Vector3& current, float rate) {
    // The same easing for vectors, applied in place.
    current += (target - current) * (rate * deltaTime);
}

Matrix4 BobsleddingState::RotationFromVector(const Vector3& dir, float rollAngle) {
    Vector3 d = dir;
    d.Normalize();
    // Straight up or down the world's up cannot be the reference; a horizontal axis can.
    Vector3 up = (d.x != 0.0f || d.z != 0.0f) ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(-d.y, 0.0f, 0.0f);
    // right is perpendicular to d and the reference up, then up is rebuilt from d and right, so
    // the three axes are orthonormal; for d straight up the reference is (-1, 0, 0).
    Vector3 right = up.CrossProduct(d);
    right.Normalize();
    up = d.CrossProduct(right);
    up.Normalize();
    Matrix4 orientation = Matrix4::IDENTITY;
    orientation.SetRight(right);
    orientation.SetUp(up);
    orientation.SetDir(d);
    Matrix4 roll = Matrix4::IDENTITY;
    roll.BuildRotationZ(rollAngle);
    return roll * orientation;
}
