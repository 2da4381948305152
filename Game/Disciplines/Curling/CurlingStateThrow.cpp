// The curling state's frame and its throw cycle: aiming, the release, the slide with sweeping,
// the wait until every stone stands, the judgement and the removal of stones out of play.

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingArrowIndicator.h"
#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingCharacterController.h"
#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingHud.h"
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Curling/CurlingDistanceText.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingSweeperController.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/GroundIndicator.h"
#include "Game/GameElements/Prop.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/MatrixStack.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Random.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

// Commentator codes of the judgements, passed to PlayVoice: SHORT_VOICE for a stone short of the
// hog line, TAKEOUT_VOICE or OUT_VOICE when a border is touched or a stone leaves play,
// CENTRE_VOICE and HOUSE_VOICE for a shot that stands in the inner circle or in the score area.
constexpr const char* SHORT_VOICE = "FF";
constexpr const char* TAKEOUT_VOICE = "FB";
constexpr const char* OUT_VOICE = "TA";
constexpr const char* CENTRE_VOICE = "CE";
constexpr const char* HOUSE_VOICE = "SS";
// Given to PlaySfxRandom with the shot sound and with every crowd sound of this file.
constexpr float SOUND_INTERVAL = 0.2f;
// The throw image's frames: at rest, the swing's three pictures, the sweeping.
constexpr int SWING_FRAMES = 3;
// Frame 0 is set on entering aiming and while back is released, frames 1 to SWING_FRAMES cycle
// while back is held, and SWEEP_FRAME is set once the slide starts.
constexpr int SWEEP_FRAME = 4;

// The voice-over gets the situation code with the range VOICE_FIRST to VOICE_LAST, so the line it
// plays is taken from that range.
void PlayVoice(const char* code) {
    VoiceOver::Instance()->Play(code, CurlingState::VOICE_FIRST, CurlingState::VOICE_LAST);
}

// Plays the named crowd sound with CROWD_VARIANTS variants to choose from.
void PlayCrowd(const char* name) {
    SoundEngine::Instance()->PlaySfxRandom(name, CurlingState::CROWD_VARIANTS, SOUND_INTERVAL, 1.0f);
}

}  // namespace

// False while there is no AI, so without curlingAi every turn counts as a human's and nothing is
// fast-forwarded.
bool CurlingState::IsComputerTurn() const {
    return curlingAi != nullptr && curlingAi->isAiTurn;
}

// Holding A while the computer throws runs its turn ten times faster; on a player's turn A
// changes nothing.
float CurlingState::ScaledTime(float dt) const {
    // Outside the game phase, or on a human's turn, the frame time passes unchanged, so the coin
    // toss and the other phases keep real speed.
    if (!IsComputerTurn() || phase != PHASE_GAME) {
        return dt;
    }
    // Any human player's held A is enough, and the loop also stops at PLAYER_COUNT. Example: a
    // frame of 0.016 with A held becomes 0.16.
    for (int p = 0; p < PlayerLogic::Instance()->GetHumanPlayerCount() && p < PLAYER_COUNT; ++p) {
        if (ReadPlayerInput(CurlingInputMapper::ACTION_A_HELD, p) != 0.0f) {
            return dt * FAST_FORWARD;
        }
    }
    return dt;
}

bool CurlingState::OnUpdate(float deltaTime) {
    // Every step below gets the scaled time, so a fast-forwarded computer turn speeds physics,
    // stones, curlers, sound, AI, light and HUD alike.
    const float ds = ScaledTime(deltaTime);
    UpdatePhysics(ds);
    if (curlingPhysics != nullptr) {
        curlingPhysics->Update(ds);
    }
    UpdateStones(ds);
    if (characterController != nullptr) {
        characterController->Update(ds);
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->Update(ds);
        }
    }
    UpdateSound(ds);
    PlaceIndicators();
    if (curlingAi != nullptr) {
        curlingAi->Update(ds);
    }
    if (light != nullptr) {
        GraphicsManager::Instance()->SetActiveLight(0, light);
        light->Update(ds);
    }
    // The coin toss and the throw cycle only run in their own phases; everything above runs in
    // every phase.
    if (phase == PHASE_TOSSCOIN) {
        UpdateCoinToss(ds);
    } else if (phase == PHASE_GAME) {
        UpdateState(ds);
    }
    // Runs after the throw cycle, so it works on the nextStoneToThrow that the cycle leaves for
    // this frame.
    PlaceHeldStone();
    for (GameElement* const element :
         std::initializer_list<GameElement*>{curlingField, arrowIndicator, directionIndicator}) {
        if (element != nullptr) {
            element->Update(ds);
        }
    }
    if (curlingHud != nullptr) {
        curlingHud->Update(ds);
    }
    return true;
}

