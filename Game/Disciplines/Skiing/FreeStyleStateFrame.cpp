/*
 * Runs the freestyle state frame by frame: it sets the lights, updates whatever the current phase
 * needs, moves the camera with the rider, scores held poses by ticks, feeds the trail and landing
 * particles, ends rounds and draws the round results. In the game phase UpdateRound either waits
 * for button A while a round result is shown, or advances the rider, pose scoring, trail and
 * particles and then checks whether the jump has ended. The round score is kept in score, while a
 * held pose's running points stay in the counter HUD until EndPose adds them; the crowd logic gets
 * their sum each frame. EndRound stores the round, then either opens the next-round menu or
 * switches to the post game.
 */
#include "Game/Disciplines/Skiing/FreeStyleState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/Logics/FreeStyleLogic.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudScore.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/FirstPersonController.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Put into the next-round menu as its %abutton% variable.
constexpr const char* A_BUTTON_SYMBOL = "<font symbol><color 255 255 255>a</color></font>";
constexpr float PI = 3.14159265f;
// The crowd stays silent for the first seconds of the in-run and is at full volume 2 s later.
constexpr float CROWD_DELAY = 1.0f;
// Volume is (logicTimer − 2) × 0.5, clamped: at 3 s it is 0.5, from 4 s on it is 1; between 1 s
// and 2 s it is written as 0.
constexpr float CROWD_SILENT_TIME = 2.0f;
// A trail marks the snow only while the feet are this close to it.
constexpr float TRAIL_GROUND_REACH = 0.5f;

// The rider's feet: the two outermost corners of a foot's rectangle across the travel frame.
struct Edge {
    Vector3 first;
    Vector3 second;
};

}  // namespace