// The arrow sits at the thrower's position; the direction marker is moved by settings->arrowOffset
// and turned about the vertical axis by the thrower's rotationY. Without settings the direction
// marker stays where it was.
void CurlingState::PlaceIndicators() {
    if (characterController == nullptr) {
        return;
    }
    const Vector3 position = characterController->GetPosition();
    if (arrowIndicator != nullptr) {
        arrowIndicator->SetPosition(position);
    }
    if (directionIndicator != nullptr && settings != nullptr) {
        directionIndicator->SetPosition(position + settings->arrowOffset);
        directionIndicator->SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), characterController->rotationY));
    }
}

// While the thrower holds a stone, the stone still to be thrown is pinned to the hand every frame:
// lowered by CurlingStone::HEIGHT, turned to STONE_HAND_ROTATION and kept without spin.
void CurlingState::PlaceHeldStone() {
    if (characterController == nullptr || !characterController->isStoneAttached ||
        characterController->character == nullptr) {
        return;
    }
    if (CurlingStone* const stone = stones.GetThrownStone(nextStoneToThrow)) {
        stone->SetPosition(characterController->character->CalcStonePosition() -
                           Vector3(0.0f, CurlingStone::HEIGHT, 0.0f));
        stone->rotation = STONE_HAND_ROTATION;
        stone->angularVelocity = 0.0f;
    }
}

void CurlingState::UpdatePhysics(float dt) {
    if (curlingPhysics == nullptr) {
        return;
    }
    // A missing sweeper counts as a factor of 0; ApplySweepFactors turns the pair into one
    // steering value.
    const float s0 = sweeperControllers[0] != nullptr ? sweeperControllers[0]->GetSweepFactor() : 0.0f;
    const float s1 = sweeperControllers[1] != nullptr ? sweeperControllers[1]->GetSweepFactor() : 0.0f;
    const float steer = curlingPhysics->ApplySweepFactors(s0, s1);
    // Steering only touches the shot stone during the slide; in any other state the factors are
    // still applied but the steering value is dropped.
    if (state == STATE_SLIDE) {
        curlingPhysics->SteerStone(GetShotStone(), steer);
    }
    // physicsTime is cleared straight after use, so each frame hands exactly its own scaled time
    // to UpdateFrame.
    physicsTime += dt;
    curlingPhysics->UpdateFrame(physicsTime);
    physicsTime = 0.0f;
}

void CurlingState::UpdatePhysicsStep(float stepTime) {
    if (curlingPhysics != nullptr) {
        curlingPhysics->UpdatePhysicsStep(stepTime);
    }
}

// Every stone slot is updated, skipping empty ones, thrown or not.
void CurlingState::UpdateStones(float dt) {
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        if (CurlingStone* const stone = stones.GetStone(i)) {
            stone->Update(dt);
        }
    }
}

void CurlingState::RenderStones() {
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        if (CurlingStone* const stone = stones.GetStone(i)) {
            stone->Render();
        }
    }
}

void CurlingState::UpdateSound(float) {
    if (curlingLoop == nullptr) {
        return;
    }
    float fastest = 0.0f;
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        if (const CurlingStone* const stone = stones.GetStone(i)) {
            fastest = std::max(fastest, stone->velocity.Length());
        }
    }
    curlingLoop->SetVolume(std::clamp(0.5f * fastest, 0.0f, 1.0f));
}

// ShootStone advances nextStoneToThrow right after taking its stone, so this is the stone released
// last: after three throws, thrown stone 2. Before the end's first throw it is null.
CurlingStone* CurlingState::GetShotStone() const {
    return nextStoneToThrow > 0 ? stones.GetThrownStone(nextStoneToThrow - 1) : nullptr;
}

// With stones left the players confirm before the next throw; after THROWS_PER_END throws the end
// fades out instead.
void CurlingState::SwitchNextStone() {
    if (nextStoneToThrow < THROWS_PER_END) {
        SwitchPhase(PHASE_PLAYERCONFIRM);
    } else {
        Switch(STATE_FADEOUT);
    }
}

// state is set before the enter step runs, so the enter methods already see the new state.
// STATE_PRESLIDE, STATE_NONE and STATE_FADE_PLAYERCONFIRM have no enter step.
void CurlingState::Switch(State newState) {
    state = newState;
    switch (newState) {
    case STATE_ROTATE:
        EnterRotate();
        break;
    case STATE_SLIDE:
        EnterSlide();
        break;
    case STATE_FINISH:
        EnterFinish();
        break;
    case STATE_REMOVESTONE:
        EnterRemoveStone();
        break;
    case STATE_FADEOUT:
        // UpdateFadeOut waits until this fade to 0 finishes, then fades back to 1 while switching
        // to post-game.
        ScreenFader::Instance()->Fade(0.0f, FADE_TIME);
        oneFrameDelay = false;
        break;
    default:
        break;
    }
}

// Aiming for the next stone: the physics moves on to it and its border flag is cleared, so
// JudgeThrow only sees contacts of this throw. The HUD's red text is cleared, the throw image is
// shown only to a human and the AI text only on the computer's turn.
void CurlingState::EnterRotate() {
    if (curlingPhysics != nullptr) {
        curlingPhysics->NextStone();
        curlingPhysics->stoneTouchedBorder = false;
    }
    const bool computer = IsComputerTurn();
    if (curlingHud != nullptr) {
        curlingHud->SetRedText(String(""), TEXT_TIME);
        curlingHud->Show(true);
        curlingHud->ShowScore(true);
        curlingHud->ShowThrowImage(!computer);
        curlingHud->SetThrowImageFrame(0);
        curlingHud->ShowAiText(computer);
    }
    // The AI plans its throw once, at the start of aiming, before the thrower's controller starts.
    if (computer && curlingAi != nullptr) {
        curlingAi->CalcAiTurn();
    }
    if (inputMapper != nullptr) {
        inputMapper->EnableThrow(true);
    }
    if (characterController != nullptr) {
        characterController->Start();
        characterController->shootAllowed = true;
    }
    isFrontCamera = false;
    if (arrowIndicator != nullptr) {
        arrowIndicator->FadeIn();
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->GoToStartPosition();
        }
    }
    UpdateTeamText();
    throwTime = 0.0f;
}

// The throw image switches to its sweeping frame, sweeping is enabled for both sweepers and the
// view follows the slide.
void CurlingState::EnterSlide() {
    if (curlingHud != nullptr) {
        curlingHud->ShowThrowImage(!IsComputerTurn());
        curlingHud->SetThrowImageFrame(SWEEP_FRAME);
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->EnableSweep(true);
        }
    }
    ActivateCamera(slideCamera);
}

// Setting restartAfterRemovingStone here makes any removal of this throw go on to the next stone.
// waitTime starts at showResultWaitTime, 0 without settings, and only counts down once all stones
// stand; lastStandingResult false allows one judgement or announcement.
void CurlingState::EnterFinish() {
    if (curlingHud != nullptr) {
        curlingHud->ShowAiText(false);
        curlingHud->ShowThrowImage(false);
        curlingHud->Show(false);
    }
    firstTimeStonesStandingStill = true;
    restartAfterRemovingStone = true;
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->EnableSweep(false);
            sweeper->SetVisible(false);
        }
    }
    ActivateCamera(finishCamera);
    waitTime = settings != nullptr ? settings->showResultWaitTime : 0.0f;
    lastStandingResult = false;
}