bool FreeStyleState::OnUpdate(float deltaTime) {
    // Blanked every frame, so the title only shows text that is set again each frame.
    if (hudTitle != nullptr) {
        hudTitle->SetValue(String(""));
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    if (light != nullptr) {
        graphics->SetActiveLight(0, light);
        light->Update(deltaTime);
    }
    if (light2 != nullptr) {
        graphics->SetActiveLight(1, light2);
        light2->Update(deltaTime);
    }
    switch (phase) {
    // Before the game the rider controller and the pre-race camera run; no scoring happens.
    case PHASE_PREGAME:
        if (characterController != nullptr) {
            characterController->Update(deltaTime);
        }
        if (preRaceCamera != nullptr) {
            preRaceCamera->Update(deltaTime);
        }
        break;
    case PHASE_BESTTIMES:
        UpdateCamera(deltaTime);
        break;
    case PHASE_GAME:
        UpdateRound(deltaTime);
        break;
    case PHASE_POSTGAME:
        // After the game only the character's animation advances, not the controller.
        if (characterController != nullptr && characterController->character != nullptr) {
            characterController->character->Update(deltaTime);
        }
        break;
    default:
        break;
    }
    // Runs in every phase, after the phase's own update.
    UpdateFreeStyleLogic(deltaTime);
    return true;
}

// The camera rides on the rider's camera bone, looking along it.
void FreeStyleState::UpdateCamera(float deltaTime) {
    SkiingBaseCharacter* const rider = characterController != nullptr ? characterController->character : nullptr;
    GrannyModel* const model = rider != nullptr ? rider->GetModel() : nullptr;
    if (model == nullptr || cameraController == nullptr) {
        return;
    }
    Matrix4 bone;
    model->GetWorldSpaceBoneMatrix(cameraBoneIndex, bone);
    // The controller gets the negated bone position and the inverse bone rotation followed by a
    // half turn about Y.
    cameraController->SetPosition(-bone.GetTranslation());
    cameraController->rotation = bone.GetRotation().Inverse() * Matrix3::CreateRotationY(PI);
    cameraController->Update(deltaTime, camera);
}

void FreeStyleState::UpdateRound(float deltaTime) {
    UpdateCamera(deltaTime);
    // While a result is shown the rider is frozen; button A on the current player's remote starts
    // the next round.
    if (renderRoundResult) {
        const int remote = PlayerLogic::Instance()->GetWiiMote(currentPlayerIndex);
        if (InputController::Instance()->ReadInput(INPUT_BUTTON_A, remote) != 0.0f) {
            StartNextRound();
        }
        return;
    }
    if (characterController != nullptr) {
        // The rider updates first, so pose scoring sees this frame's pose.
        characterController->Update(deltaTime);
    }
    UpdatePoseScoring(deltaTime);
    UpdateTrail(deltaTime);
    UpdateParticles(deltaTime);
    if (freeStyleLogic != nullptr) {
        // The crowd follows the banked score plus the points of a pose still being held.
        freeStyleLogic->SetPoints(score + CounterPoints());
    }
    if (characterController != nullptr && characterController->IsFinished()) {
        // Checked last, after this frame's points are in.
        EndRound();
    }
}

void FreeStyleState::StartNextRound() {
    MenuManager::Instance()->CloseMenu(A_BUTTON_MENU, 0, false);
    renderRoundResult = false;
    // The next round uses the next slot of roundPoints and roundHudColors.
    currentRound += 1;
    if (characterController != nullptr) {
        ResetRider(false);
        characterController->Start();
    }
    if (freeStyleLogic != nullptr) {
        freeStyleLogic->SetAudienceVolume(0.0f);
        freeStyleLogic->SetPoints(0);
    }
    SetScore(0);
    // The round score, the logic's points and the crowd volume restart at 0, and the crowd delay
    // runs again.
    logicTimer = 0.0f;
}

void FreeStyleState::UpdatePoseScoring(float deltaTime) {
    if (characterController == nullptr || settings == nullptr) {
        return;
    }
    const bool pose = characterController->IsPose();
    // The first frame of a pose starts the clock, clears and shows the counter and starts the loop
    // sound.
    if (pose && !isPosing) {
        poseClock.Start();
        ResetCounter();
        ShowCounter(true);
        isPosing = true;
        if (poseLoop != nullptr) {
            poseLoop->Play();
        }
    }
    if (pose) {
        AwardPoseTicks(deltaTime);
    } else if (isPosing) {
        EndPose();
    }
}

// Every whole tick the frame holds earns its points (the pose clock carries the rest over), so
// that a pose's score depends on how long it is held and not on the frame rate.
void FreeStyleState::AwardPoseTicks(float deltaTime) {
    const FreeStyleSettings::PoseInfo& info = settings->GetPoseInfo(characterController->GetCurrentTrick());
    // A hit prewind scales every tick of the pose by the multiplier.
    const float factor = characterController->rightPrewind ? settings->prewindMulitplicator : 1.0f;
    poseClock.Advance(deltaTime, info, factor, [this](const FreeStyleSettings::PoseTick& tick) {
        // Once a tick takes at least as much as it gives, the loop sound stops.
        if (tick.gain <= tick.drop && poseLoop != nullptr) {
            poseLoop->Stop();
        }
        if (hudCounter != nullptr) {
            hudCounter->AddPoints(tick.gain, tick.drop);
        }
    });
    if (hudStatus != nullptr) {
        // The bar fills over two full times: with fullTime 2 s, a trickTimer of 1 s gives 0.25 and
        // 4 s gives 1.
        hudStatus->SetScoreBarValue(poseClock.trickTimer / (2.0f * info.fullTime));
    }
}

void FreeStyleState::EndPose() {
    // Banks the counter's points into the round score and shows them; the loop is stopped even if
    // a tick already stopped it.
    const int points = CounterPoints();
    SetScore(score + points);
    if (hudStatus != nullptr) {
        hudStatus->StartDisplayScoreResult(points);
    }
    ResetCounter();
    ShowCounter(false);
    isPosing = false;
    if (poseLoop != nullptr) {
        poseLoop->Stop();
    }
}

void FreeStyleState::EndRound() {
    roundPoints[currentRound] = static_cast<float>(score);
    // The player's score is set from the round score before a crash halves the stored round
    // points, e.g. 300 goes to the player while the round list shows 150.
    PlayerLogic::Instance()->SetScore(currentPlayerIndex, roundPoints[currentRound]);
    // The color is computed after the score is set, so it reflects this round's rank.
    roundHudColors[currentRound] = calcHudColor(currentPlayerIndex);
    if (characterController->crashed) {
        roundPoints[currentRound] *= 0.5f;
    }
    // With ROUND_COUNT 2, round 0 opens the menu and waits for button A, and round 1 ends the
    // game.
    if (currentRound < ROUND_COUNT - 1) {
        if (Menu* const menu = MenuManager::Instance()->ShowMenu(A_BUTTON_MENU, 0, false)) {
            menu->SetVariable("%next%", TextManager::Instance()->GetText(TEXT_NEXT_ROUND + currentRound, 0));
            menu->SetVariable("%abutton%", A_BUTTON_SYMBOL);
        }
        // This freezes UpdateRound until button A.
        renderRoundResult = true;
        if (hudMultiplicator != nullptr) {
            hudMultiplicator->Reset();
        }
        if (trailFx != nullptr) {
            trailFx->Reset();
        }
        return;
    }
    if (hudMultiplicator != nullptr) {
        hudMultiplicator->Reset();
    }
    SwitchPhase(PHASE_POSTGAME);
}

void FreeStyleState::UpdateFreeStyleLogic(float deltaTime) {
    // The timer counts only once the rider's state is the ramp or any later state in the enum's
    // order.
    if (characterController != nullptr && characterController->state >= FreeStyleCharacterController::STATE_RAMP) {
        logicTimer += deltaTime;
        if (logicTimer >= CROWD_DELAY && freeStyleLogic != nullptr) {
            freeStyleLogic->SetAudienceVolume(std::clamp(logicTimer - CROWD_SILENT_TIME, 0.0f, 2.0f) * 0.5f);
        }
    }
    if (freeStyleLogic != nullptr) {
        freeStyleLogic->Update(deltaTime);
    }
}

void FreeStyleState::UpdateParticles(float deltaTime) {
    for (ParticleInfo& info : particleSystems) {
        if (info.system == nullptr) {
            continue;
        }
        // Systems keep updating after emission stops so the live particles can finish; a timer of
        // 0 or less means no burst is running.
        info.system->Update(deltaTime);
        if (info.timer > 0.0f) {
            info.timer -= deltaTime;
            if (info.timer <= 0.0f) {
                info.system->autoGenerateParticles = false;
            }
        }
    }
}

void FreeStyleState::UpdateTrail(float deltaTime) {
    if (trailFx == nullptr || characterController == nullptr) {
        return;
    }
    // The travel frame faces slightly to the side of +Z and sits at the midpoint of the two toe
    // bones.
    Vector3 direction(0.05f, 0.0f, 1.0f);
    direction.Normalize();
    const Vector3 centre = (GetBoneMatrix(String("bindRig1:bjLeftToes")).GetTranslation() +
                            GetBoneMatrix(String("bindRig1:bjRightToes")).GetTranslation()) *
                           0.5f;
    Matrix4 frame;
    frame.SetRotation(Math::MatrixFromForwardVector(direction));
    frame.SetTranslation(centre.x, centre.y, centre.z);
    const Matrix4 toFrame = frame.Inverse();
    const TrailFx::TrailSettings& trail = trailFx->GetTrailSettings();
    const float hx = 0.5f * trail.size.x;
    const float hz = 0.5f * trail.size.y;
    const Vector3& o = trail.offset;
    const int state = characterController->state;
    const bool onGround = state == FreeStyleCharacterController::STATE_LANDING ||
                          state == FreeStyleCharacterController::STATE_FAIL;
    // For one foot bone: takes the footprint rectangle from the trail settings, transforms its
    // corners to the world and keeps the corners lying lowest and highest along the frame's x
    // axis.
    const auto edgeOf = [&](const char* bone) {
        const Matrix4 matrix = GetBoneMatrix(String(bone));
        const Vector3 corners[4] = {matrix * Vector3(o.x - hx, o.y, o.z - hz), matrix * Vector3(o.x + hx, o.y, o.z - hz),
                                    matrix * Vector3(o.x + hx, o.y, o.z + hz), matrix * Vector3(o.x - hx, o.y, o.z + hz)};
        // Both ends start at corner 0, so when all corners share one x both stay there.
        Edge edge{corners[0], corners[0]};
        float low = (toFrame * corners[0]).x;
        float high = low;
        for (int i = 1; i < 4; ++i) {
            const float x = (toFrame * corners[i]).x;
            if (x < low) {
                low = x;
                edge.first = corners[i];
            }
            if (x > high) {
                high = x;
                edge.second = corners[i];
            }
        }
        // Only while landing or failing are the ends pressed onto the terrain; in the air they
        // stay at the bone.
        if (onGround) {
            DisciplineHelper::CalcTerrain(edge.first, edge.first);
            DisciplineHelper::CalcTerrain(edge.second, edge.second);
        }
        return edge;
    };
    float intensity = 1.0f;
    // On the ramp and in the jump the trail is at full strength; otherwise it marks only when
    // terrain lies under the centre within TRAIL_GROUND_REACH, e.g. 0.3 above gives 1 and 0.6
    // gives 0.
    if (state != FreeStyleCharacterController::STATE_RAMP && state != FreeStyleCharacterController::STATE_JUMP) {
        Vector3 ground;
        const bool found = DisciplineHelper::CalcTerrain(centre, ground);
        intensity = found && (centre - ground).Length() < TRAIL_GROUND_REACH ? 1.0f : 0.0f;
    }
    // Skiing feeds two separate trails, right toes into 0 and left into 1; a board feeds one trail
    // from the board bone.
    if (IsSkiing()) {
        const Edge right = edgeOf("bindRig1:bjRightToes");
        const Edge left = edgeOf("bindRig1:bjLeftToes");
        trailFx->UpdateTrailData(0, right.first, right.second, intensity);
        trailFx->UpdateTrailData(1, left.first, left.second, intensity);
        trailFx->mergeTrail = false;
    } else {
        const Edge board = edgeOf("bindRig1:bjBoard1");
        trailFx->UpdateTrailData(0, board.first, board.second, intensity);
    }
    trailFx->UpdateParticleData(Vector3(0.05f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f), 1.0f);
    trailFx->SetMatrix(characterController->GetMatrix());
    trailFx->Update(deltaTime);
}

bool FreeStyleState::Render() {
    if (!DisciplineState::Render()) {
        return false;
    }
    if (characterController != nullptr) {
        characterController->Render();
        characterController->RenderFx();
    }
    // The trail is drawn only in the game phase; the rider and its effects are drawn whenever the
    // base render succeeds.
    if (phase == PHASE_GAME && trailFx != nullptr) {
        trailFx->Render();
    }
    return true;
}

void FreeStyleState::RenderRoundLines(float baseY, float step, float alpha) const {
    // One line per round played so far, capped at ROUND_COUNT: during round 0's result only round
    // 0 shows. Each line uses its round's color and its points truncated to int.
    for (int r = 0; r <= currentRound && r < ROUND_COUNT; ++r) {
        char line[256];
        std::snprintf(line, sizeof(line), "%s: %i", TextManager::Instance()->GetText(TEXT_ROUND + r, 0),
                      static_cast<int>(roundPoints[r]));
        Hud::RenderHudText(String(line), Vector2(-200.0f, baseY + step * static_cast<float>(r)),
                           Align2d::ANCHOR_TOP_CENTER, static_cast<Hud::TextColor>(roundHudColors[r]), 0.8f, alpha);
    }
}

bool FreeStyleState::Render2d() {
    if (!DisciplineState::Render2d()) {
        return false;
    }
    // Round lines are drawn only while waiting for the next round.
    if (renderRoundResult) {
        RenderRoundLines(110.0f, 40.0f, 1.0f);
    }
    return true;
}

void FreeStyleState::RenderFinalScore(float alpha) {
    // Nothing is drawn without an event; the best line shows 0 without a score HUD.
    if (EventLogic::Instance()->GetCurrentEvent() == nullptr) {
        return;
    }
    RenderRoundLines(50.0f, 60.0f, alpha);
    char line[256];
    std::snprintf(line, sizeof(line), "%s: %i", TextManager::Instance()->GetText(TEXT_BEST, 0),
                  hudScore != nullptr ? hudScore->GetBestScore() : 0);
    Hud::RenderHudText(String(line), Vector2(-200.0f, 190.0f), Align2d::ANCHOR_TOP_CENTER,
                       static_cast<Hud::TextColor>(postGameHudColor), 0.8f, alpha);
}