// gameTime is the removal clock, so it restarts at 0 and fading stones begin at full opacity.
void CurlingState::EnterRemoveStone() {
    if (curlingHud != nullptr) {
        curlingHud->ShowThrowImage(false);
        curlingHud->Show(false);
    }
    gameTime = 0.0f;
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->EnableSweep(false);
        }
    }
}

// The state's update for the current throw state; STATE_NONE and the rest do nothing.
void CurlingState::UpdateState(float dt) {
    switch (state) {
    case STATE_ROTATE:
        UpdateRotate(dt);
        break;
    case STATE_PRESLIDE:
        UpdatePreSlide();
        break;
    case STATE_SLIDE:
        UpdateSlide(dt);
        break;
    case STATE_FINISH:
        UpdateFinish(dt);
        break;
    case STATE_REMOVESTONE:
        UpdateRemoveStone(dt);
        break;
    case STATE_FADEOUT:
        UpdateFadeOut();
        break;
    default:
        break;
    }
}

// gameTime and throwTime run even without a thrower's controller.
void CurlingState::UpdateRotate(float dt) {
    gameTime += dt;
    throwTime += dt;
    if (characterController == nullptr) {
        return;
    }
    if (curlingHud != nullptr) {
        curlingHud->SetThrowForce(characterController->throwStrength);
    }
    const CurlingCharacterController::State thrower = characterController->state;
    // Once the thrower's controller reaches any of these three states, aiming ends: a human's
    // throw image is hidden and the cycle waits in pre-slide for the release.
    if (thrower == CurlingCharacterController::STATE_PREPAREMOVE ||
        thrower == CurlingCharacterController::STATE_MOVEFORWARD ||
        thrower == CurlingCharacterController::STATE_WANTSTORELEASE) {
        if (!IsComputerTurn() && curlingHud != nullptr) {
            curlingHud->ShowThrowImage(false);
        }
        Switch(STATE_PRESLIDE);
        return;
    }
    ToggleCamera();
    UpdateHints(dt);
}

// Switches only when the controller asks and camera 0 is not animating, so a running camera move
// is never interrupted. In the front view shooting and the throw input are blocked; they come back
// with the throw camera.
void CurlingState::ToggleCamera() {
    if (!characterController->SwitchCurlingCamera() || CameraManager::Instance()->IsAnimating(0)) {
        return;
    }
    isFrontCamera = !isFrontCamera;
    ActivateCamera(isFrontCamera ? frontThrowCamera : throwCamera);
    characterController->shootAllowed = !isFrontCamera;
    if (curlingHud != nullptr) {
        curlingHud->Show(true);
    }
    if (inputMapper != nullptr) {
        inputMapper->EnableThrow(!isFrontCamera);
    }
}

// The computer's turn shows no hints; the front view shows the camera hint without arrows.
void CurlingState::UpdateHints(float dt) {
    if (curlingHud == nullptr) {
        return;
    }
    if (IsComputerTurn()) {
        curlingHud->ShowCamera(false);
        curlingHud->ShowArrows(false);
        return;
    }
    if (isFrontCamera) {
        curlingHud->ShowCamera(true);
        curlingHud->ShowArrows(false);
        return;
    }
    curlingHud->ShowCamera(true);
    curlingHud->ShowArrows(true);
    // While back is held the swing frames run 1, 2, 3 for a second each and repeat: after 2.5 s
    // held the frame is int(2.5) % 3 + 1 = 3. Letting go returns to frame 0 and restarts the
    // count.
    if (ReadPlayerInput(CurlingInputMapper::ACTION_HELD_BACK, characterController->playerIndex) != 0.0f) {
        throwStateTime += dt;
        curlingHud->SetThrowImageFrame(static_cast<int>(throwStateTime) % SWING_FRAMES + 1);
    } else {
        throwStateTime = 0.0f;
        curlingHud->SetThrowImageFrame(0);
    }
}

// The hints stay hidden and the force meter stays live until the controller wants to release; then
// the stone is shot and the slide starts in the same frame.
void CurlingState::UpdatePreSlide() {
    if (curlingHud != nullptr) {
        curlingHud->ShowCamera(false);
        curlingHud->ShowArrows(false);
    }
    if (characterController == nullptr) {
        return;
    }
    if (curlingHud != nullptr) {
        curlingHud->SetThrowForce(characterController->throwStrength);
    }
    if (characterController->state == CurlingCharacterController::STATE_WANTSTORELEASE) {
        ShootStone();
        Switch(STATE_SLIDE);
    }
}

// Releases the stone in hand: it gets the controller's shoot velocity, a random spin of 2 * (Unit
// - 0.5) and physics, and becomes the target of both sweepers and of the slide and finish cameras.
// The throw input stays off until the next aiming.
void CurlingState::ShootStone() {
    if (characterController != nullptr) {
        characterController->AttachStone(false);
    }
    CurlingStone* const stone = stones.GetThrownStone(nextStoneToThrow);
    // The counter advances even when the slot holds no stone, so the throw still counts towards
    // the end.
    ++nextStoneToThrow;
    if (stone != nullptr) {
        if (characterController != nullptr) {
            stone->velocity = characterController->CalcShootVelocity();
        }
        stone->angularVelocity = 2.0f * (Random::Unit() - 0.5f);
        stone->physicsEnabled = true;
        stone->isVisible = true;
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->targetStone = stone;
        }
    }
    if (slideCameraController != nullptr) {
        slideCameraController->targetStone = stone;
    }
    if (finishCameraController != nullptr) {
        finishCameraController->targetStone = stone;
    }
    if (inputMapper != nullptr) {
        inputMapper->EnableThrow(false);
    }
    SoundEngine::Instance()->PlaySfxRandom(SHOT_SOUND, SHOT_VARIANTS, SOUND_INTERVAL, 1.0f);
}

// The slide ends without a shot stone, past the end of the sweep area, or once the stone stands,
// judged against stopSpeedSquared or 0 without settings. Until then the distance is only shown
// while the stone is in the valid area.
void CurlingState::UpdateSlide(float dt) {
    gameTime += dt;
    const CurlingStone* const shot = GetShotStone();
    if (shot == nullptr || shot->EndOfSweepAreaReached() ||
        shot->IsStandingStill(settings != nullptr ? settings->stopSpeedSquared : 0.0f)) {
        Switch(STATE_FINISH);
    } else if (shot->IsInValidArea()) {
        ShowDistance(shot);
    }
}

void CurlingState::ShowDistance(const CurlingStone* shot) {
    if (curlingHud == nullptr || shot == nullptr) {
        return;
    }
    // Every frame of the slide: written in place, the HUD's text keeping its storage.
    char text[256];
    CurlingDistanceText::Write(text, sizeof text, TextManager::Instance()->GetText(TEXT_DISTANCE, 0),
                               shot->CalcDistanceToTarget());
    curlingHud->SetDistanceText(text, DISTANCE_TEXT_TIME);
}

// While any stone moves only the distance is refreshed. Once all stand, each frame recomputes and
// shows the score, lets the scoring stones blink and counts waitTime down.
void CurlingState::UpdateFinish(float dt) {
    gameTime += dt;
    if (curlingPhysics == nullptr || characterController == nullptr) {
        return;
    }
    CurlingStone* const shot = GetShotStone();
    if (!curlingPhysics->AllStonesAreStandingStill()) {
        ShowDistance(shot);
        return;
    }
    const Team side = GetTeamForPlayer(characterController->playerIndex);
    waitTime -= dt;
    int score[TEAM_COUNT] = {0, 0};
    curlingPhysics->CalcScore(score);
    curlingPhysics->EnalbeBlinking(true);
    if (curlingHud != nullptr) {
        curlingHud->SetRedText(String(""), TEXT_TIME);
        curlingHud->SetScore(score[TEAM_A], score[TEAM_B]);
    }
    // The scoring stones are taken once per finish, on the first still frame; the previous set
    // stays in wasScoringStone.
    if (firstTimeStonesStandingStill) {
        firstTimeStonesStandingStill = false;
        std::copy(std::begin(isScoringStone), std::end(isScoringStone), std::begin(wasScoringStone));
        curlingPhysics->CalcScoringStones(isScoringStone);
    }
    // A failed throw goes to stone removal and is not advanced; a good one moves on once the wait
    // runs out or when A is confirmed, which is only read while the wait lasts.
    if (!JudgeThrow(side, shot) && (waitTime < 0.0f || ThrowersPressedA())) {
        SwitchNextStone();
    }
    // Judge and AnnounceResult both set lastStandingResult, so the announcement comes at most once
    // per finish and never after a judgement.
    if (!lastStandingResult) {
        AnnounceResult(shot);
    }
}

// The three failures, in their order: short of the hog line, a border or the fence touched,
// a stone out of play.
bool CurlingState::JudgeThrow(Team side, CurlingStone* shot) {
    // The hog line is checked first, so a short stone that also touched a border is judged short.
    if (shot != nullptr && !shot->IsAfterHogLine()) {
        Judge(SHORT_VOICE, DISAPPOINT, TEXT_HOG_LINE);
    } else if (curlingPhysics->stoneTouchedBorder) {
        // On a border contact the crowd is always disappointed; Takeout(side) only picks the
        // voice.
        Judge(curlingPhysics->Takeout(side) ? TAKEOUT_VOICE : OUT_VOICE, DISAPPOINT, TEXT_BORDER);
    } else if (curlingPhysics->IsStoneOutOfArea()) {
        // ownLoss needs the shot itself out of the valid area with physics still on, and
        // Takeout(side); then the crowd is disappointed, otherwise OUT_VOICE plays with a cheer.
        const bool ownLoss =
            shot != nullptr && shot->physicsEnabled && !shot->IsInValidArea() && curlingPhysics->Takeout(side);
        Judge(ownLoss ? TAKEOUT_VOICE : OUT_VOICE, ownLoss ? DISAPPOINT : CHEER, TEXT_OUT_OF_PLAY);
    } else {
        return false;
    }
    return true;
}

// Marks the result as given, so AnnounceResult is skipped, and starts removal, which resets
// gameTime.
void CurlingState::Judge(const char* voice, const char* crowd, int textId) {
    PlayVoice(voice);
    PlayCrowd(crowd);
    SetRedText(textId);
    lastStandingResult = true;
    Switch(STATE_REMOVESTONE);
}

void CurlingState::SetRedText(int textId) {
    if (curlingHud != nullptr) {
        curlingHud->SetRedText(String(TextManager::Instance()->GetText(textId, 0)), TEXT_TIME);
    }
}

// The inner circle is checked before the score area, so a stone in both gets the centre call and a
// cheer; the house call has no crowd sound. Outside both nothing plays, yet the result still
// counts as given.
void CurlingState::AnnounceResult(CurlingStone* shot) {
    if (shot != nullptr && shot->IsInInnerCircle()) {
        PlayVoice(CENTRE_VOICE);
        PlayCrowd(CHEER);
    } else if (shot != nullptr && shot->IsInScoreArea()) {
        PlayVoice(HOUSE_VOICE);
    }
    lastStandingResult = true;
}

// A missing controller falls back to player 0. Only the thrower's player and sweeper 0's player
// can confirm, not sweeper 1's.
bool CurlingState::ThrowersPressedA() const {
    const int thrower = characterController != nullptr ? characterController->playerIndex : 0;
    const int sweeper = sweeperControllers[0] != nullptr ? sweeperControllers[0]->playerIndex : 0;
    return ReadPlayerInput(CurlingInputMapper::ACTION_CONFIRM_CONSUMED, thrower) != 0.0f ||
           ReadPlayerInput(CurlingInputMapper::ACTION_CONFIRM_CONSUMED, sweeper) != 0.0f;
}

// Stones out of play fade over three seconds and stop colliding at once.
void CurlingState::UpdateRemoveStone(float dt) {
    // A confirm jumps the clock to REMOVE_TIME, so every fading stone drops to opacity 0 this
    // frame and the state ends at once. Without it, gameTime 1.5 gives opacity 1 - 1.5 / 3 = 0.5.
    gameTime += dt;
    if (ThrowersPressedA()) {
        gameTime = REMOVE_TIME;
    }
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        CurlingStone* const stone = stones.GetStone(i);
        // Stones already hidden or fully faded are skipped; the negated comparison also skips a
        // NaN opacity.
        if (stone == nullptr || !stone->isVisible || !(stone->opacity > 0.0f)) {
            continue;
        }
        if (stone->hasTouchedBorder || !stone->IsInValidArea()) {
            stone->opacity = std::clamp(1.0f - gameTime / REMOVE_TIME, 0.0f, 1.0f);
            stone->physicsEnabled = false;
        }
    }
    if (gameTime >= REMOVE_TIME) {
        // EnterFinish sets restartAfterRemovingStone, so removal after a judged throw moves on to
        // the next stone.
        if (restartAfterRemovingStone) {
            SwitchNextStone();
        } else {
            Switch(STATE_FINISH);
        }
    }
}

// Waits for the fade started by Switch(STATE_FADEOUT), then fades back in while post-game starts.
void CurlingState::UpdateFadeOut() {
    ScreenFader* const fader = ScreenFader::Instance();
    if (fader->FinishedFading()) {
        fader->Fade(1.0f, FADE_TIME);
        SwitchPhase(PHASE_POSTGAME);
    }
}

// The thrower, then the sweepers; used by both the mirrored pass and the normal pass.
void CurlingState::RenderCurlers() {
    if (characterController != nullptr) {
        characterController->Render();
    }
    for (CurlingSweeperController* const sweeper : sweeperControllers) {
        if (sweeper != nullptr) {
            sweeper->Render();
        }
    }
}

// The curlers and the stones drawn again upside down under the sheet: the ice shows them
// mirrored. Mirroring turns the triangles' winding, so the culling is flipped meanwhile.
void CurlingState::RenderReflections() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Culling is set and locked for the mirrored pass so nothing drawn inside can change it;
    // afterwards it is unlocked and set to 2.
    StatesCache::Set(RenderStates::CULLING, 1, 0);
    StatesCache::Lock(RenderStates::CULLING, 0);
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // Scaling Y by -1 mirrors the world about y = 0; the push and pop keep the mirror to this
    // pass.
    graphics->MultMatrix(Matrix4::CreateScale(Vector3(1.0f, -1.0f, 1.0f)), MATRIXSTACK_WORLD);
    RenderCurlers();
    // Stones are drawn only in the game phase, in both passes.
    if (phase == PHASE_GAME) {
        RenderStones();
    }
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    StatesCache::Unlock(RenderStates::CULLING, 0);
    StatesCache::Set(RenderStates::CULLING, 2, 0);
}

bool CurlingState::Render() {
    // Reflections come before the base render, and the flag is held false across
    // DisciplineState::Render and set true again after it.
    RenderReflections();
    clearFramebufferDuringRendering = false;
    const bool drawn = DisciplineState::Render();
    // Curlers, stones, sheet and direction marker are only drawn when the base render reports that
    // it drew.
    if (drawn) {
        RenderCurlers();
        if (phase == PHASE_GAME) {
            RenderStones();
        }
        if (curlingField != nullptr) {
            curlingField->Render();
        }
        if (directionIndicator != nullptr) {
            directionIndicator->Render();
        }
    }
    clearFramebufferDuringRendering = true;
    // During the slide the input mapper reads sweeper 0's player's remote, so sweeping follows
    // that player's controller.
    if (state == STATE_SLIDE && inputMapper != nullptr && sweeperControllers[0] != nullptr) {
        inputMapper->SetPad(PlayerLogic::Instance()->GetWiiMote(sweeperControllers[0]->playerIndex));
    }
    // The HUD is drawn last, whether or not the base render drew.
    if (curlingHud != nullptr) {
        curlingHud->Render();
    }
    return drawn;
}
